#pragma once

#include <string>

#include "engine/armature/Armature.h"
#include "engine/event/Event.h"
#include "kit/layers/StudioLayer.h"
#include "kit/tools/Tool.h"
#include "kit/tools/ToolPageControl.h"

// The base of the care scenes: a layout-built layer with a model armature, a paged tool strip
// read from a page-form tool table, the tools' touch stages and the logics' events routed to
// overridable handlers, and operations on the model's bones.
//
// The logic events ("logic_done", "logic_begin", "logic_move") are heard from initWithFile on, for
// the layer's life (the listeners go with it). The tool manager's begin, move and end callbacks
// are the layer's while it is on the stage.
class SpaLayer : public StudioLayer {
public:
    // The layout, then initModel, replaceModel and preHideModel, then the logic-event listeners.
    // False only when the layout layer cannot be initialised.
    bool initWithFile(const std::string& layoutPath) override;
    // The scene makes `model` here, re-skins it and hides what is hidden at the start.
    virtual void initModel() {}
    virtual void replaceModel() {}
    virtual void preHideModel() {}
    // The page callback of the strip: leaving page `lastPage` for another clears the results of
    // every logic of a tool on the page left. Scenes call it first from their own.
    virtual void pageChange(long page);
    virtual void toolBegin(Tool* /*tool*/) {}
    virtual void toolMove(Tool* /*tool*/) {}
    virtual void toolEnd(Tool* /*tool*/) {}
    // The event's user data is the sending logic's LogicData {tool, name}.
    virtual void logicDone(eng::EventCustom* /*event*/) {}
    virtual void logicBegin(eng::EventCustom* /*event*/) {}
    virtual void logicMove(eng::EventCustom* /*event*/) {}
    void onEnter() override;
    void onExit() override;
    ~SpaLayer() override;

    // The page-form table at `path` on a strip `stripHeight` high with the tools `marginBottom`
    // above its bottom, the tools working on `model`; the strip's page callback is pageChange
    // and `lastPage` the strip's page. The scene places the strip and keeps it in `pageControl`.
    ToolPageControl* loadTools(const std::string& path, float stripHeight, float marginBottom);

    // Operations on the current display of `model`'s bone of that name; a missing model, bone or
    // display changes nothing. Hidden means opacity 0.
    //
    // The picture of display 0 becomes the file (display 0 must be a skin); its opacity stays.
    void changeBoneSkin(const std::string& boneName, const std::string& file);
    void hideBone(const std::string& boneName);
    void showBone(const std::string& boneName);
    bool isBoneShow(const std::string& boneName) const;
    // Stops the display's fades and fades it to 255 over the time; a painting is left alone.
    void fadeBoneSkinIn(const std::string& boneName, float seconds);
    // Only while shown: stops the display's fades and fades it to 0 over the time; a painting
    // instead fades and darkens over the time and is then cleared, ready to paint again.
    void fadeBoneSkinOut(const std::string& boneName, float seconds);

    // Whether `tool` is the tool at (page, index) of `pageControl`.
    bool isToolAt(const Tool* tool, long page, long index) const;

protected:
    SpaLayer() = default;

    eng::Armature* model = nullptr;
    ToolPageControl* pageControl = nullptr;
    long lastPage = 0;

private:
    eng::Bone* findBone(const std::string& boneName) const;
    eng::Node* displayOf(const std::string& boneName) const;
    void listenToLogics();
};

#pragma once

#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/base/Ref.h"
#include "engine/event/Event.h"
#include "engine/ui/Widget.h"
#include "kit/layers/StudioLayer.h"
#include "kit/tools/Tool.h"

namespace eng {
class EventListenerCustom;
}

// Re-skins every display of the armature's bone that has a display name in the armature data
// (k = 1, 2, ... counts the named displays only; an empty skin without a name is skipped) with
// "<root>/<bone>/<n>_<k>.png", or "<root>/<bone>/<n>.png" where that one is not in the pack. The
// display's name becomes the path taken; a picture missing as well is logged once and the skin
// keeps its picture. A null armature logs "模特未初始化..."; an unknown bone changes nothing.
void changeArmatureBoneSkin(eng::Armature* armature, const std::string& boneName, long n,
                            const std::string& root);
// The same walk with one picture for every named display.
void changeArmatureBoneSkin(eng::Armature* armature, const std::string& boneName, const std::string& file);

// The base of the two drink scenes: a layout-built layer with a model armature, the level-form
// tool reader, bone re-skins, and the tools' touch stages and the logics' events routed to
// overridable handlers. The logic events are heard from initWithFile on, for the layer's life;
// the tool callbacks are installed when the layer enters the stage.
class MixLayer : public StudioLayer {
public:
    ~MixLayer() override;

    // The layout, then initModel, replaceModel and preHideModel, then the logic-event listeners.
    bool initWithFile(const std::string& layoutPath) override;
    virtual void initModel() = 0;
    virtual void replaceModel() = 0;
    virtual void preHideModel() = 0;
    virtual void toolBegin(Tool* /*tool*/) {}
    virtual void toolMove(Tool* /*tool*/) {}
    virtual void toolEnd(Tool* /*tool*/) {}
    // The event's user data is the sending logic's LogicData {tool, name}.
    virtual void logicDone(eng::EventCustom* /*event*/) {}
    virtual void logicBegin(eng::EventCustom* /*event*/) {}
    virtual void logicMove(eng::EventCustom* /*event*/) {}
    virtual std::string getMixRootPath() const { return "content/mix"; }

    bool onBackKeyDown() override { return true; }
    void onEnter() override;

    // The level-form table: each row's tool stands on the next placeholder of the container its
    // "level" cell names (tag = its number within the level, from 1). A row whose level names no
    // widget, or whose container has no placeholder left, is logged and skipped before its tool
    // is made.
    void loadTools(const std::string& path);

    // The tool tagged `index` in level `level` (from 1); null outside the levels.
    Tool* getTool(int level, int index) const;
    bool toolIsInLevel(const Tool* tool, int level) const;

    void changeBoneSkin(const std::string& boneName, long n);
    void changeBoneSkin(const std::string& boneName, const std::string& file);
    void changeBoneSkinWithList(const std::vector<std::string>& bones, long n);
    // The current display's opacity 255 / 0.
    void showBone(const std::string& boneName);
    void hideBone(const std::string& boneName);

    eng::Armature* getModel() const { return model; }
    const std::vector<eng::RefPtr<eng::ui::Widget>>& getLevels() const { return levels; }
    const std::vector<eng::RefPtr<Tool>>& getTools() const { return tools; }

protected:
    MixLayer() = default;
    eng::Node* displayOf(const std::string& boneName) const;

    eng::EventListenerCustom* logicDoneListener = nullptr;
    eng::EventListenerCustom* logicBeginListener = nullptr;
    eng::EventListenerCustom* logicMoveListener = nullptr;
    eng::Armature* model = nullptr;
    std::vector<eng::RefPtr<eng::ui::Widget>> levels;
    std::vector<eng::RefPtr<Tool>> tools;

private:
    struct LevelPlaces {
        eng::ui::Widget* container = nullptr;
        std::vector<eng::Node*> placeholders;
    };
    LevelPlaces* placesOf(eng::ui::Widget* container);
    void listenToLogics();

    std::vector<LevelPlaces> places;
    bool installedToolCallbacks = false;
};

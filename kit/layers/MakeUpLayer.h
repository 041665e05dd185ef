#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/scene/Sprite.h"
#include "kit/layers/StudioLayer.h"
#include "kit/tools/Tool.h"
#include "kit/tools/ToolPageControl.h"

class GridView;
class IAPAdapter;

// The base of the make-up scene: a layout-built layer with the make-up armature, a paged tool
// strip read from a page-form tool table, an item grid for the tool in use, and the capture of
// the painted bones. The tool manager's begin, move, end and click callbacks are the layer's
// while it is on the stage.
class MakeUpLayer : public StudioLayer {
public:
    using Icons = std::vector<eng::RefPtr<eng::Node>>;
    // Bone name -> picture; the sprites a capture puts in are autoreleased, for the caller to keep.
    using MakeMap = std::map<std::string, eng::Sprite*>;

    // The layout, then initModel, replaceModel, initSaveBoneNames(&saveBoneNames) and
    // initGridAndAdapter. False only when the layout layer cannot be initialised.
    bool initWithFile(const std::string& layoutPath) override;
    virtual void initModel() {}
    virtual void replaceModel() {}
    // The scene lists the bones whose paint saveMakeUpInMap captures, in order.
    virtual void initSaveBoneNames(std::vector<std::string>* /*names*/) {}
    virtual void initGridAndAdapter() {}
    virtual void showGrid() {}
    virtual void hideGrid() {}
    // The grid's item callback; the scene answers it.
    virtual void itemClick(GridView* /*grid*/, long /*n*/) {}
    // Item n of an item type on the bones "<type>_1", "<type>_2", … of `model`, while they exist:
    // picture "<root>/<type>/<n>_<k>.png", for the first bone also "<root>/<type>/<n>.png". A bone
    // with a picture shows it as display 0; when the first bone has neither it is hidden, and a
    // later bone without a picture keeps what it shows. Textures nobody uses are dropped after.
    virtual void changeClothes(const std::string& type, long n);
    // A tool with an item type in its record opens that type's grid (once, while it stays the
    // current tool); a tool without one closes the grid.
    virtual void toolBegin(Tool* tool);
    virtual void toolMove(Tool* /*tool*/) {}
    virtual void toolEnd(Tool* /*tool*/) {}
    virtual void toolClick(Tool* /*tool*/) {}
    // The page callback of the strip: the base closes the grid.
    virtual void pageChange(long page);
    // "<root>/<type>/icon".
    virtual std::string getIconPath(const std::string& type);
    virtual std::string getMakeUpRootPath() { return "content/makeup"; }
    // The type's icons: from the cache, loaded with loadIconData on first use.
    virtual Icons getIconData(const std::string& type);
    virtual Icons getIconDataInMap(const std::string& type);
    virtual bool isIconLoaded(const std::string& type);
    // The scene makes and caches the icons of a type; the base has none.
    virtual void loadIconData(const std::string& /*type*/) {}
    // The scene fills the grid with a type's icons.
    virtual void changeGridData(const std::string& /*type*/) {}
    // A copy of the painted canvas of the bone, upright as drawn on the bride (the sprite is
    // flipped in y over the canvas's bottom-first rows), so later strokes on the bone do not
    // change it. A bone without a painting gives a transparent sprite of its display's size,
    // 1 x 1 without a display or bone. Autoreleased.
    virtual eng::Sprite* getMakeUpSprite(const std::string& boneName);
    // Empties the map, then puts getMakeUpSprite of every name of saveBoneNames under that name.
    // Pictures are not mipmapped on this renderer; `mipmap` is kept for the scenes' call.
    virtual void saveMakeUpInMap(MakeMap& map, bool mipmap);

    void onEnter() override;
    void onExit() override;
    ~MakeUpLayer() override;

    // The page-form table at `path` on a strip `stripHeight` high with the tools `marginBottom`
    // above its bottom, the tools working on `model`; the strip's page callback is pageChange.
    ToolPageControl* loadTools(const std::string& path, float stripHeight, float marginBottom);
    // Bone `boneName` of `model` shows the picture as display 0; a missing bone changes nothing.
    void changeBoneSkin(const std::string& boneName, const std::string& file);
    // Whether `tool` is the tool at (page, index) of `pageControl`.
    bool isToolAt(const Tool* tool, long page, long index) const;

protected:
    MakeUpLayer() = default;

    eng::Armature* model = nullptr;
    ToolPageControl* pageControl = nullptr;
    Tool* currentTool = nullptr;
    GridView* gridView = nullptr;
    IAPAdapter* adapter = nullptr;
    std::vector<std::string> saveBoneNames;
    std::map<std::string, Icons> iconCache;

private:
    eng::Bone* findBone(const std::string& boneName) const;
    // The bone shows the picture as display 0 (a new skin there unless display 0 is one); false,
    // changing nothing, when the picture cannot be loaded.
    static bool showPictureOnBone(eng::Bone* bone, const std::string& file);
    // Item n's picture for bone k of the type; k 0 for the picture without a bone number.
    std::string itemPicture(const std::string& type, long n, int k);
};

#pragma once

#include <map>
#include <string>

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/scene/Sprite.h"
#include "kit/grid/GridView.h"
#include "kit/grid/IAPAdapter.h"
#include "kit/layers/StudioLayer.h"

// The base of the scenes that dress a model from item grids. The model's bones named
// "<category>_<k>" (k from 1) show the items of that category, whose pictures lie under the dress
// root as "<root>/<category>/<n>_<k>.png", the first bone's also as "<root>/<category>/<n>.png".
// One grid shows the open category's icons through a choice adapter; the icons of every category
// opened are kept in a cache, by category, for the life of the layer.
class DressLayer : public StudioLayer {
public:
    using Icons = Adapter::Items;
    using MakeMap = std::map<std::string, eng::Sprite*>;

    // The layout as StudioLayer reads it, then initModel, replaceModel and initGridAndAdapter, in
    // this order.
    bool initWithFile(const std::string& layoutPath) override;

    // The scene's own: the model and its first look, the grid and its adapter, the grid's coming
    // and going.
    virtual void initModel() = 0;
    virtual void replaceModel() = 0;
    virtual void initGridAndAdapter() = 0;
    virtual void showGrid() = 0;
    virtual void hideGrid() = 0;
    // The grid's item callback: item n of the adapter's category goes on the model (bones without
    // its picture hidden), then it becomes the chosen one.
    virtual void itemClick(GridView* grid, long n);
    // The category's icons into the adapter, with its chosen item marked.
    virtual void changeGridData(const std::string& type);
    // "<root>/<category>/icon".
    virtual std::string getIconPath(const std::string& type);
    // "content/dress" unless a scene says otherwise.
    virtual std::string getDressRootPath();
    // The cached icons of the category, loaded on first use.
    virtual Icons getIconData(const std::string& type);
    // The cached icons, or none.
    virtual Icons getIconDataInMap(const std::string& type);
    virtual bool isIconLoaded(const std::string& type);
    // The icons 1.png, 2.png, ... of the icon folder, as many as it holds pictures; one that does
    // not load is left out. The list goes into the cache unless the category has one already,
    // and the cached list is returned.
    virtual Icons loadIconData(const std::string& type);
    // Each sprite of the map, flipped upside down and scaled by `scale` on its bone's placement,
    // becomes display 0 of the model's bone of that name, shown; names without a bone are skipped.
    virtual void changeMakeUps(const MakeMap& makeUps, float scale);
    // For k = 1, 2, ... while the model has the bone "<category>_<k>": its item picture (found
    // without a failed load being logged) becomes the picture of display 0, shown and kept from
    // movements; without a picture, and with `hide`, the bone shows nothing. Then the textures no
    // longer used are dropped.
    virtual void changeClothes(const std::string& type, long n, bool hide);
    // "<icon folder>/<index>.png".
    virtual std::string getIconName(const std::string& type, int index);

protected:
    DressLayer() = default;

    eng::Armature* model = nullptr;
    GridView* gridView = nullptr;
    eng::RefPtr<IAPAdapter> adapter;
    std::string curType;
    std::map<std::string, Icons> iconCache;

private:
    eng::Bone* findBone(const std::string& name) const;
    std::string itemPicture(const std::string& type, long n, int k);
    static bool showPictureOnBone(eng::Bone* bone, const std::string& picture);
};

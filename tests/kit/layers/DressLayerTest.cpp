/*
 * Exercises a dress layer through a test subclass and reads the outcome back from the doll's
 * bones, the icon cache, the grid and the log. A case usually adds a layer to the running scene,
 * calls one of its entry points or taps the stage, and then compares. Pictures are recognised by
 * texture identity: a bone's skin has to hold the same texture object that the cache keeps under
 * the expected path. The layer's journal records the scene hooks, so the order of initialisation
 * and the arguments of a clothes change can be compared as plain strings.
 */
#include "kit/layers/DressLayer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/armature/Skin.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "tests/kit/layers/DressTestSupport.h"

namespace {

using dresstest::FixtureDressLayer;
using Journal = std::vector<std::string>;

class DressLayerTest : public dresstest::DressTest {
protected:
    // What a bone of the doll shows: "hidden", "empty" (a skin without a picture) or the item
    // picture's path under content/dress.
    static std::string shown(const FixtureDressLayer* layer, const std::string& boneName) {
        const eng::Bone* bone = layer->getModel()->getBoneDic().at(boneName);
        // Tested before the cast, because a hidden bone that yields no render node would otherwise
        // be reported as "not a skin".
        if (bone->getDisplayIndex() == -1) return "hidden";
        const auto* skin = dynamic_cast<const eng::Skin*>(bone->getDisplayRenderNode());
        if (!skin) return "not a skin";
        // Has to come before the search: if the cache answers null for a picture it does not hold,
        // a null texture would match the first such key.
        if (!skin->getTexture()) return "empty";
        // A picture that a case expects by name must be in this list, or the bone reads as
        // "another picture".
        for (const char* picture :
             {"veil/2.png", "veil/2_2.png", "dress/3_1.png", "shoes/1.png", "gloves/2.png"}) {
            const std::string path = std::string("content/dress/") + picture;
            if (eng::TextureCache::getInstance().getTextureForKey(path) == skin->getTexture()) return picture;
        }
        return "another picture";
    }
    // Covers the four bones that start with an empty skin; gloves_1 has no display at first and is
    // checked through shown alone.
    static std::map<std::string, std::string> look(const FixtureDressLayer* layer) {
        std::map<std::string, std::string> bones;
        for (const char* bone : {"veil_1", "veil_2", "dress_1", "shoes_1"}) bones[bone] = shown(layer, bone);
        return bones;
    }
};

TEST_F(DressLayerTest, BuildsTheModelThenItsLookThenTheGridAfterTheLayout) {
    FixtureDressLayer* layer = addLayer();
    EXPECT_TRUE(layer->initResult);
    // The fixture adds the words "after the layout" only when the root widget exists at that
    // moment, so this entry also shows that the layout was read before the grid was built.
    EXPECT_EQ(layer->journal, (Journal{"initModel", "replaceModel", "initGridAndAdapter after the layout"}));
    ASSERT_NE(layer->getModel(), nullptr);
    EXPECT_EQ(layer->getGrid()->getAdapter(), layer->getAdapter());

    // A layout that cannot be read still gives the whole order.
    eng::LogCapture logs;
    FixtureDressLayer* bare = FixtureDressLayer::create(true, true, "studio/no_such.json");
    EXPECT_TRUE(bare->initResult);
    EXPECT_EQ(bare->journal, (Journal{"initModel", "replaceModel", "initGridAndAdapter"}));
}

// Pictures are numbered by item and by bone: item 3 of "dress" on bone dress_1 is "dress/3_1.png".
// The hide flag decides what a bone without a picture does: for veil 1 both veil bones hide when
// it is true and keep their empty skins when it is false.
TEST_F(DressLayerTest, ChangeClothesFillsEachBoneOfTheCategoryFromItsPicture) {
    struct Case {
        const char* type;
        long n;
        bool hide;
        std::map<std::string, std::string> look;  // veil_1, veil_2, dress_1, shoes_1
    };
    const Case cases[] = {
        // The first bone falls back to "2.png"; the second has its own "2_2.png".
        {"veil",
         2,
         true,
         {{"veil_1", "veil/2.png"}, {"veil_2", "veil/2_2.png"}, {"dress_1", "empty"}, {"shoes_1", "empty"}}},
        {"veil",
         1,
         true,
         {{"veil_1", "hidden"}, {"veil_2", "hidden"}, {"dress_1", "empty"}, {"shoes_1", "empty"}}},
        {"veil",
         1,
         false,
         {{"veil_1", "empty"}, {"veil_2", "empty"}, {"dress_1", "empty"}, {"shoes_1", "empty"}}},
        {"dress",
         3,
         true,
         {{"veil_1", "empty"}, {"veil_2", "empty"}, {"dress_1", "dress/3_1.png"}, {"shoes_1", "empty"}}},
        // No bone of that category: nothing changes.
        {"hat",
         1,
         true,
         {{"veil_1", "empty"}, {"veil_2", "empty"}, {"dress_1", "empty"}, {"shoes_1", "empty"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.n) + (c.hide ? " hide" : ""));
        // A new layer for each case makes every row start from empty skins, so the rows do not
        // build on each other.
        FixtureDressLayer* layer = addLayer();
        // Opened after the layer is built, so that lines logged during its creation do not count.
        eng::LogCapture logs;
        layer->changeClothes(c.type, c.n, c.hide);
        EXPECT_EQ(look(layer), c.look);
        // The pictures that are not there were asked after, never loaded and missed.
        EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
        for (const auto& [bone, picture] : c.look) {
            // Covers hidden bones as well as those with a picture: both must force their display.
            // The "hat" row is all "empty" and so asks for nothing here.
            if (picture != "empty") {
                EXPECT_TRUE(layer->getModel()->getBoneDic().at(bone)->isDisplayForced()) << bone;
            }
        }
        layer->removeFromParent();
    }
}

TEST_F(DressLayerTest, ABoneWithoutAPictureDisplayGetsASkinAtItsPlace) {
    FixtureDressLayer* layer = addLayer();
    eng::Bone* shoes = layer->getModel()->getBoneDic().at("shoes_1");
    eng::Node* plain = eng::Node::create();
    // Puts a node that is not a skin in slot 0, so changeClothes has nothing it could hand a
    // texture to and must replace the node.
    shoes->addDisplay(plain, 0);
    layer->changeClothes("shoes", 1, true);
    EXPECT_EQ(shown(layer, "shoes_1"), "shoes/1.png");
    EXPECT_NE(shoes->getDisplay(0), plain);

    eng::Bone* gloves = layer->getModel()->getBoneDic().at("gloves_1");
    // Precondition of the second half: with no slot at all, the skin has to be added, which takes
    // the count from 0 to 1.
    ASSERT_EQ(gloves->getDisplayCount(), 0);
    layer->changeClothes("gloves", 2, true);
    EXPECT_EQ(gloves->getDisplayCount(), 1);
    EXPECT_EQ(shown(layer, "gloves_1"), "gloves/2.png");
}

TEST_F(DressLayerTest, WithoutAModelOrAnAdapterItOnlySaysSo) {
    // The grid is still created without a model and an adapter, so itemClick below gets a real
    // grid and stops at the absent adapter.
    FixtureDressLayer* layer = addLayer(false, false);
    eng::LogCapture logs;
    layer->changeClothes("veil", 2, true);
    EXPECT_TRUE(logs.contains("DressLayer::changeClothes: the model is not initialised"));
    layer->changeGridData("veil");
    EXPECT_TRUE(logs.contains("DressLayer::changeGridData: 数据适配器Apdapter未初始化"));
    layer->itemClick(layer->getGrid(), 2);
    EXPECT_TRUE(logs.contains("DressLayer::itemClick: 数据适配器Apdapter未初始化"));
    layer->changeMakeUps({}, 1);
    EXPECT_TRUE(logs.contains("DressLayer::changeMakeUps: the model is not initialised"));
}

TEST_F(DressLayerTest, IconsAreLoadedOncePerCategoryAndAFailedOneIsLeftOut) {
    FixtureDressLayer* layer = addLayer();
    EXPECT_EQ(layer->getIconPath("veil"), "content/dress/veil/icon");
    EXPECT_EQ(layer->getIconName("veil", 7), "content/dress/veil/icon/7.png");
    EXPECT_FALSE(layer->isIconLoaded("veil"));
    EXPECT_TRUE(layer->getIconDataInMap("veil").empty());

    layer->changeGridData("veil");
    ASSERT_TRUE(layer->isIconLoaded("veil"));
    // A copy taken before other categories are loaded; its nodes are compared later with those the
    // cache returns.
    const DressLayer::Icons veil = layer->getIconDataInMap("veil");
    EXPECT_EQ(veil.size(), 12u);
    EXPECT_EQ(layer->getGrid()->getChildrenCount(), 12u);
    EXPECT_EQ(layer->getAdapter()->getType(), "veil");

    eng::LogCapture logs;
    layer->changeGridData("wraps");
    EXPECT_TRUE(logs.contains("content/dress/wraps/icon/2.png"));
    EXPECT_EQ(layer->getIconDataInMap("wraps").size(), 2u);

    // Back to the veils: the same icons, not a second load.
    layer->changeGridData("veil");
    ASSERT_EQ(layer->getIconData("veil").size(), 12u);
    // The same node address shows that the second visit reused the icons, since a reload would
    // have created new nodes.
    EXPECT_EQ(layer->getIconData("veil")[0].get(), veil[0].get());
    EXPECT_EQ(layer->getIconCache().size(), 2u);

    // An empty category: an empty grid, nothing to choose.
    layer->changeGridData("gloves");
    EXPECT_EQ(layer->getGrid()->getChildrenCount(), 0u);
}

TEST_F(DressLayerTest, ATapOnAnIconDressesTheModelAndMarksTheIcon) {
    FixtureDressLayer* layer = addLayer();
    layer->changeGridData("veil");
    const DressLayer::Icons veil = layer->getIconDataInMap("veil");
    // The index here counts from 0 while items count from 1, so veil[1] is item 2.
    const auto boxShown = [&](size_t i) {
        return veil[i]->getChildByTag(IAPAdapter::kChooseBoxTag)->isVisible();
    };
    EXPECT_TRUE(boxShown(0));
    EXPECT_FALSE(boxShown(1));

    layer->journal.clear();
    // The point is given in the icon's own space and converted, so the tap travels through the
    // stage and the grid to itemClick, which then calls changeClothes with "veil", 2 and hide.
    stage_.tap(veil[1]->convertToWorldSpace({40, 20}));
    EXPECT_EQ(layer->journal, (Journal{"changeClothes veil 2 hide"}));
    EXPECT_EQ(shown(layer, "veil_1"), "veil/2.png");
    EXPECT_EQ(layer->getAdapter()->getChoose(), 2);
    EXPECT_FALSE(boxShown(0));
    EXPECT_TRUE(boxShown(1));
}

TEST_F(DressLayerTest, MakeUpsGoOnTheirBonesUpsideDownAtTheScale) {
    FixtureDressLayer* layer = addLayer();
    eng::Sprite* painted = eng::Sprite::create("content/dress/gloves/2.png");
    // One usable entry, one for a bone the doll lacks and one without a sprite; the last two must
    // be passed over without disturbing the first.
    const DressLayer::MakeMap makeUps{{"veil_1", painted}, {"no_such_bone", painted}, {"dress_1", nullptr}};
    layer->changeMakeUps(makeUps, 0.5f);
    const eng::Bone* veil = layer->getModel()->getBoneDic().at("veil_1");
    const auto* skin = dynamic_cast<const eng::Skin*>(veil->getDisplayRenderNode());
    ASSERT_NE(skin, nullptr);
    // No flip was set on the painted sprite, so the one seen here comes from changeMakeUps.
    EXPECT_TRUE(skin->isFlippedY());
    EXPECT_EQ(skin->getTexture(), painted->getTexture());
    EXPECT_FLOAT_EQ(skin->getScaleX(), 0.5f);
    EXPECT_TRUE(veil->isDisplayForced());
    EXPECT_EQ(shown(layer, "dress_1"), "empty");
}

}  // namespace

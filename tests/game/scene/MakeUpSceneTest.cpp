/*
 * Exercises the make-up screen by calling its page, tool and item handlers and by dragging brushes
 * across the bride, then checks the model's bones, the sounds and the shared game record. The
 * fixture sets the bride in the record, builds the scene and waits until its entrance is over.
 * Tests then turn to a page before using its tools. Item choices end up as numbers in the record,
 * while painted strokes end up as pixels that can be copied and, at the end, kept there.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/GameController.h"
#include "Classes/GameData.h"
#include "Classes/scene/MakeUpScene.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/armature/Skin.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "kit/grid/GridView.h"
#include "kit/grid/IAPAdapter.h"
#include "kit/tools/ToolBean.h"
#include "kit/tools/ToolPageControl.h"
#include "tests/game/scene/SceneTestStage.h"

namespace {

using gametest::SceneTestStage;

// The scene and the tests share this one record, so a value set here before the scene is built is
// what the scene reads.
GameData* record() {
    return SingleTon<GameData>::getInstance();
}

// The scene as the router builds it, past its entering transition and the strip's slide to page 1.
class MakeUpSceneTest : public ::testing::Test {
protected:
    MakeUpSceneTest() {
        // Must come before the scene is built: bride 2 decides which pictures the tests expect,
        // such as contact_lens/2.png.
        record()->setModelId(2);
        scene = env.show<MakeUpScene>(MakeUpScene::scene());
        env.stage().advance(1.3);
    }

    Tool* tool(long page, long index) const { return scene->getPageControl()->getTool(page, index); }

    // The page in view, as the player swipes to it.
    void turnTo(long page) {
        // The control is moved first and the scene's page handler is then called by hand with the
        // same number, so both agree on the page before the next frame.
        scene->getPageControl()->setPage(page);
        scene->pageChange(page);
        env.stage().step();
    }

    // Holds the tool and strokes its action point across the world points.
    void stroke(Tool* brush, eng::Vec2 from, eng::Vec2 to) {
        // The two points given are where the finger goes, so a caller whose tool paints away from
        // the finger must take that offset off first. The steps between touches give the scene
        // frames in which to follow the drag.
        const eng::Vec2 grip = SceneTestStage::centreOf(brush->getNormalSprite());
        env.stage().touchDown(grip);
        env.stage().step(2);
        env.stage().touchMove(from);
        env.stage().step(2);
        env.stage().touchMove(to);
        env.stage().step(2);
        env.stage().touchUp(to);
        env.stage().step(2);
    }

    uint32_t pixelAt(eng::Sprite* sprite, int x, int y) const {
        const eng::Surface& surface = sprite->getTexture()->getSurface();
        // Four bytes a pixel, row by row: at width 84, pixel (42, 10) starts at (10 * 84 + 42) * 4
        // = 3528 and byte 3531 is returned. The tests read zero as bare and more as painted. The
        // coordinates must lie inside the surface.
        const size_t at =
            (static_cast<size_t>(y) * static_cast<size_t>(surface.width) + static_cast<size_t>(x)) * 4;
        return surface.pixels[at + 3];
    }

    SceneTestStage env;
    MakeUpScene* scene = nullptr;
};

TEST_F(MakeUpSceneTest, TheStripStartsOnTheDonePageAndSlidesToTheFirstWithTheBrideHerOwnEyes) {
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getPageControl(), nullptr);
    EXPECT_EQ(scene->getPageControl()->getPageCount(), 11);
    EXPECT_EQ(scene->getPageControl()->getCurPageIndex(), 1);
    EXPECT_FALSE(scene->getItemBg()->isVisible());
    eng::Bone* eyes = scene->getModel()->getBone("contact_lens_1");
    auto* skin = dynamic_cast<eng::Skin*>(eyes->getDisplayRenderNode());
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->getTexture(),
              eng::TextureCache::getInstance().addImage("content/makeup/contact_lens/2.png"));
    EXPECT_EQ(env.effectsPlayed("sound/model/make/make_leadinline.mp3"), 1u);
    EXPECT_TRUE(record()->getSaveMakeMap().empty());
}

TEST_F(MakeUpSceneTest, GridToolsOpenSlideAndCloseTheirGrid) {
    turnTo(11);
    EXPECT_FLOAT_EQ(scene->getModel()->getScale(), 1.0f);
    env.stage().advance(0.35);
    EXPECT_FLOAT_EQ(scene->getModel()->getScale(), 0.7f);

    env.clearSounds();
    scene->toolClick(tool(11, 1));
    EXPECT_TRUE(scene->getItemBg()->isVisible());
    EXPECT_EQ(env.effectsPlayed("sound/tools/slide_in_2.mp3"), 1u);
    EXPECT_EQ(scene->getAdapter()->getType(), "hair_style");
    EXPECT_TRUE(scene->isGridBusy());
    env.stage().advance(0.55);
    EXPECT_FALSE(scene->isGridBusy());
    // Tapping the tool whose grid is already open plays no second slide, so the count stays at 1.
    scene->toolClick(tool(11, 1));
    EXPECT_EQ(env.effectsPlayed("sound/tools/slide_in_2.mp3"), 1u);

    // Another grid tool slides the grid out and back with its icons; a tap on the old icons
    // while it slides applies nothing.
    scene->toolClick(tool(11, 2));
    // The adapter keeps the old type until the grid has slid out. It has changed 0.35 s later, and
    // after 0.65 s in all the slide back is over.
    EXPECT_EQ(scene->getAdapter()->getType(), "hair_style");
    eng::LogCapture log;
    scene->itemClick(scene->getGridView(), 3);
    EXPECT_TRUE(log.contains("tap 3 ignored"));
    EXPECT_EQ(record()->getHair_styleID(), 0);
    EXPECT_EQ(record()->getHeadwearID(), 0);
    env.stage().advance(0.35);
    EXPECT_EQ(scene->getAdapter()->getType(), "headwear");
    env.stage().advance(0.3);
    EXPECT_FALSE(scene->isGridBusy());
    EXPECT_TRUE(scene->getItemBg()->isVisible());

    // A page swipe during a slide closes the grid for good.
    scene->toolClick(tool(11, 4));
    env.stage().advance(0.2);
    // The page turns 0.2 s into the slide. The 0.6 s wait that follows outlasts the rest of it, so
    // a grid that reopened late would be caught.
    turnTo(10);
    env.stage().advance(0.6);
    EXPECT_FALSE(scene->isGridBusy());
    EXPECT_FALSE(scene->getItemBg()->isVisible());
    EXPECT_FLOAT_EQ(scene->getModel()->getScale(), 1.0f);
}

TEST_F(MakeUpSceneTest, ItemsDressTheBrideAndKeepTheirNumbersInTheRecord) {
    turnTo(11);
    scene->toolClick(tool(11, 2));  // headwear over the towel: her own hair shows instead
    env.stage().advance(0.6);
    scene->itemClick(scene->getGridView(), 2);
    EXPECT_EQ(record()->getHeadwearID(), 2);
    // The record stays at 0 because no hair style was picked, although the bone shows picture 2,
    // the number of this bride.
    EXPECT_EQ(record()->getHair_styleID(), 0);
    EXPECT_EQ(scene->getModel()->getBone("Layer1")->getDisplayRenderNode(), nullptr);
    auto* hair = dynamic_cast<eng::Skin*>(scene->getModel()->getBone("hair_style_1")->getDisplayRenderNode());
    ASSERT_NE(hair, nullptr);
    EXPECT_EQ(hair->getTexture(),
              eng::TextureCache::getInstance().addImage("content/makeup/hair_style/2.png"));
    EXPECT_TRUE(scene->isVoiceBusy());
    env.clearSounds();
    scene->toolClick(tool(11, 5));  // necklace within the praise hold: stored, no second line
    // Longer than the 0.65 s a change of grid takes, so the item tap is not ignored as one made
    // during a slide.
    env.stage().advance(0.7);
    scene->itemClick(scene->getGridView(), 3);
    EXPECT_EQ(record()->getNecklaceID(), 3);
    EXPECT_EQ(env.effectsPlayed("sound/tools/tweezers_pick.mp3"), 1u);
    env.stage().advance(5.0);
    EXPECT_FALSE(scene->isVoiceBusy());
}

TEST_F(MakeUpSceneTest, EyelashColourReachesEveryStyle) {
    turnTo(4);
    eng::LogCapture log;
    scene->toolClick(tool(4, 11));
    for (long a = 1; a <= 4; ++a) {
        const std::string file = "content/makeup/eyelash_" + std::to_string(a) + "/tool/3.png";
        // The four styles sit on every second slot: a = 1 gives tool 16 and a = 4 gives tool 22.
        // One tap on colour tool 11 must give them all picture 3.
        EXPECT_EQ(tool(4, 14 + 2 * a)->getUseSprite()->getTexture(),
                  eng::TextureCache::getInstance().addImage(file));
        EXPECT_TRUE(log.contains("==== Tool file     : " + file + " ===="));
        EXPECT_TRUE(
            log.contains("==== Scrible file  : content/makeup/eyelash_" + std::to_string(a) + "/3.png ===="));
    }
    // The colour tool only recolours the brushes and is not left in the hand.
    EXPECT_EQ(scene->getCurrentTool(), nullptr);
}

// A lipstick stroke paints the lips; a saved copy keeps it when a later stroke wipes the lips; the
// done tool keeps a copy of every saved bone and asks the router for the dress-up once.
TEST_F(MakeUpSceneTest, StrokesPaintCopiesKeepThemAndDoneGoesToTheDressUpOnce) {
    turnTo(7);
    // The lipstick paints at its tip, 56 above the finger; the remover under the finger.
    const eng::Rect box = scene->getModel()->getBone("rouge_1")->getDisplayWorldBox();
    const eng::Vec2 lips{box.getMidX(), box.getMidY()};
    // The finger runs 56 below the lips so that the tip crosses them, from 30 left of the centre
    // to 30 right of it.
    stroke(tool(7, 5), lips + eng::Vec2{-30, -56}, lips + eng::Vec2{30, -56});
    MakeUpLayer::MakeMap copies;
    scene->saveMakeUpInMap(copies, false);
    // Holds the copy for the rest of the test, as it is read again after the lips have been wiped.
    eng::RefPtr<eng::Sprite> painted(copies.at("rouge_1"));
    EXPECT_EQ(painted->getContentSize().width, 84);
    const int middle = static_cast<int>(painted->getContentSize().height / 2);
    EXPECT_GT(pixelAt(painted.get(), 42, middle), 0u);
    EXPECT_EQ(pixelAt(copies.at("eyelash_1"), 0, 0), 0u);

    turnTo(10);
    stroke(tool(10, 1), lips + eng::Vec2{-40, 0}, lips + eng::Vec2{40, 0});
    EXPECT_EQ(pixelAt(scene->getMakeUpSprite("rouge_1"), 42, middle), 0u);
    // The lips are bare now but the copy is still painted, so a copy has pixels of its own.
    EXPECT_GT(pixelAt(painted.get(), 42, middle), 0u);

    turnTo(11);
    scene->toolClick(tool(11, 3));
    const GameData::MakeMap& kept = record()->getSaveMakeMap();
    ASSERT_EQ(kept.size(), 5u);
    for (const char* bone : {"eyeliner_1", "eyelash_1", "blusher_1", "rouge_1", "lip_gross_1"})
        EXPECT_NE(kept.at(bone), nullptr) << bone;
    EXPECT_EQ(record()->getSceneID(), kSceneDress);
    EXPECT_TRUE(scene->isConfirmed());
    // Remembered only for comparison: if the second tap on the done tool saved again, the record
    // would hold a different sprite.
    eng::Sprite* first = kept.at("rouge_1");
    scene->toolClick(tool(11, 3));
    EXPECT_FALSE(scene->onBackKeyDown());
    EXPECT_EQ(record()->getSaveMakeMap().at("rouge_1"), first);
}

}  // namespace

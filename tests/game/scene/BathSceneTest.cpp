/*
 * Drives the bath scene with simulated touches and a hand-moved clock, and checks its looks,
 * sounds, tools and exits. The fixture shows the scene and turns its pages; the tests then drag
 * tools along paths or call the scene's tool callbacks directly. Results are read from bone
 * opacities, counts of played sounds and the shared game data. Since time is moved by hand, each
 * wait must outlast the slide, fade or voice hold it covers. The last test starts from the map
 * instead and follows the way into the bath.
 */
#include <gtest/gtest.h>

#include "Classes/GameController.h"
#include "Classes/GameData.h"
#include "Classes/LoadingScene.h"
#include "Classes/layer/CommonUI.h"
#include "Classes/layer/Dialog.h"
#include "Classes/mytool_effect/MySwitchEffect.h"
#include "Classes/scene/BathScene.h"
#include "Classes/scene/MapScene.h"
#include "Classes/scene/SpaScene.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ScrollView.h"
#include "kit/tools/LogicData.h"
#include "kit/tools/Logic_2_ext.h"
#include "kit/tools/ToolManager.h"
#include "tests/game/scene/SceneTestStage.h"

namespace {

using gametest::findChild;
using gametest::SceneTestStage;

class BathSceneTest : public ::testing::Test {
protected:
    // The bath as the router shows it, once its 1 s slide to page 1 has ended.
    BathScene* showBath(int modelId = 2) {
        // Both ids go into the shared record before BathScene::scene() runs, so the scene is built
        // with them in place.
        SingleTon<GameData>::getInstance()->setModelId(modelId);
        SingleTon<GameData>::getInstance()->setSceneID(kSceneBath);
        bath = env.show<BathScene>(BathScene::scene());
        env.stage().advance(1.1);
        return bath;
    }
    Tool* tool(long page, long index) const { return bath->getPageControl()->getTool(page, index); }
    // Finds the node the bone shows at this moment. A tool can put another skin on a bone, so the
    // node is looked up anew at each call instead of being kept.
    eng::Node* display(const std::string& bone) const {
        return bath->getModel()->getBone(bone)->getDisplayRenderNode();
    }
    int opacity(const std::string& bone) const { return display(bone)->getOpacity(); }
    // The strip and the scene are told of the new page separately, so both calls are needed. The
    // 1.1 s lets the change of look end before a test reads opacities or touches a tool.
    void turnTo(long page) {
        bath->getPageControl()->setPage(page);
        bath->pageChange(page);
        env.stage().advance(1.1);
    }
    eng::Vec2 onTool(long page, long index) const { return SceneTestStage::centreOf(tool(page, index)); }
    // Picks the tool up and moves it along `path`, one move per frame; the finger stays down.
    void holdAlong(long page, long index, const std::vector<eng::Vec2>& path) {
        env.stage().touchDown(onTool(page, index));
        for (const eng::Vec2& point : path) {
            env.stage().touchMove(point);
            env.stage().step();
        }
    }

    SceneTestStage env;
    // Set by showBath() and used unchecked by the helpers above, so a test calls showBath() before
    // any of them.
    BathScene* bath = nullptr;
};

TEST_F(BathSceneTest, StartsFrozenOnPageOneWithTheStripFreeAndOneBar) {
    showBath();
    ASSERT_NE(bath->getModel(), nullptr);
    EXPECT_FLOAT_EQ(bath->getModel()->getScale(), 0.6f);
    EXPECT_EQ(bath->getPageControl()->getCurPageIndex(), 1);
    EXPECT_FALSE(bath->getPageControl()->isTouchLock());
    // Opacity 255 stands for a bone that is shown and 0 for one that is hidden, here and in the
    // tests below.
    EXPECT_EQ(opacity("spa_froze"), 255);
    EXPECT_EQ(opacity("mess_hair1"), 255);
    for (const char* hidden : {"wet_hair", "dry_hair1", "h_close_eye1", "towel_on_hair1", "spa_model_1",
                               "spa_bathrobe", "water_run1", "pus_3"}) {
        EXPECT_EQ(opacity(hidden), 0) << hidden;
    }
    EXPECT_EQ(bath->getCandles().size(), 3u);
    EXPECT_EQ(bath->getWaterBack()->getOpacity(), 0);
    for (long candle = 4; candle <= 6; ++candle) {
        eng::Node* flame = tool(1, candle)->getChildByTag(kFlameTag);
        ASSERT_NE(flame, nullptr);
        EXPECT_FALSE(flame->isVisible());
        EXPECT_EQ(flame->getOpacity(), 255) << "shown by visibility alone";
    }
    int bars = 0;
    // Counts the bars by type among the layer's children, so a second bar added by mistake would
    // give 2.
    for (eng::Node* child : bath->getUILayer()->getChildren()) bars += dynamic_cast<CommonUI*>(child) ? 1 : 0;
    EXPECT_EQ(bars, 1);
    EXPECT_EQ(env.device().analytics->screens.back(), "pelvane3.1_core_bath");
}

TEST_F(BathSceneTest, EachPageRestoresItsLook) {
    showBath();
    // The rows are walked in order: forward from page 2 to 5, then back to 4 and 1. The way back
    // matters, because a look left over from page 5, such as the 0.8 scale or the robe, would show
    // up on page 4, and page 1 must bring the ice back.
    const struct {
        long page;
        float scale;
        int froze, mess, wet, body, robe;
    } rows[] = {
        {2, 0.6f, 0, 255, 0, 0, 0},     {3, 0.6f, 0, 255, 0, 0, 0}, {4, 0.6f, 0, 0, 255, 0, 0},
        {5, 0.8f, 0, 0, 255, 255, 255}, {4, 0.6f, 0, 0, 255, 0, 0}, {1, 0.6f, 255, 255, 0, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.page);
        turnTo(row.page);
        EXPECT_NEAR(bath->getModel()->getScale(), row.scale, 1e-4);
        EXPECT_EQ(opacity("spa_froze"), row.froze);
        EXPECT_EQ(opacity("mess_hair1"), row.mess);
        EXPECT_EQ(opacity("wet_hair"), row.wet);
        EXPECT_EQ(opacity("spa_model_1"), row.body);
        EXPECT_EQ(opacity("spa_bathrobe"), row.robe);
    }
}

TEST_F(BathSceneTest, TheWandThawsAfterEightyTwoMovesAndPageOneFreezesAgain) {
    showBath();
    const eng::Vec2 ice = SceneTestStage::centreOf(display("spa_froze"));
    std::vector<eng::Vec2> rub;
    // Swings about the centre of the ice: move 0 is at -30, move 1 at +30, and so on, so each
    // later move covers 60 units and stays near the centre. The 120 moves are more than the thaw
    // needs.
    for (int move = 0; move < 120; ++move) rub.push_back(ice + eng::Vec2{move % 2 ? 30.0f : -30.0f, 0});
    env.clearSounds();
    holdAlong(1, 2, rub);
    env.stage().touchUp(rub.back());
    // The ice is read only after this wait, which gives its fade time to end.
    env.stage().advance(0.6);
    EXPECT_EQ(opacity("spa_froze"), 0);
    EXPECT_EQ(env.effectsPlayed("sound/model/bath/bath_after_defreeze.mp3"), 1u);
    EXPECT_EQ(env.effectsPlayed("sound/tools/sparkle_down.mp3"), 1u);
    // The ice comes back when page 1 is entered, so the test has to leave the page first.
    turnTo(2);
    turnTo(1);
    EXPECT_EQ(opacity("spa_froze"), 255);
}

TEST_F(BathSceneTest, ADroppedBombColoursTheWaterOpensTheEyesAndItsSplashGoes) {
    showBath();
    turnTo(2);
    for (int bomb = 1; bomb <= 2; ++bomb) {
        SCOPED_TRACE(bomb);
        // The flag is static and outlives a scene, so its value depends on what ran before. It is
        // read here instead of assumed, and each dropped bomb must flip it.
        const bool mayPraise = BathScene::nextBombMayPraise();
        env.clearSounds();
        const eng::Vec2 start = onTool(2, bomb);
        std::vector<eng::Vec2> path;
        // Twenty-one points straight up, from 0 to 400 above the start in steps of 20.
        for (int y = 0; y <= 400; y += 20) path.push_back(start + eng::Vec2{0, static_cast<float>(y)});
        holdAlong(2, bomb, path);
        // The scene has let go of the bomb during the drag, so no tool is active although the
        // finger is still down.
        EXPECT_EQ(ToolManager::getInstance()->getActiveTool(), nullptr) << "dropped";
        env.stage().touchUp(path.back());
        // Looked for at once, since the splash removes itself within the 3 s advanced below.
        EXPECT_NE(findChild<eng::ParticleSystem>(bath->getWaterBack()), nullptr);
        EXPECT_EQ(env.effectsPlayed("sound/tools/shower_material.mp3"), 1u);
        // Which of the three lines is spoken is left open, so their counts are added. One spoken
        // line gives 1 > 0, true; silence gives 0 > 0, false; the result must equal the flag read
        // before the drop.
        EXPECT_EQ(env.effectsPlayed("sound/model/bath/bath_salts.mp3") +
                          env.effectsPlayed("sound/model/bath/that's_a_special_one.mp3") +
                          env.effectsPlayed("sound/model/bath/wow_stunning.mp3") >
                      0,
                  mayPraise);
        EXPECT_NE(BathScene::nextBombMayPraise(), mayPraise);
        env.stage().advance(3.0);
        EXPECT_EQ(opacity("h_close_eye1"), 0) << "the eyes open again";
        EXPECT_EQ(findChild<eng::ParticleSystem>(bath->getWaterBack()), nullptr)
            << "the splash removed itself";
        EXPECT_EQ(bath->getWaterBack()->getOpacity(), 255);
        const std::string back = "content/bath/lush_bath_bomb_water" + std::to_string(bomb) + "_2.png";
        // Compares texture pointers, which relies on the cache giving the same texture for the
        // same path. The bomb's number is part of the path, so bomb 2 must replace the colour of
        // bomb 1.
        EXPECT_EQ(bath->getWaterBack()->getTexture(), eng::TextureCache::getInstance().addImage(back));
        env.stage().advance(1.0);
    }
}

TEST_F(BathSceneTest, SoapVoicesAreHeldAndTwoMovesInOneFrameSpeakOnce) {
    showBath();
    turnTo(3);
    env.clearSounds();
    // The callbacks are called directly with no frame between them, so the second must be silenced
    // by the hold that the first one starts at once.
    bath->toolMove(tool(3, 1));
    bath->toolMove(tool(3, 2));
    EXPECT_EQ(env.effectsPlayed("sound/model/ummm.mp3"), 1u);
    EXPECT_TRUE(bath->isVoiceBusy());
    // The hold is bracketed: at 4.9 s a move is still silent, and at 5.1 s it speaks again.
    env.stage().advance(4.9);
    bath->toolMove(tool(3, 1));
    EXPECT_EQ(env.effectsPlayed("sound/model/ummm.mp3"), 1u);
    env.stage().advance(0.2);
    bath->toolMove(tool(3, 1));
    EXPECT_EQ(env.effectsPlayed("sound/model/ummm.mp3"), 2u);
}

TEST_F(BathSceneTest, TheConditionerHoldsItsLineForFourSecondsAndTheTowelSpeaksEveryTime) {
    showBath();
    // The rows share one clock and one set of counts, so their order matters. The second
    // conditioner call comes 3.9 s after the first and stays silent; the third comes 4.1 s after
    // the first and speaks, so a silent call does not restart the hold. The towel speaks twice
    // only 0.1 s apart.
    const struct {
        long page, index;
        double after;  // seconds since the previous end of use
        const char* voice;
        size_t played;  // lines of that voice so far
    } rows[] = {
        {4, 1, 0.0, "sound/model/bath/bath_after_conditioner.mp3", 1},
        {4, 1, 3.9, "sound/model/bath/bath_after_conditioner.mp3", 1},
        {4, 1, 0.2, "sound/model/bath/bath_after_conditioner.mp3", 2},
        {5, 2, 0.0, "sound/model/bath/bath_after_towel.mp3", 1},
        {5, 2, 0.1, "sound/model/bath/bath_after_towel.mp3", 2},
    };
    env.clearSounds();
    for (const auto& row : rows) {
        env.stage().advance(row.after);
        // Called directly, so the strip can stay on page 1 while tools of pages 4 and 5 report
        // their end of use.
        bath->toolEnd(tool(row.page, row.index));
        EXPECT_EQ(env.effectsPlayed(row.voice), row.played)
            << row.page << "," << row.index << " +" << row.after;
    }
}

TEST_F(BathSceneTest, ABombThatStaysLowIsNotDropped) {
    showBath();
    turnTo(2);
    const eng::Vec2 start = onTool(2, 1);
    // Rises only 60 above the start, against 400 in the drop test, so the bomb is still in hand
    // when the path ends.
    holdAlong(2, 1, {start + eng::Vec2{30, 20}, start + eng::Vec2{60, 40}, start + eng::Vec2{90, 60}});
    EXPECT_EQ(ToolManager::getInstance()->getActiveTool(), tool(2, 1));
    env.stage().touchUp(start + eng::Vec2{90, 60});
    env.stage().advance(1.0);
    EXPECT_EQ(findChild<eng::ParticleSystem>(bath->getWaterBack()), nullptr);
    EXPECT_EQ(bath->getWaterBack()->getOpacity(), 0);
}

TEST_F(BathSceneTest, SoapBubblesAreHandedToTheShower) {
    showBath();
    turnTo(3);
    const eng::Vec2 body = SceneTestStage::centreOf(display("bath_model_1"));
    std::vector<eng::Vec2> scrub;
    // Forty points across the body, from 60 left of its centre to 57 right of it in steps of 3.
    for (int move = 0; move < 40; ++move)
        scrub.push_back(body + eng::Vec2{static_cast<float>(move * 3 - 60), 0});
    holdAlong(3, 1, scrub);
    env.stage().touchUp(scrub.back());
    auto* shower = dynamic_cast<Logic_2_ext*>(tool(3, 5)->getLogic());
    ASSERT_NE(shower, nullptr);
    // Needed for the size check below: two empty lists would also be equal, 0 and 0, and prove
    // nothing.
    EXPECT_FALSE(tool(3, 1)->getLogic()->getResults().empty());
    EXPECT_EQ(shower->getWashableNodes().size(), tool(3, 1)->getLogic()->getResults().size());
}

TEST_F(BathSceneTest, TheTowelWrapsOnceAndTheDryerGivesItBack) {
    // Bride 3 is chosen here so that the towel picture checked below must be the one numbered 3.
    showBath(3);
    turnTo(5);
    const eng::Vec2 towelBone = SceneTestStage::centreOf(display("towel_on_hair1"));
    std::vector<eng::Vec2> wrap(10, towelBone);
    // Shifts the ten points by 0 to 9 to the right, so each one is a real move yet stays close to
    // the bone's centre.
    for (size_t i = 0; i < wrap.size(); ++i) wrap[i].x += static_cast<float>(i);
    // Kept only to compare addresses. It must not be dereferenced after the wrap, which puts
    // another node on the bone.
    eng::Node* before = display("towel_on_hair1");
    holdAlong(5, 2, wrap);
    eng::Node* wrapped = display("towel_on_hair1");
    EXPECT_NE(wrapped, before);
    // The wrap happens during the drag: the tool is already hidden while the finger is still down.
    EXPECT_FALSE(tool(5, 2)->isVisible());
    auto* skin = dynamic_cast<eng::Sprite*>(wrapped);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->getTexture(),
              eng::TextureCache::getInstance().addImage("content/bath/towel_on_hair3.png"));
    EXPECT_TRUE(skin->getTexture()->isAntiAliased());
    env.stage().touchUp(wrap.back());
    env.stage().advance(0.6);
    // Neither the rest of the drag nor the end of the touch may make a second skin, so the node
    // must still be the one seen before.
    EXPECT_EQ(display("towel_on_hair1"), wrapped) << "one skin per wrap";
    EXPECT_EQ(opacity("towel_on_hair1"), 255);
    EXPECT_EQ(opacity("mess_hair1"), 0);

    const eng::Vec2 hair = SceneTestStage::centreOf(display("wet_hair"));
    std::vector<eng::Vec2> dry;
    // Strokes of 40 units, 20 to each side, running 40 below the centre of the hair.
    for (int move = 0; move < 100; ++move) dry.push_back(hair + eng::Vec2{move % 2 ? 20.0f : -20.0f, -40});
    holdAlong(5, 1, dry);
    env.stage().touchUp(dry.back());
    env.stage().advance(0.6);
    // Drying undoes the wrap: the towel tool is back in the strip, its bone is hidden and the dry
    // hair shows.
    EXPECT_TRUE(tool(5, 2)->isVisible());
    EXPECT_EQ(opacity("towel_on_hair1"), 0);
    EXPECT_EQ(opacity("dry_hair1"), 255);
}

TEST_F(BathSceneTest, CandlesLightAndGoOutAndForeignSwitchesAreIgnored) {
    showBath();
    eng::Armature* candle = bath->getCandles()[0].get();
    env.stage().tap(onTool(1, 4));
    // Times from the tap: nothing plays at 0.1 s, the lighting movement runs at 0.4 s and the
    // standby movement has taken over at 0.9 s.
    env.stage().advance(0.1);
    EXPECT_EQ(candle->getAnimation()->getCurrentMovementID(), "");
    env.stage().advance(0.3);
    EXPECT_EQ(candle->getAnimation()->getCurrentMovementID(), "candle_1_in");
    env.stage().advance(0.5);
    EXPECT_EQ(candle->getAnimation()->getCurrentMovementID(), "candle_1_standby");
    env.stage().tap(onTool(1, 4));
    env.stage().advance(0.4);
    EXPECT_EQ(candle->getAnimation()->getCurrentMovementID(), "candle_1_out");
    // The going-out movement has to end before the candle is hidden, so visibility is read only
    // after this wait.
    env.stage().advance(0.5);
    EXPECT_FALSE(candle->isVisible());

    // A switch tool that is not one of the three candles lights nothing.
    for (int tag : {0, 4, 255}) {
        // A real tool is given a foreign tag and the event is sent by hand, so only the scene's
        // own check of the sender can keep the candle dark.
        Tool* stranger = tool(1, 1);
        stranger->setTag(tag);
        eng::Director::getInstance().getEventDispatcher().dispatchCustomEvent(kToolSwitchEvent, stranger);
    }
    // The listener must also cope with an event that carries no tool.
    eng::Director::getInstance().getEventDispatcher().dispatchCustomEvent(kToolSwitchEvent, nullptr);
    EXPECT_FALSE(candle->isVisible());
}

TEST_F(BathSceneTest, TheExitLeavesOnceAndTheBackKeyThenAsksNothing) {
    showBath();
    turnTo(5);
    env.clearSounds();
    env.stage().tap(onTool(5, 3));
    EXPECT_TRUE(bath->isConfirmed());
    EXPECT_EQ(env.effectsPlayed("sound/ui/magic_curtain.mp3"), 1u);
    EXPECT_EQ(SingleTon<GameData>::getInstance()->getSceneID(), kSceneSpa);
    // The id is put back by hand so that a second exit could be seen: had the next click been
    // acted on, the id would be the spa's again.
    SingleTon<GameData>::getInstance()->setSceneID(kSceneBath);
    bath->toolClick(tool(5, 3));
    EXPECT_EQ(SingleTon<GameData>::getInstance()->getSceneID(), kSceneBath);
    env.stage().pressBack();
    // The exit is already confirmed, so the back key must not open the dialog.
    EXPECT_EQ(findChild<Dialog>(bath), nullptr);
    EXPECT_NE(env.runUntilRunning<SpaScene>(10.0), nullptr);
    // Events after the bath is gone reach nobody.
    LogicData data{nullptr, "x"};
    eng::Director::getInstance().getEventDispatcher().dispatchCustomEvent("logic_done", &data);
    eng::Director::getInstance().getEventDispatcher().dispatchCustomEvent(kToolSwitchEvent, nullptr);
}

TEST_F(BathSceneTest, TheMapsBathMarkerLeadsIntoTheBathWithItsMusic) {
    SingleTon<GameData>::getInstance()->setModelId(2);
    SingleTon<GameData>::getInstance()->setSceneID(kSceneBath);
    MapScene* map = env.show<MapScene>(MapScene::scene());
    env.stage().advance(0.6);
    auto* scroll = findChild<eng::ui::ScrollView>(map->getContentLayer());
    env.stage().tap(SceneTestStage::centreOf(scroll->getChildByTag(kSceneBath)));
    env.stage().advance(3.1);
    // The loading scene stands between map and bath, so the test first finds it coming in and then
    // runs on until the bath itself is running.
    EXPECT_NE(dynamic_cast<LoadingScene*>(SceneTestStage::incomingScene()), nullptr);
    EXPECT_EQ(SingleTon<GameData>::getInstance()->getSceneID(), kSceneBath);
    env.clearSounds();
    EXPECT_NE(env.runUntilRunning<BathScene>(10.0), nullptr);
    EXPECT_EQ(env.musicPlayed("sound/bg/bath&spa.mp3"), 1u);
}

}  // namespace

/*
 * Checks the spa scene's rules for voice lines, timed fades and page changes on the bride's
 * armature. showSpa() builds the scene and waits out its opening slide; a test then plays the part
 * of the player by calling the scene's tool and page handlers, or by dispatching the event that
 * reports a logic as done. Results are read from bone opacities, the log, and the sounds counted
 * since the last clear. One toggle outlives the scene, so its test accepts either starting state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/GameController.h"
#include "Classes/GameData.h"
#include "Classes/GameTables.h"
#include "Classes/mytool_effect/EyeMask.h"
#include "Classes/scene/MakeUpScene.h"
#include "Classes/scene/SpaScene.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "kit/tools/LogicData.h"
#include "kit/tools/Logic_2_ext.h"
#include "kit/tools/Logic_5_ext.h"
#include "kit/tools/Tool.h"
#include "tests/game/scene/SceneTestStage.h"

namespace {

using gametest::SceneTestStage;

// `spa` points into the running scene. A second showSpa() replaces that scene, so Tool and Node
// pointers taken earlier must not be used after it.
class SpaSceneTest : public ::testing::Test {
protected:
    // The spa as the router shows it, once its 1 s slide to page 1 has ended.
    SpaScene* showSpa(int modelId = 2) {
        SingleTon<GameData>::getInstance()->setModelId(modelId);
        SingleTon<GameData>::getInstance()->setSceneID(kSceneSpa);
        spa = env.show<SpaScene>(SpaScene::scene());
        env.stage().advance(1.1);
        return spa;
    }
    // Pages and indices count from 1: tool(1, 1) is the first tool of the first page.
    Tool* tool(long page, long index) const { return spa->getPageControl()->getTool(page, index); }
    // The node the bone draws at this moment. Parts are shown and hidden by opacity, so the tests
    // read that and not visibility.
    eng::Node* display(const std::string& bone) const {
        return spa->getModel()->getBone(bone)->getDisplayRenderNode();
    }
    int opacity(const std::string& bone) const { return display(bone)->getOpacity(); }
    // Moves the page control and then calls the scene's page handler by hand; the 0.6 s lets the
    // changes it starts come to an end.
    void turnTo(long page) {
        spa->getPageControl()->setPage(page);
        spa->pageChange(page);
        env.stage().advance(0.6);
    }
    // Listeners get a pointer to `data`, which lives only in this call, so they have to read it
    // before the dispatch returns.
    static void sendLogicDone(Tool* from, const std::string& name) {
        LogicData data{from, name};
        eng::Director::getInstance().getEventDispatcher().dispatchCustomEvent("logic_done", &data);
    }
    size_t praiseLines() const {
        size_t n = 0;
        for (const std::string& line : GameTables::voiceList(GameTables::spaToolVoices))
            n += env.effectsPlayed(line);
        return n;
    }
    size_t acneLines() const {
        size_t n = 0;
        for (const std::string& line : GameTables::voiceList(GameTables::spaAcneVoices))
            n += env.effectsPlayed(line);
        return n;
    }
    // Adds five fixed lines to the praise and leaves the acne lines out. A play is matched by the
    // end of its path, so bare file names are enough.
    size_t voiceLines() const {
        size_t n = praiseLines();
        for (const char* line :
             {"spa_facial_mask_1.mp3", "spa_facial_mask_2.mp3", "spa_after_eye_scroller.mp3",
              "spa_after_foundation.mp3", "spa_after_facial_scream.mp3"})
            n += env.effectsPlayed(line);
        return n;
    }

    SceneTestStage env;
    SpaScene* spa = nullptr;
};

// Page 1 without a touch lock shows that the opening slide is over.
TEST_F(SpaSceneTest, StartsOnPageOneWithTheSpaBrideAndSevenPages) {
    showSpa();
    ASSERT_NE(spa->getModel(), nullptr);
    EXPECT_FLOAT_EQ(spa->getModel()->getScale(), 1.0f);
    EXPECT_EQ(spa->getPageControl()->getPageCount(), 7);
    EXPECT_EQ(spa->getPageControl()->getCurPageIndex(), 1);
    EXPECT_FALSE(spa->getPageControl()->isTouchLock());
    for (const char* shown : {"spa_model_1", "spa_bathrobe", "towel_on_hair1", "h_eye", "fur_1", "red_eye2",
                              "acne_4", "facial_dullness"}) {
        EXPECT_EQ(opacity(shown), 255) << shown;
    }
    for (const char* hidden : {"water_drop", "h_close_eye1", "pus_1", "pus_6", "eye_mask_1", "eye_mask_2",
                               "spa_froze", "water_run1"}) {
        EXPECT_EQ(opacity(hidden), 0) << hidden;
    }
    // Each cast gives null for an unrelated class, so these show which logic the tool really got.
    EXPECT_NE(dynamic_cast<Logic_5_ext*>(tool(1, 1)->getLogic()), nullptr);
    EXPECT_NE(dynamic_cast<Logic_2_ext*>(tool(1, 5)->getLogic()), nullptr);
    EXPECT_NE(dynamic_cast<LogicEyeMask_1*>(tool(5, 2)->getLogic()), nullptr);
}

// Tool ends at the given times (seconds after the first) and what the bride says.
struct VoiceCase {
    const char* label;
    // Each entry is {seconds, {page, index}}. Times must not fall, because the test advances by
    // the difference from the entry before; the same goes for `checkAt`.
    std::vector<std::pair<double, std::pair<long, long>>> ends;
    size_t lines;
    double checkAt;
    bool busyThen;
};

// Each case runs on a newly shown spa. In the mask case the end at 0 s would free the voice at 4
// s, but the mask's end at 1 s holds it until 5 s, so at 4.5 s the bride is still busy. In the
// last case the cream ends 0.5 s into the foundation's hold and adds no line.
TEST_F(SpaSceneTest, ToolEndLinesWaitForAQuietBride) {
    const VoiceCase cases[] = {
        {"two cleanser ends a second apart: one line", {{0, {1, 1}}, {1, {1, 2}}}, 1, 1.5, true},
        {"a silent end then the mask: the mask's line holds past the first release",
         {{0, {3, 1}}, {1, {2, 1}}},
         1,
         4.5,
         true},
        {"a silent end alone still frees the bride after 4 s", {{0, {3, 1}}}, 0, 4.1, false},
        {"foundation, then cream while busy", {{0, {7, 2}}, {0.5, {7, 1}}}, 1, 3.9, true},
    };
    for (const VoiceCase& c : cases) {
        showSpa();
        env.clearSounds();
        double now = 0;
        for (const auto& [at, address] : c.ends) {
            env.stage().advance(at - now);
            now = at;
            spa->toolEnd(tool(address.first, address.second));
        }
        env.stage().advance(c.checkAt - now);
        EXPECT_EQ(voiceLines(), c.lines) << c.label;
        EXPECT_EQ(spa->isVoiceBusy(), c.busyThen) << c.label;
    }
}

TEST_F(SpaSceneTest, ABusyToolEndStillFadesTheCreamAndBringsTheDrops) {
    showSpa();
    spa->toolEnd(tool(1, 1));
    ASSERT_TRUE(spa->isVoiceBusy());
    // No cream was put on in this test, so it is made visible by hand to give the rinse something
    // to fade.
    display("cream")->setOpacity(255);
    spa->toolEnd(tool(2, 2));
    env.stage().advance(0.9);
    EXPECT_EQ(opacity("cream"), 0);
    EXPECT_EQ(opacity("water_drop"), 255);
    // The drops of the first rinse start going 1.5 s after it, whatever came after.
    spa->toolEnd(tool(4, 2));
    // The other tool ended 0.9 s after the rinse, so these checks fall at 1.55 s and 2.15 s. Had
    // it restarted the 1.5 s wait, the drops would stay whole until 2.4 s and both checks would
    // fail.
    env.stage().advance(0.65);
    EXPECT_LT(opacity("water_drop"), 255);
    env.stage().advance(0.6);
    EXPECT_EQ(opacity("water_drop"), 0);
}

// Five log entries prove that each report reached the scene, so the single voice line comes from
// holding back and not from lost events.
TEST_F(SpaSceneTest, TheRollerSpeaksOnceAndHoldsTheBride) {
    showSpa();
    turnTo(6);
    env.clearSounds();
    eng::LogCapture log;
    for (int pass = 0; pass < 5; ++pass) sendLogicDone(tool(6, 1), "red_eye1");
    EXPECT_TRUE(spa->isVoiceBusy());
    spa->toolEnd(tool(6, 1));
    EXPECT_EQ(env.effectsPlayed("sound/model/spa/spa_after_eye_scroller.mp3"), 1u);
    EXPECT_EQ(log.count("===== 第6页====="), 5u);
    env.stage().advance(4.1);
    EXPECT_FALSE(spa->isVoiceBusy());
}

// Sends a report about every 0.05 s until 0.75 s, some fifteen in all, as one pluck runs. If each
// report restarted the pluck, the picture would not alternate between the samples and the sound
// would play more than once.
TEST_F(SpaSceneTest, TweezersPluckOnceForManyMovesInsideAHair) {
    showSpa();
    turnTo(6);
    env.clearSounds();
    Tool* tweezers = tool(6, 2);
    eng::Texture* second = eng::TextureCache::getInstance().addImage("content/spa/tool/tweezers_u2.png");
    eng::Texture* own = tweezers->getUseSprite()->getTexture();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(own, second);
    std::vector<bool> onSecond;
    double now = 0;
    for (double at : {0.1, 0.3, 0.5, 0.7, 0.9}) {
        while (now < at) {
            // Moves inside the hair for most of the pluck; each one reports.
            if (now < 0.75) sendLogicDone(tweezers, "fur_1");
            env.stage().advance(0.05);
            now += 0.05;
        }
        // Compared by pointer, which relies on the cache giving one texture for one path.
        onSecond.push_back(tweezers->getUseSprite()->getTexture() == second);
    }
    EXPECT_EQ(onSecond, (std::vector<bool>{false, true, false, true, false}));
    EXPECT_EQ(env.effectsPlayed("sound/tools/eyebrowclip_use.mp3"), 1u);
}

// Reports three spots on one visit and two on the next, clearing the sounds before each so that
// every count belongs to one spot.
TEST_F(SpaSceneTest, EveryOtherSpotBringsALineAcrossVisits) {
    std::vector<size_t> lines;
    showSpa();
    for (int spot = 0; spot < 3; ++spot) {
        env.clearSounds();
        sendLogicDone(tool(3, 1), "acne_1");
        lines.push_back(acneLines());
    }
    showSpa();
    for (int spot = 0; spot < 2; ++spot) {
        env.clearSounds();
        sendLogicDone(tool(3, 1), "acne_2");
        lines.push_back(acneLines());
    }
    // The toggle runs for the whole program: the fourth is the second visit's first.
    const bool startedOn = lines[0] == 1;
    // The counts must read 1, 0, 1, 0, 1 or 0, 1, 0, 1, 0. A toggle that started over with the
    // second visit would make the fourth equal the first and fail.
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], (i % 2 == 0) == startedOn ? 1u : 0u) << i;
}

// Only the left mask is put on, so only red_eye1 is covered and red_eye2 stays. The end of the
// tool must not open the eyes; turning the page does.
TEST_F(SpaSceneTest, EyeMasksKeepTheEyesClosedAndComeOffWithThePage) {
    showSpa();
    turnTo(5);
    eng::Node* left = display("eye_mask_1");
    left->setOpacity(255);
    sendLogicDone(tool(5, 1), "eye_mask_1");
    EXPECT_EQ(opacity("h_close_eye1"), 255);
    EXPECT_EQ(opacity("red_eye1"), 0);
    EXPECT_EQ(opacity("red_eye2"), 255);
    spa->toolEnd(tool(5, 1));
    env.stage().advance(0.6);
    EXPECT_EQ(opacity("h_close_eye1"), 255) << "the eye page leaves the eyes closed";
    Tool* maskTool = tool(5, 1);
    // Hidden by hand, as if this mask had been taken from the tool, so that its return on the page
    // change can be seen.
    maskTool->getChildByName(kLeftEyeMask)->setOpacity(0);
    turnTo(6);
    EXPECT_EQ(opacity("eye_mask_1"), 0);
    EXPECT_EQ(opacity("h_close_eye1"), 0);
    EXPECT_EQ(maskTool->getChildByName(kLeftEyeMask)->getOpacity(), 255);
    EXPECT_EQ(opacity("facial_dullness"), 0);
}

// Clicks the exit twice: the second click must not start another curtain. The record names the
// next scene at once, before that scene runs.
TEST_F(SpaSceneTest, TheExitLeavesOnceForTheMakeUp) {
    showSpa();
    turnTo(7);
    env.clearSounds();
    spa->toolClick(tool(7, 3));
    spa->toolClick(tool(7, 3));
    EXPECT_TRUE(spa->isConfirmed());
    EXPECT_EQ(env.effectsPlayed("sound/ui/magic_curtain.mp3"), 1u);
    EXPECT_EQ(SingleTon<GameData>::getInstance()->getSceneID(), kSceneMakeUp);
    EXPECT_FALSE(spa->onBackKeyDown());
    // Null while a transition is still on, so this waits for the make-up scene to run on its own,
    // 10 s at most.
    EXPECT_NE(env.runUntilRunning<MakeUpScene>(10.0), nullptr);
}

}  // namespace

/*
 * Drives the home screen with taps, the back key and advancing time, and checks the labels,
 * sounds, log lines and scene changes that follow. The first fixture starts a test either on a
 * fresh screen with the curtain still moving or on a second showing after the curtain has run. A
 * first tap on a bride greets her and a second tap on the same bride chooses her, so the order of
 * taps matters. The second fixture draws the first visit on three screen sizes and checks pixels
 * and the button's place.
 */
#include <gtest/gtest.h>

#include "Classes/GameData.h"
#include "Classes/LoadingScene.h"
#include "Classes/layer/Dialog.h"
#include "Classes/scene/HomeScene.h"
#include "engine/armature/Armature.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "kit/device/QVXMoreGameButton.h"
#include "tests/game/scene/SceneTestStage.h"

namespace {

using gametest::findChild;
using gametest::findWidget;

// About 1.667 s. Tests wait 0.1 s longer (1.767 s) to be past the opening, or 0.2 s less (1.467 s)
// to be still inside it.
constexpr double kCurtainSeconds = 100.0 / 60.0;                   // the curtain's one movement
const char* const kLabels[] = {"Isabel", "molly", "jade", "eva"};  // by model id - 1

// Points inside the touch rectangles of the 640 x 960 design.
constexpr eng::Vec2 kMollyOnly{550, 600};
// Jade's rectangle spans y 479 to 710 while Eva's ends at 480, so y 600 belongs to Jade alone.
constexpr eng::Vec2 kJadeOnly{130, 600};
// Isabel's rectangle spans x 384 to 514 and y 77 to 477, Molly's x 447 to 587 and y 328 to 690;
// (480, 400) lies in both.
constexpr eng::Vec2 kIsabelOverMolly{480, 400};
// The shared strip is one unit high: Eva's rectangle ends at 66 + 414 = 480 and Jade's begins at
// 479, hence the half unit.
constexpr eng::Vec2 kEvaOverJade{150, 479.5f};
// The highest edge is Jade's, at 479 + 231 = 710, so y 900 is above all four rectangles.
constexpr eng::Vec2 kNoBride{320, 900};
// The brides' touch rectangles of the design: Jade, Molly, Eva, Isabel.
constexpr eng::Rect kTouchRects[] = {
    {61, 479, 134, 231}, {447, 328, 140, 362}, {100, 66, 166, 414}, {384, 77, 130, 400}};

class HomeSceneTest : public ::testing::Test {
protected:
    // The home screen of a later visit: the curtain has been seen, the brides answer at once.
    HomeScene* showLaterVisit() {
        // The first showing has to run past the curtain before the second one is built. Afterwards
        // home points to the second screen, so pointers taken from the first must not be kept.
        showFirstVisit();
        env.stage().advance(kCurtainSeconds + 0.1);
        return showHome();
    }
    HomeScene* showFirstVisit() { return showHome(); }
    HomeScene* showHome() { return home = env.show<HomeScene>(HomeScene::scene()); }

    // The model ids whose labels are shown.
    std::vector<int> shownLabels() const {
        // Ids are collected in ascending order, so comparing with a one-element vector proves both
        // that this label shows and that the other three do not. A label whose widget is not found
        // counts as not shown.
        std::vector<int> shown;
        for (int id = 1; id <= 4; ++id) {
            auto* label = findWidget<eng::ui::ImageView>(home->getRootWidget(), kLabels[id - 1]);
            if (label && label->isVisible()) shown.push_back(id);
        }
        return shown;
    }
    // Looks the dialog up afresh on each call and gives nullptr when none is open, so tests can
    // ask again after one has closed.
    Dialog* dialog() const { return findChild<Dialog>(home); }

    gametest::SceneTestStage env;
    HomeScene* home = nullptr;
};

// The ids run 1, 4, 2, 3, so no bride is tapped twice in a row. A repeated tap would choose her
// and lock the screen for the remaining cases.
TEST_F(HomeSceneTest, HigherRowWinsWhereRectanglesOverlap) {
    const struct {
        eng::Vec2 point;
        int modelId;
    } cases[] = {{kIsabelOverMolly, 1}, {kEvaOverJade, 4}, {kMollyOnly, 2}, {kJadeOnly, 3}};
    showLaterVisit();
    for (const auto& c : cases) {
        // A new capture for each case keeps an earlier tap's model id from satisfying this one.
        eng::LogCapture log;
        env.stage().tap(c.point);
        EXPECT_TRUE(log.contains("model ID = " + std::to_string(c.modelId))) << c.point.x << "," << c.point.y;
        EXPECT_EQ(shownLabels(), std::vector<int>{c.modelId}) << c.point.x << "," << c.point.y;
    }
}

TEST_F(HomeSceneTest, TouchOutsideEveryRectangleOrEndingOutsideItsOwnChangesNothing) {
    showLaterVisit();
    eng::LogCapture log;
    env.stage().tap(kNoBride);
    env.stage().touchDown(kMollyOnly);
    env.stage().touchMove(kNoBride);
    env.stage().touchUp(kNoBride);
    env.stage().step();
    EXPECT_FALSE(log.contains("model ID"));
    EXPECT_TRUE(shownLabels().empty());
    // The same point now answers a complete tap, which shows that the silence above came from
    // where the touch ended and not from a locked screen.
    env.stage().tap(kMollyOnly);
    EXPECT_EQ(shownLabels(), std::vector<int>{2});
}

TEST_F(HomeSceneTest, FirstTapGreetsAndAnotherBrideTakesTheLabelAndTheVoice) {
    showLaterVisit();
    // Drops the sounds of the two showings, so the counts below belong to the taps alone.
    env.clearSounds();
    env.stage().tap(kMollyOnly);
    const int mollyVoice = env.lastEffectId("sound/model/home/home_molly.mp3");
    EXPECT_NE(mollyVoice, -1);
    env.stage().tap(kJadeOnly);
    EXPECT_TRUE(env.effectStopped(mollyVoice));
    EXPECT_EQ(env.effectsPlayed("sound/model/home/home_jade.mp3"), 1u);
    EXPECT_EQ(shownLabels(), std::vector<int>{3});
}

TEST_F(HomeSceneTest, GreetedBridePlaysHomeAndTheOthersStandBy) {
    showLaterVisit();
    env.stage().tap(kMollyOnly);
    env.stage().step();
    for (eng::Node* child : home->getContentLayer()->getChildren()) {
        auto* armature = dynamic_cast<eng::Armature*>(child);
        // The logo is an armature in the same layer but not a bride, so it is left out of the
        // movement check.
        if (!armature || armature->getArmatureData()->name == "TWNO_2207_LOGO") continue;
        const bool isMolly = armature->getArmatureData()->name == "Molly_ld";
        EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), isMolly ? "home" : "standby")
            << armature->getArmatureData()->name;
    }
}

TEST_F(HomeSceneTest, SecondTapChoosesTheBrideAndAsksForTheMapTwoSecondsLater) {
    showLaterVisit();
    // A non-zero value makes the 0 expected at the end a real reset. The scene id is read
    // beforehand because the choice must leave it as it was.
    SingleTon<GameData>::getInstance()->setShosesID(5);
    const int sceneId = SingleTon<GameData>::getInstance()->getSceneID();
    env.stage().tap(kMollyOnly);
    env.clearSounds();
    // Capturing starts after the greeting tap, so the model id found below can only come from the
    // second one.
    eng::LogCapture log;
    env.stage().tap(kMollyOnly);
    EXPECT_TRUE(log.contains("model ID = 2"));
    EXPECT_EQ(env.effectsPlayed("sound/ui/magic.mp3"), 1u);
    EXPECT_NE(findChild<eng::ParticleSystem>(home->getUILayer()), nullptr);

    // Locked from the choice on: other brides and the back key do not answer.
    log.clear();
    env.stage().tap(kJadeOnly);
    env.stage().pressBack();
    EXPECT_FALSE(log.contains("model ID"));
    EXPECT_EQ(dialog(), nullptr);

    // The two waits bracket the delay: after 1.9 s the home screen is still running, and 0.2 s
    // more, 2.1 s in all, brings the loading scene in.
    env.stage().advance(1.9);
    EXPECT_EQ(gametest::SceneTestStage::runningLayer<HomeScene>(), home);
    env.stage().advance(0.2);
    EXPECT_NE(dynamic_cast<LoadingScene*>(gametest::SceneTestStage::incomingScene()), nullptr);
    EXPECT_EQ(SingleTon<GameData>::getInstance()->getModelId(), 2);
    EXPECT_EQ(SingleTon<GameData>::getInstance()->getShosesID(), 0);
    EXPECT_EQ(SingleTon<GameData>::getInstance()->getSceneID(), sceneId);
}

TEST_F(HomeSceneTest, CurtainLocksTheBridesAndTheBackKeyOnTheFirstVisitOnly) {
    showFirstVisit();
    EXPECT_NE(findChild<eng::Armature>(home->getUILayer()), nullptr);
    EXPECT_EQ(env.effectsPlayed("sound/tools/magic_curtain.mp3"), 1u);
    EXPECT_EQ(env.musicPlayed("sound/bg/home&map.mp3"), 0u);
    // Stops 0.2 s short of the curtain's end, where a tap and the back key must both go
    // unanswered.
    env.stage().advance(kCurtainSeconds - 0.2);
    env.stage().tap(kMollyOnly);
    env.stage().pressBack();
    EXPECT_TRUE(shownLabels().empty());
    EXPECT_EQ(dialog(), nullptr);

    // 1.467 + 0.3 = 1.767 s, just past the end. The background music starts only now, and the next
    // tap on Molly counts as her first.
    env.stage().advance(0.3);
    EXPECT_EQ(env.musicPlayed("sound/bg/home&map.mp3"), 1u);
    EXPECT_EQ(env.effectsPlayed("sound/tools/home.mp3"), 1u);
    env.stage().tap(kMollyOnly);
    EXPECT_EQ(shownLabels(), std::vector<int>{2});

    env.clearSounds();
    // Shows the screen again without any wait: no curtain is found, its sound stays silent, and
    // Jade answers at once.
    showHome();
    EXPECT_EQ(findChild<eng::Armature>(home->getUILayer()), nullptr);
    EXPECT_EQ(env.effectsPlayed("sound/tools/magic_curtain.mp3"), 0u);
    env.stage().tap(kJadeOnly);
    EXPECT_EQ(shownLabels(), std::vector<int>{3});
}

TEST_F(HomeSceneTest, LogoSaysTheTitleOnceEveryFiveSecondsAfterItsEntrance) {
    showFirstVisit();
    env.stage().advance(kCurtainSeconds + 0.1);
    eng::Armature* logo = nullptr;
    for (eng::Node* child : home->getContentLayer()->getChildren()) {
        auto* armature = dynamic_cast<eng::Armature*>(child);
        if (armature && armature->getArmatureData()->name == "TWNO_2207_LOGO") logo = armature;
    }
    ASSERT_NE(logo, nullptr);
    // The point is taken while the logo is still entering and is reused for all later taps, so it
    // must also lie on the logo once it has settled.
    const eng::Rect box = logo->getBoundingBox();  // the content layer spans the screen from (0, 0)
    const eng::Vec2 logoPoint{box.getMidX(), box.getMidY()};
    env.stage().tap(logoPoint);  // still coming in
    EXPECT_EQ(env.effectsPlayed("sound/model/home/home_title.mp3"), 0u);
    env.stage().advance(1.0);
    env.stage().tap(logoPoint);
    // This tap falls inside the five seconds begun by the one before, so the count stays at 1
    // until the wait below has passed.
    env.stage().tap(logoPoint);
    EXPECT_EQ(env.effectsPlayed("sound/model/home/home_title.mp3"), 1u);
    env.stage().advance(5.0);
    env.stage().tap(logoPoint);
    EXPECT_EQ(env.effectsPlayed("sound/model/home/home_title.mp3"), 2u);
}

TEST_F(HomeSceneTest, BackKeyAsksToExitNoKeepsTheScreenYesEndsTheGame) {
    showLaterVisit();
    env.stage().pressBack();
    Dialog* question = dialog();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getFuncType(), EXIT_GAME);
    env.stage().advance(0.6);
    env.stage().tap(
        gametest::SceneTestStage::centreOf(findWidget<eng::ui::Button>(question, "pubic_btn_no")));
    env.stage().advance(0.6);
    EXPECT_EQ(dialog(), nullptr);
    // A label appearing here shows that answering no gave the touches back to the screen.
    env.stage().tap(kMollyOnly);
    EXPECT_EQ(shownLabels(), std::vector<int>{2});

    env.stage().pressBack();
    // The dialog is looked up again because the earlier pointer belongs to the one that has
    // closed.
    ASSERT_NE(dialog(), nullptr);
    env.stage().advance(0.6);
    env.stage().tap(
        gametest::SceneTestStage::centreOf(findWidget<eng::ui::Button>(dialog(), "pubic_btn_yes")));
    env.stage().advance(0.6);
    EXPECT_EQ(env.device().analytics->sessionEnds, 1);
    EXPECT_TRUE(eng::Director::getInstance().hasEnded());
}

TEST_F(HomeSceneTest, EnteringReportsTheScreenAndTheMoreGamesButtonOpensThePage) {
    showLaterVisit();
    EXPECT_EQ(env.device().analytics->screens.back(), "pelvane3.1_character");
    auto* button = findChild<QVXMoreGameButton>(home);
    ASSERT_NE(button, nullptr);
    // One tap must give exactly one request, checked before its fields are read so that index 0
    // exists.
    env.stage().tap(gametest::SceneTestStage::centreOf(button));
    ASSERT_EQ(env.device().moreGames->shown.size(), 1u);
    EXPECT_EQ(env.device().moreGames->shown[0].animationType, 2);
    EXPECT_FALSE(env.device().moreGames->shown[0].withParams);
}

TEST_F(HomeSceneTest, TheExitQuestionCoversTheMoreGamesButton) {
    showLaterVisit();
    auto* button = findChild<QVXMoreGameButton>(home);
    ASSERT_NE(button, nullptr);
    env.stage().pressBack();
    ASSERT_NE(dialog(), nullptr);
    // Both nodes are found under the home screen, so their local orders decide which is in front;
    // the tap below then checks that the dialog also keeps touches from the button.
    EXPECT_GT(dialog()->getLocalZOrder(), button->getLocalZOrder());
    env.stage().advance(0.6);
    env.stage().tap(gametest::SceneTestStage::centreOf(button));
    EXPECT_TRUE(env.device().moreGames->shown.empty());
}

TEST_F(HomeSceneTest, MissingLabelWidgetIsLoggedAndItsBrideStillAnswersBothTaps) {
    // The asset root has to change before the screen is built, since the label is looked up during
    // that build.
    eng::FileUtils::getInstance().setAssetRoot(std::string(LUMARELLE_TEST_DATA_DIR) +
                                               "/game/scene/no_molly_label");
    eng::FileUtils::getInstance().setSearchPaths(
        {LUMARELLE_PACK_DIR, std::string(LUMARELLE_PACK_DIR) + "/content"});
    eng::LogCapture log;
    showLaterVisit();
    EXPECT_TRUE(log.contains("no image widget named molly"));
    env.stage().tap(kMollyOnly);
    env.stage().tap(kMollyOnly);
    // The second tap chose Molly, and 2.1 s passes the two-second delay before the loading scene.
    env.stage().advance(2.1);
    EXPECT_EQ(SingleTon<GameData>::getInstance()->getModelId(), 2);
    EXPECT_NE(dynamic_cast<LoadingScene*>(gametest::SceneTestStage::incomingScene()), nullptr);
}

TEST_F(HomeSceneTest, BrokenCurtainFileLeavesTheFirstVisitUnlocked) {
    eng::FileUtils::getInstance().setAssetRoot(std::string(LUMARELLE_TEST_DATA_DIR) +
                                               "/game/scene/broken_curtain");
    eng::FileUtils::getInstance().setSearchPaths(
        {LUMARELLE_PACK_DIR, std::string(LUMARELLE_PACK_DIR) + "/content"});
    eng::LogCapture log;
    showFirstVisit();
    EXPECT_TRUE(log.contains("no curtain to open"));
    // No time has been advanced, so with no curtain to wait for the music starts at once and the
    // tap below is answered on the first visit.
    EXPECT_EQ(env.musicPlayed("sound/bg/home&map.mp3"), 1u);
    env.stage().tap(kMollyOnly);
    EXPECT_EQ(shownLabels(), std::vector<int>{2});
}

// The home screen's looks on the three screen shapes it is tried on.
class HomeSceneLooksTest : public ::testing::TestWithParam<eng::Size> {
protected:
    HomeSceneLooksTest() : env(GetParam()) {}

    // The first visit, drawn: the curtain is closed.
    void showFirstVisit() {
        // Rendering is switched on before the scene is shown because the tests using this fixture
        // compare drawn pixels.
        eng::Director::getInstance().setRenderEnabled(true);
        home = env.show<HomeScene>(HomeScene::scene());
        curtain = findChild<eng::Armature>(home->getUILayer());
    }

    gametest::SceneTestStage env;
    HomeScene* home = nullptr;
    eng::Armature* curtain = nullptr;
};

TEST_P(HomeSceneLooksTest, ClosedCurtainCoversEveryPixelAndTheOpenOneNone) {
    showFirstVisit();
    ASSERT_NE(curtain, nullptr);
    const gametest::PixelChange closed = gametest::SceneTestStage::pixelsChangedBy(curtain);
    // Equal numbers mean that each pixel of the screen looks different with the curtain than
    // without it, so no gap is left at any edge.
    EXPECT_EQ(closed.count(), closed.changed.size());
    env.stage().advance(kCurtainSeconds + 0.1);
    EXPECT_EQ(gametest::SceneTestStage::pixelsChangedBy(curtain).count(), 0u);
}

TEST_P(HomeSceneLooksTest, MoreGamesButtonAppearsWithTheOpenCurtainClearOfEveryBride) {
    showFirstVisit();
    auto* button = findChild<QVXMoreGameButton>(home);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(gametest::isShown(button));
    env.stage().advance(kCurtainSeconds + 0.1);
    EXPECT_TRUE(gametest::isShown(button));

    const eng::Rect square = button->getBoundingBox();
    const eng::Rect visible = CMVisibleRect::getVisibleRect();
    EXPECT_GE(square.getMinX(), visible.getMinX());
    EXPECT_LE(square.getMaxX(), visible.getMaxX());
    EXPECT_GE(square.getMinY(), visible.getMinY());
    EXPECT_LE(square.getMaxY(), visible.getMaxY());
    for (const eng::Rect& designRect : kTouchRects) {
        // The rectangles are given in 640 x 960 design units and must be converted to the current
        // screen before they are compared with the button's box.
        const eng::Rect bride = CMVisibleRect::getRectAdapted(designRect);
        EXPECT_FALSE(square.intersectsRect(bride)) << designRect.getMinX() << "," << designRect.getMinY();
    }
    env.stage().tap({square.getMidX(), square.getMidY()});
    EXPECT_EQ(env.device().moreGames->shown.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, HomeSceneLooksTest,
                         ::testing::Values(eng::Size{640, 960}, eng::Size{768, 1024}, eng::Size{540, 1170}),
                         [](const ::testing::TestParamInfo<eng::Size>& info) {
                             // Test names allow only letters, digits and underscores. The cast to
                             // int drops the decimal point, so 540 by 1170 becomes 540x1170.
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace

/*
 * Asks the router for the map and home scenes and checks the music, the stored scene id and which
 * scene finally runs. The router, the game data and the audio helper are singletons, while the
 * stage supplies frames, a clock and a record of the music played. Some effects are visible
 * straight after a request; others need frames to pass, because the change goes through a loading
 * scene.
 */
#include <gtest/gtest.h>

#include "Classes/GameController.h"
#include "Classes/GameData.h"
#include "Classes/LoadingScene.h"
#include "Classes/scene/HomeScene.h"
#include "Classes/scene/MapScene.h"
#include "kit/util/CMAudioUtil.h"
#include "tests/game/scene/SceneTestStage.h"

namespace {

class GameControllerTest : public ::testing::Test {
protected:
    GameController* router = SingleTon<GameController>::getInstance();
    GameData* record = SingleTon<GameData>::getInstance();
    gametest::SceneTestStage game;
    // Refers into game, which must therefore be declared first.
    eng::Stage& stage = game.stage();
};

TEST_F(GameControllerTest, TheMapsMusicStartsAgainWhenItIsTheFileThatPlayedBefore) {
    game.show<eng::Scene>(eng::Scene::create());
    CMAudioUtil::getInstance()->playBackGroundMusic(GameController::mapMusic());
    ASSERT_EQ(game.musicPlayed("sound/bg/home&map.mp3"), 1u);
    router->enterMapScene();
    ASSERT_NE(game.runUntilRunning<MapScene>(4), nullptr);
    // Two plays, one by the test and one by the map: the same file is started afresh instead of
    // being left running.
    EXPECT_EQ(game.musicPlayed("sound/bg/home&map.mp3"), 2u);
}

TEST_F(GameControllerTest, HomeSetsSceneZeroAndTheMapLeavesTheId) {
    // The spa id serves as a marker. No frame is stepped in this test, so the id is seen to change
    // with the request itself, not with the arrival of the scene.
    record->setSceneID(kSceneSpa);
    router->enterMapScene();
    EXPECT_EQ(record->getSceneID(), kSceneSpa);
    router->enterMainScene();
    EXPECT_EQ(record->getSceneID(), kSceneHome);
}

TEST_F(GameControllerTest, TheLaterOfTwoRequestsInOneFrameIsShown) {
    stage.setClock(2000, 0);
    game.show<eng::Scene>(eng::Scene::create());
    router->enterMapScene();
    router->enterMainScene();
    const double requested = stage.clock().seconds();
    ASSERT_NE(game.runUntilRunning<HomeScene>(8), nullptr);
    // The second loading scene never gets the layer whose closing would end the wait early, so the
    // five-second limit ends it; 4.9 leaves a small margin.
    EXPECT_GT(stage.clock().seconds() - requested, 4.9)
        << "the loading layer was held by the first loading scene";
    EXPECT_EQ(record->getSceneID(), kSceneHome);
}

TEST_F(GameControllerTest, EveryDestinationHasItsMusic) {
    EXPECT_STREQ(GameController::musicForScene(kSceneHome), "");
    EXPECT_STREQ(GameController::musicForScene(kSceneBath), "sound/bg/bath&spa.mp3");
    EXPECT_STREQ(GameController::musicForScene(kSceneSpa), "sound/bg/bath&spa.mp3");
    EXPECT_STREQ(GameController::musicForScene(kSceneMixDrink), "sound/bg/minigames.mp3");
    EXPECT_STREQ(GameController::musicForScene(kSceneMakeUp), "sound/bg/make&dress.mp3");
    EXPECT_STREQ(GameController::musicForScene(kSceneDress), "sound/bg/make&dress.mp3");
    EXPECT_STREQ(GameController::musicForScene(kSceneWeddingRoom), "sound/bg/minigames.mp3");
    EXPECT_STREQ(GameController::musicForScene(kScenePhoto), "sound/bg/photo.mp3");
    // An id without music gives an empty string, not null, which EXPECT_STREQ would tell apart.
    EXPECT_STREQ(GameController::musicForScene(8), "");
}

}  // namespace

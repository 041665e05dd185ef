/*
 * Plays the opening animation frame by frame on a simulated stage and checks that it hands over to
 * the home screen by itself. The tests read the sprite sheets through the texture rectangles of
 * the scene's children, and the handover through SceneController, which reports waiting once the
 * home screen has been asked for.
 */
#include <gtest/gtest.h>

#include <set>

#include "Classes/LoadingScene.h"
#include "Classes/SceneController.h"
#include "Classes/scene/HomeScene.h"
#include "Classes/scene/OpeningScene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/scene/SceneTestStage.h"

namespace {

class OpeningSceneTest : public ::testing::Test {
protected:
    gametest::SceneTestStage game;
    // Declared after game because it is initialised from it.
    eng::Stage& stage = game.stage();
};

// The opening's sprites in the order added: background, bear, eyes, left part, then the parts
// that follow.
eng::Sprite* animationSprite(OpeningScene* opening, size_t index) {
    return dynamic_cast<eng::Sprite*>(opening->getChildren().at(index));
}

TEST_F(OpeningSceneTest, TheLeftSheetShowsFifteenFramesInItsFirstSecondAndAFifth) {
    OpeningScene* opening = game.show<OpeningScene>(OpeningScene::scene());
    ASSERT_NE(opening, nullptr);
    ASSERT_EQ(opening->getChildrenCount(), 4u);
    eng::Sprite* left = animationSprite(opening, 3);
    std::set<std::pair<float, float>> shown;
    for (int frame = 0; frame < 72; ++frame) {
        // Read before the step, so the starting frame counts; repeats fall together in the set. 15
        // frames in 72 steps, 1.2 seconds, are 0.08 seconds each.
        const eng::Rect rect = left->getTextureRect();
        shown.insert({rect.origin.x, rect.origin.y});
        stage.step();
    }
    EXPECT_EQ(shown.size(), 15u);
    EXPECT_EQ(opening->getChildrenCount(), 5u) << "the first right part has started";
}

TEST_F(OpeningSceneTest, TheHomeScreenIsAskedForOnceAtTheEndOfTheLastSheet) {
    stage.setClock(1000, 0);
    game.show<OpeningScene>(OpeningScene::scene());
    const double start = stage.clock().seconds();
    double requestedAt = -1;
    while (stage.clock().seconds() < start + 6) {
        stage.step();
        // Keeps the first sighting only, while the loop runs on to six seconds.
        if (requestedAt < 0 && SceneController::getInstance()->isWaiting())
            requestedAt = stage.clock().seconds();
    }
    ASSERT_GT(requestedAt, 0);
    EXPECT_NEAR(requestedAt - start, 3.84, 0.1);
    ASSERT_NE(game.runUntilRunning<HomeScene>(4), nullptr);
    stage.advance(10);
    EXPECT_FALSE(SceneController::getInstance()->isWaiting()) << "no second request";
    EXPECT_NE(gametest::SceneTestStage::runningLayer<HomeScene>(), nullptr);
}

TEST_F(OpeningSceneTest, TouchesAndTheBackKeyChangeNothing) {
    OpeningScene* opening = game.show<OpeningScene>(OpeningScene::scene());
    stage.tap({320, 480});
    stage.pressBack();
    stage.drag({100, 100}, {500, 800}, 10);
    stage.step();
    EXPECT_EQ(gametest::SceneTestStage::runningLayer<OpeningScene>(), opening);
    // So early in the animation, a waiting controller could only come from the input.
    EXPECT_FALSE(SceneController::getInstance()->isWaiting());
}

}  // namespace

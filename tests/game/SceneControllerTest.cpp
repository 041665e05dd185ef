#include <gtest/gtest.h>

#include "Classes/LoadingScene.h"
#include "Classes/SceneController.h"
#include "Classes/layer/AdsLayer.h"
#include "engine/base/Log.h"
#include "engine/platform/Stage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "kit/layers/LoadingLayerBase.h"

namespace {

// A scene change through the loading scene with the one loading layer, timed on the manual clock.
class SceneControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        controller->reset();
        LoadingLayerBase::setHooks({[this] { controller->enterLoading(); },
                                    [this](bool closed) { controller->setAdClose(closed); },
                                    [this] { controller->exitLoading(); }});
        AdsLayer::create();
        director.runWithScene(eng::Scene::create());
        stage.step();
    }
    void TearDown() override { controller->reset(); }

    // Requests a switch to a fresh scene through a loading scene; returns the request time.
    double requestSwitch() {
        controller->setNextScene([this]() -> eng::Scene* {
            builtAt.push_back(stage.clock().seconds());
            return eng::TransitionFade::create(0.5f, eng::Scene::create(), eng::Color3B::WHITE);
        });
        controller->replaceLoaing(LoadingLayerBase::s_pAdInstance);
        return stage.clock().seconds();
    }

    // Steps until the next scene has been built, or the limit passes.
    void runUntilBuilt(size_t count, double limitSeconds = 8) {
        const double end = stage.clock().seconds() + limitSeconds;
        while (builtAt.size() < count && stage.clock().seconds() < end) stage.step();
    }

    eng::Stage stage;
    eng::Director& director = eng::Director::getInstance();
    SceneController* controller = SceneController::getInstance();
    std::vector<double> builtAt;
};

TEST_F(SceneControllerTest, WholeSecondsDecideHowLongTheLoadingLasts) {
    const struct {
        int64_t microseconds;
        double expectedWait;
    } cases[] = {{900000, 1.25}, {0, 2.0}, {500000, 1.5}};
    for (const auto& c : cases) {
        builtAt.clear();
        stage.setClock(100, c.microseconds);
        const double requested = requestSwitch();
        runUntilBuilt(1);
        ASSERT_EQ(builtAt.size(), 1u) << "request at ." << c.microseconds;
        EXPECT_NEAR(builtAt[0] - requested, c.expectedWait, 0.02) << "request at ." << c.microseconds;
        EXPECT_FALSE(controller->isWaiting());
        stage.advance(1.0);  // the fade out of the loading scene
    }
}

TEST_F(SceneControllerTest, LoadingLayerClosesTheLoadingWhenItsFadeEnds) {
    stage.setClock(200, 0);
    requestSwitch();
    EXPECT_FALSE(controller->isAdClosed());
    stage.advance(0.55);
    EXPECT_TRUE(controller->isAdClosed());
    EXPECT_TRUE(controller->isInloading());
    EXPECT_EQ(LoadingLayerBase::s_pAdInstance->getScene(), director.getRunningScene());
    runUntilBuilt(1);
    EXPECT_FALSE(controller->isInloading());
}

TEST_F(SceneControllerTest, SecondRequestInOneFrameWinsAndWaitsFiveSeconds) {
    stage.setClock(300, 0);
    std::vector<int> built;
    controller->setNextScene([&built]() -> eng::Scene* {
        built.push_back(1);
        return eng::Scene::create();
    });
    controller->replaceLoaing(LoadingLayerBase::s_pAdInstance);
    controller->setNextScene([&built]() -> eng::Scene* {
        built.push_back(2);
        return eng::Scene::create();
    });
    controller->replaceLoaing(LoadingLayerBase::s_pAdInstance);
    const double requested = stage.clock().seconds();

    stage.advance(1.0);
    auto* loading = dynamic_cast<LoadingScene*>(director.getRunningScene());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(LoadingLayerBase::s_pAdInstance->getParent(), nullptr)
        << "the later loading scene shows nothing";
    EXPECT_FALSE(controller->isAdClosed());

    while (built.empty() && stage.clock().seconds() < requested + 8) stage.step();
    ASSERT_EQ(built, std::vector<int>{2});
    EXPECT_NEAR(stage.clock().seconds() - requested, 5.0, 0.02);
}

TEST_F(SceneControllerTest, BackgroundForMoreThanTwoSecondsMovesOnAtTheFirstPollAfter) {
    stage.setClock(400, 0);
    requestSwitch();
    stage.advance(0.6);
    director.stopAnimation();
    stage.clock().advance(3.0);
    director.startAnimation();
    stage.step(15);
    EXPECT_EQ(builtAt.size(), 1u);
}

TEST_F(SceneControllerTest, PushIsRefusedWhileALoadingSceneRuns) {
    stage.setClock(500, 0);
    requestSwitch();
    stage.advance(1.0);
    ASSERT_NE(dynamic_cast<LoadingScene*>(director.getRunningScene()), nullptr);
    const bool closedBefore = controller->isAdClosed();
    controller->pushScene(eng::Scene::create());
    stage.step();
    EXPECT_NE(dynamic_cast<LoadingScene*>(director.getRunningScene()), nullptr);
    EXPECT_EQ(director.getSceneStackSize(), 1u);
    EXPECT_EQ(controller->isAdClosed(), closedBefore);
}

TEST_F(SceneControllerTest, AnEmptyNextSceneFunctionPopsTheLoadingScene) {
    stage.setClock(600, 0);
    controller->pushLoaing(LoadingLayerBase::s_pAdInstance);
    stage.advance(3.0);
    EXPECT_EQ(director.getSceneStackSize(), 1u);
    EXPECT_EQ(dynamic_cast<LoadingScene*>(director.getRunningScene()), nullptr);
}

TEST_F(SceneControllerTest, ANonLoadingSceneAtTheEndIsLoggedAndPopped) {
    eng::LogCapture log;
    stage.setClock(700, 0);
    director.pushScene(eng::Scene::create());
    stage.step();
    // Without a loading layer arriving, only the five-second rule ends the wait.
    controller->replaceScene(eng::Scene::create());
    stage.advance(4.5);
    EXPECT_FALSE(log.contains("当前场景不是LoadingScene类"));
    stage.advance(1.0);
    EXPECT_TRUE(log.contains("当前场景不是LoadingScene类,直接调用popScene弹出"));
    stage.step();
    EXPECT_EQ(director.getSceneStackSize(), 1u);
}

}  // namespace

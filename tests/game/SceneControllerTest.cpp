/*
 * Runs scene changes through the loading scene on a manual clock and measures when the next scene
 * is built. A request stores a function for the next scene and shows a loading scene; the
 * controller then polls every 0.25 s until the minimum time has passed, the loading layer has
 * closed, the pictures are loaded and no transition is running, with a five-second rule for a
 * layer that never closes. Only then does it call the function, or pop if there is none.
 * Controller and loading layer are shared, so the fixture resets and rewires them for each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Classes/LoadingScene.h"
#include "Classes/SceneController.h"
#include "Classes/layer/AdsLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/Stage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "kit/layers/LoadingLayerBase.h"
#include "kit/util/CMAudioUtil.h"
#include "tests/support/kit/TempStorage.h"

namespace {

// A scene change through the loading scene with the one loading layer, timed on the manual clock.
class SceneControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        controller->reset();
        // The hooks are the layer's way back to the controller: it reports entering, closing and
        // leaving through them. They capture this fixture, so each test has to install its own.
        LoadingLayerBase::setHooks({[this] { controller->enterLoading(); },
                                    [this](bool closed) { controller->setAdClose(closed); },
                                    [this] { controller->exitLoading(); }});
        // The result is not kept because the tests reach the layer through
        // LoadingLayerBase::s_pAdInstance.
        AdsLayer::create();
        director.runWithScene(eng::Scene::create());
        stage.step();
    }
    void TearDown() override { controller->reset(); }

    // Requests a switch to a fresh scene through a loading scene; returns the request time.
    double requestSwitch() {
        // The function runs when the wait is over, not now, so the time it records marks the end
        // of the loading.
        controller->setNextScene([this]() -> eng::Scene* {
            builtAt.push_back(stage.clock().seconds());
            return eng::TransitionFade::create(0.5f, eng::Scene::create(), eng::Color3B::WHITE);
        });
        controller->replaceLoaing(LoadingLayerBase::s_pAdInstance);
        return stage.clock().seconds();
    }

    // Steps until the next scene has been built, or the limit passes.
    void runUntilBuilt(size_t count, double limitSeconds = 8) {
        // count is the total that builtAt must reach, not a number of further scenes. At the limit
        // the loop simply ends, so callers assert the size afterwards.
        const double end = stage.clock().seconds() + limitSeconds;
        while (builtAt.size() < count && stage.clock().seconds() < end) stage.step();
    }

    eng::Stage stage;
    eng::Director& director = eng::Director::getInstance();
    SceneController* controller = SceneController::getInstance();
    std::vector<double> builtAt;
};

TEST_F(SceneControllerTest, WholeSecondsDecideHowLongTheLoadingLasts) {
    // The minimum ends two whole seconds after the second in which the request fell, and polls
    // count from the request. From 100.9 it ends at 102.0, 1.1 s later, so the poll at 1.25 s sees
    // it; from 100.0 the poll at 2.0 s does, and from 100.5 the one at 1.5 s.
    const struct {
        int64_t microseconds;
        double expectedWait;
    } cases[] = {{900000, 1.25}, {0, 2.0}, {500000, 1.5}};
    for (const auto& c : cases) {
        // Otherwise runUntilBuilt(1) would return at once with the previous case's entry.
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
    // Just past the half-second fade: the layer has closed, but the two-second minimum keeps the
    // loading going.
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
    // Replaces the first function before any frame has run, so the first is never called.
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
    // The layer went to the first loading scene, which was itself replaced, so it never reports
    // closing and the five-second rule has to end the wait.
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
    // Moves the clock without running frames, as happens in the background; stage.advance would
    // have let the controller poll.
    stage.clock().advance(3.0);
    director.startAnimation();
    // At 60 frames a second, 15 frames make 0.25 s, room for one poll.
    stage.step(15);
    EXPECT_EQ(builtAt.size(), 1u);
}

TEST_F(SceneControllerTest, PushIsRefusedWhileALoadingSceneRuns) {
    stage.setClock(500, 0);
    requestSwitch();
    stage.advance(1.0);
    ASSERT_NE(dynamic_cast<LoadingScene*>(director.getRunningScene()), nullptr);
    // A refused push must also leave the state of the current wait untouched.
    const bool closedBefore = controller->isAdClosed();
    controller->pushScene(eng::Scene::create());
    stage.step();
    EXPECT_NE(dynamic_cast<LoadingScene*>(director.getRunningScene()), nullptr);
    EXPECT_EQ(director.getSceneStackSize(), 1u);
    EXPECT_EQ(controller->isAdClosed(), closedBefore);
}

TEST_F(SceneControllerTest, AnEmptyNextSceneFunctionPopsTheLoadingScene) {
    stage.setClock(600, 0);
    // No next scene was set since the reset, so the function is empty. The loading scene lies on
    // top of the first scene, and popping it brings the stack back to one.
    controller->pushLoaing(LoadingLayerBase::s_pAdInstance);
    stage.advance(3.0);
    EXPECT_EQ(director.getSceneStackSize(), 1u);
    EXPECT_EQ(dynamic_cast<LoadingScene*>(director.getRunningScene()), nullptr);
}

TEST_F(SceneControllerTest, ANonLoadingSceneAtTheEndIsLoggedAndPopped) {
    eng::LogCapture log;
    stage.setClock(700, 0);
    // Gives the stack a second entry, so that the pop at the end has a scene to return to.
    director.pushScene(eng::Scene::create());
    stage.step();
    // Without a loading layer arriving, only the five-second rule ends the wait.
    controller->replaceScene(eng::Scene::create());
    stage.advance(4.5);
    EXPECT_FALSE(log.contains("当前场景不是LoadingScene类"));
    stage.advance(1.0);
    // The message says that the current scene is not a LoadingScene and is popped directly with
    // popScene.
    EXPECT_TRUE(log.contains("当前场景不是LoadingScene类,直接调用popScene弹出"));
    stage.step();
    EXPECT_EQ(director.getSceneStackSize(), 1u);
}

// A loading scene whose picture loads are held back until the test hands them on one by one.
class HeldLoadingScene : public LoadingScene {
public:
    static HeldLoadingScene* create() {
        // The scene is handed to the autorelease pool, so a caller that needs it beyond the next
        // frame must hold a reference.
        auto* scene = new HeldLoadingScene();
        scene->init();
        scene->autorelease();
        return scene;
    }
    // Without the call to the base version the controller does not learn that the picture has
    // arrived.
    void loadCallback(eng::Texture* texture) override { held.push_back(texture); }
    void deliverOne() {
        // Names the base version explicitly; a plain call would land in the override and queue the
        // texture again. held must not be empty.
        LoadingScene::loadCallback(held.front());
        held.erase(held.begin());
    }
    std::vector<eng::Texture*> held;
};

TEST_F(SceneControllerTest, TheLoadingWaitsForEveryPictureItAskedFor) {
    stage.setClock(800, 0);
    controller->setNextScene([this]() -> eng::Scene* {
        builtAt.push_back(stage.clock().seconds());
        return eng::Scene::create();
    });
    eng::RefPtr<HeldLoadingScene> loading = HeldLoadingScene::create();
    EXPECT_TRUE(controller->isLoadComplete());  // a new loading scene counts as loaded
    // The layer is added so that its closing is not what holds up the end, leaving the pictures as
    // the sole cause.
    loading->addLoadingLayer(LoadingLayerBase::s_pAdInstance);
    controller->replaceScene(eng::TransitionFade::create(0.5f, loading.get(), eng::Color3B::WHITE));
    const double requested = stage.clock().seconds();
    loading->loadRes("content/loading/loading_transition.jpg");
    // The same path again counts as a second picture with its own callback.
    loading->loadRes("content/loading/loading_transition.jpg");
    EXPECT_FALSE(controller->isLoadComplete());

    stage.advance(3.0);
    ASSERT_EQ(loading->held.size(), 2u);
    EXPECT_TRUE(controller->isMinTimeReached());
    EXPECT_TRUE(builtAt.empty());
    loading->deliverOne();
    EXPECT_FALSE(controller->isLoadComplete());
    stage.advance(0.5);
    EXPECT_TRUE(builtAt.empty());
    loading->deliverOne();
    EXPECT_TRUE(controller->isLoadComplete());
    // By now 3.5 s have passed, so the next poll is at 3.75 s; a limit of 0.3 s allows for that
    // one poll.
    runUntilBuilt(1, 0.3);
    ASSERT_EQ(builtAt.size(), 1u);
    EXPECT_NEAR(builtAt[0] - requested, 3.75, 0.02);  // the first poll after the last picture
}

TEST_F(SceneControllerTest, ARunningTransitionDelaysTheEndByWholePolls) {
    stage.setClock(900, 0);
    const double requested = requestSwitch();
    stage.advance(1.8);
    ASSERT_TRUE(controller->isAdClosed());
    // A one-second transition starting in the next frame covers the polls at 2.0, 2.25, 2.5 and
    // 2.75 s after the request.
    director.replaceScene(eng::TransitionFade::create(1.0f, LoadingScene::create(), eng::Color3B::WHITE));
    stage.advance(1.0);
    EXPECT_TRUE(builtAt.empty());
    EXPECT_TRUE(controller->isWaiting());
    runUntilBuilt(1, 0.5);
    ASSERT_EQ(builtAt.size(), 1u);
    EXPECT_NEAR(builtAt[0] - requested, 3.0, 0.02);
}

TEST_F(SceneControllerTest, APushDuringATransitionChangesNothingNotEvenTheClock) {
    stage.setClock(1000, 900000);  // the minimum is reached at 1002.0 s, 1.1 s after the request
    const double requested = requestSwitch();
    stage.advance(0.2);
    ASSERT_NE(dynamic_cast<eng::TransitionScene*>(director.getRunningScene()), nullptr);
    // The clock has entered a new second, which makes a restarted wait visible: counted from 1001
    // the minimum would end at 1003.0, and the scene would be built at 2.25 s instead of 1.25 s.
    ASSERT_GE(stage.clock().now().seconds, 1001);
    controller->pushScene(eng::Scene::create());
    stage.step();
    EXPECT_EQ(director.getSceneStackSize(), 1u);
    EXPECT_FALSE(controller->isMinTimeReached());
    runUntilBuilt(1);
    ASSERT_EQ(builtAt.size(), 1u);
    EXPECT_NEAR(builtAt[0] - requested, 1.25, 0.02);
}

// The loading layer pauses the music while it is shown and resumes it when it leaves.
class LoadingMusicTest : public SceneControllerTest {
protected:
    void SetUp() override {
        auto backend = std::make_unique<eng::SilentAudioBackend>();
        // Ownership moves to the audio engine on the next line, so the raw pointer for reading the
        // calls is taken first. It is valid until TearDown replaces the backend.
        audio = backend.get();
        eng::AudioEngine::getInstance().setBackend(std::move(backend));
        CMAudioUtil::getInstance()->setBackGroundMusicPath("");
        SceneControllerTest::SetUp();
    }
    void TearDown() override {
        SceneControllerTest::TearDown();
        // The director goes first, so that layers leaving with their scenes still find the backend
        // in place.
        eng::Director::getInstance().reset();
        eng::AudioEngine::getInstance().setBackend(nullptr);
    }
    size_t count(eng::AudioOp op) const {
        size_t n = 0;
        for (const auto& call : audio->calls()) n += call.op == op ? 1 : 0;
        return n;
    }

    kittest::TempStorage storage;
    eng::SilentAudioBackend* audio = nullptr;
};

TEST_F(LoadingMusicTest, TheMusicPausesWhileTheLoadingLayerIsShown) {
    stage.setClock(1100, 0);
    CMAudioUtil::getInstance()->playBackGroundMusic("sound/home.mp3");
    requestSwitch();
    // The request alone does not pause anything; the layer does so on entering, one frame later.
    EXPECT_EQ(count(eng::AudioOp::PAUSE_MUSIC), 0u);
    stage.step();  // the fade starts: the loading layer enters
    EXPECT_EQ(count(eng::AudioOp::PAUSE_MUSIC), 1u);
    EXPECT_EQ(CMAudioUtil::getInstance()->getBackGroundMusicPath(), "");

    runUntilBuilt(1);
    ASSERT_EQ(builtAt.size(), 1u);
    // The next scene is built, but the loading scene stays on show as the outgoing half of a 0.5 s
    // fade. Its layer leaves when that ends, hence no resume at 0.45 s and one at 0.55 s.
    EXPECT_EQ(count(eng::AudioOp::RESUME_MUSIC), 0u);
    stage.advance(0.45);  // the fade out of the loading scene is still running
    EXPECT_EQ(count(eng::AudioOp::RESUME_MUSIC), 0u);
    stage.advance(0.1);
    EXPECT_EQ(count(eng::AudioOp::RESUME_MUSIC), 1u);
    EXPECT_EQ(count(eng::AudioOp::PAUSE_MUSIC), 1u);
    EXPECT_EQ(LoadingLayerBase::s_pAdInstance->getParent(), nullptr);
}

}  // namespace

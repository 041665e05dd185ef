#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Stage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

namespace eng {
namespace {

std::vector<std::string> journal;

// Records its lifecycle hooks in the journal under its name.
class RecordingScene : public Scene {
public:
    static RecordingScene* create(const std::string& name) {
        auto* scene = new RecordingScene();
        scene->init();
        scene->setName(name);
        scene->autorelease();
        return scene;
    }
    ~RecordingScene() override { journal.push_back(name_ + ".destroyed"); }
    void onEnter() override {
        Scene::onEnter();
        journal.push_back(name_ + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        journal.push_back(name_ + ".entered");
    }
    void onExit() override {
        journal.push_back(name_ + ".exit");
        Scene::onExit();
    }
    void cleanup() override {
        journal.push_back(name_ + ".cleanup");
        Scene::cleanup();
    }
};

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Stage stage;
    Director& director = Director::getInstance();
};

TEST_F(DirectorTest, ReplaceTakesEffectAtTheStartOfTheNextFrame) {
    director.runWithScene(RecordingScene::create("a"));
    EXPECT_EQ(director.getRunningScene(), nullptr);
    stage.step();
    ASSERT_NE(director.getRunningScene(), nullptr);
    EXPECT_EQ(director.getRunningScene()->getName(), "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.enter", "a.entered"}));

    journal.clear();
    director.replaceScene(RecordingScene::create("b"));
    EXPECT_EQ(director.getRunningScene()->getName(), "a");
    stage.step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.exit", "a.cleanup", "a.destroyed", "b.enter", "b.entered"}));
}

TEST_F(DirectorTest, FadeRunsHooksInOrderAndBlocksTouches) {
    director.runWithScene(RecordingScene::create("a"));
    stage.step();
    journal.clear();

    director.replaceScene(TransitionFade::create(0.5f, RecordingScene::create("b"), Color3B::WHITE));
    stage.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"b.enter"}));
    EXPECT_TRUE(director.isInTransition());
    EXPECT_TRUE(director.getEventDispatcher().isTouchBlocked());

    stage.advance(0.5);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"b.enter", "a.exit", "a.cleanup", "a.destroyed", "b.entered"}));
    EXPECT_FALSE(director.isInTransition());
    EXPECT_FALSE(director.getEventDispatcher().isTouchBlocked());
    EXPECT_EQ(director.getRunningScene()->getName(), "b");
}

TEST_F(DirectorTest, FadeCoverPeaksAtHalfTime) {
    director.runWithScene(RecordingScene::create("a"));
    stage.step();
    auto* fade = TransitionFade::create(1.0f, RecordingScene::create("b"));
    fade->retain();
    director.replaceScene(fade);
    stage.step();  // the transition starts and takes its first step in this frame
    stage.step(29);
    EXPECT_EQ(fade->getCoverOpacity(), 255);
    stage.step(15);
    EXPECT_NEAR(fade->getCoverOpacity(), 127, 6);
    fade->release();
}

TEST_F(DirectorTest, PushAndPopReEnterTheCoveredScene) {
    director.runWithScene(RecordingScene::create("a"));
    stage.step();
    journal.clear();

    director.pushScene(RecordingScene::create("b"));
    stage.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.exit", "b.enter", "b.entered"}));
    EXPECT_EQ(director.getSceneStackSize(), 2u);

    journal.clear();
    director.popScene();
    stage.step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"b.exit", "b.cleanup", "b.destroyed", "a.enter", "a.entered"}));
    EXPECT_EQ(director.getSceneStackSize(), 1u);
}

TEST_F(DirectorTest, TwoReplacementsInOneFrameLetTheLaterWin) {
    director.runWithScene(RecordingScene::create("a"));
    stage.step();
    journal.clear();
    director.replaceScene(RecordingScene::create("b"));
    director.replaceScene(RecordingScene::create("c"));
    stage.step();
    EXPECT_EQ(director.getRunningScene()->getName(), "c");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.enter"), 0);
}

TEST_F(DirectorTest, PopOfTheLastSceneIsIgnored) {
    director.runWithScene(RecordingScene::create("a"));
    stage.step();
    director.popScene();
    stage.step();
    ASSERT_NE(director.getRunningScene(), nullptr);
    EXPECT_EQ(director.getRunningScene()->getName(), "a");
}

TEST_F(DirectorTest, StoppedAnimationFreezesTheFrame) {
    director.runWithScene(RecordingScene::create("a"));
    stage.step();
    int ticks = 0;
    director.getRunningScene()->schedule([&ticks](float) { ++ticks; }, "tick");
    director.stopAnimation();
    stage.step(10);
    EXPECT_EQ(ticks, 0);
    director.startAnimation();
    stage.step(2);
    EXPECT_EQ(ticks, 2);
}

TEST_F(DirectorTest, EndLeavesEveryScene) {
    director.runWithScene(RecordingScene::create("a"));
    stage.step();
    journal.clear();
    director.end();
    stage.step();
    EXPECT_TRUE(director.hasEnded());
    EXPECT_EQ(journal, (std::vector<std::string>{"a.exit", "a.cleanup", "a.destroyed"}));
}

}  // namespace
}  // namespace eng

/*
 * Checks when timers fire, by stepping the stage a known number of frames and counting callback
 * runs. Timers belong to a node, and they advance only while that node is in the running scene and
 * not paused. The expected counts rest on fixed steps of 1/60 second, so they do not depend on
 * real time.
 */
#include <gtest/gtest.h>

#include "engine/platform/Stage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

class SchedulerTest : public ::testing::Test {
protected:
    SchedulerTest() {
        scene = Scene::create();
        director.runWithScene(scene);
        // One frame is run first, so the scene is already running when a test adds its timers.
        stage.step();
    }
    Stage stage;
    Director& director = Director::getInstance();
    Scene* scene = nullptr;
};

TEST_F(SchedulerTest, RepeatOneRunsTwice) {
    int runs = 0;
    // The repeat count gives the runs after the first, so 1 means two runs, after which the timer
    // is gone.
    scene->schedule([&runs](float) { ++runs; }, 0.1f, 1, 0, "twice");
    stage.advance(1.0);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(scene->isScheduled("twice"));
}

TEST_F(SchedulerTest, ReschedulingAKeyKeepsOneTimer) {
    int runs = 0;
    const size_t before = director.getScheduler().timerCount();
    scene->schedule([&runs](float) { ++runs; }, 0.25f, "poll");
    scene->schedule([&runs](float) { runs += 10; }, 0.25f, "poll");
    EXPECT_EQ(director.getScheduler().timerCount(), before + 1);
    stage.advance(0.25);
    // The second callback replaces the first: if both ran the sum would be 11, and if the old one
    // stayed it would be 1.
    EXPECT_EQ(runs, 10);
}

TEST_F(SchedulerTest, QuarterSecondPollRunsEveryFifteenFrames) {
    int runs = 0;
    scene->schedule([&runs](float) { ++runs; }, 0.25f, "poll");
    stage.step(14);
    EXPECT_EQ(runs, 0);
    stage.step(1);
    EXPECT_EQ(runs, 1);
    stage.step(15);
    EXPECT_EQ(runs, 2);
}

TEST_F(SchedulerTest, ScheduleOnceRunsAfterItsDelay) {
    std::vector<unsigned> frames;
    scene->scheduleOnce([&](float) { frames.push_back(stage.framesRun()); }, 0.5f, "once");
    const unsigned start = stage.framesRun();
    stage.advance(2.0);
    ASSERT_EQ(frames.size(), 1u);
    // Inside the callback the counter does not yet include the current frame, hence the + 1. At 60
    // frames a second, 0.5 seconds is 30 frames.
    EXPECT_EQ(frames[0] - start + 1, 30u);  // the 30th frame after scheduling
}

TEST_F(SchedulerTest, TimersOfANodeOffStageWaitForItToEnter) {
    RefPtr<Node> node = Node::create();  // kept past the frame's autorelease drain
    int runs = 0;
    node->schedule([&runs](float) { ++runs; }, "tick");
    stage.step(5);
    EXPECT_EQ(runs, 0);
    scene->addChild(node);
    stage.step(3);
    EXPECT_EQ(runs, 3);
    node->removeFromParent();
    stage.step(3);
    EXPECT_EQ(runs, 3);
}

TEST_F(SchedulerTest, ACallbackCanUnscheduleItselfAndDestroyItsTarget) {
    Node* node = Node::create();
    scene->addChild(node);
    int runs = 0;
    node->schedule(
        [&runs, node](float) {
            ++runs;
            // The scene holds the node's lasting reference, so this may destroy the node and the
            // timer that is being run. The callback must not use the node afterwards.
            node->removeFromParent();
        },
        "self");
    stage.step(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, PausedTargetDoesNotAdvance) {
    int runs = 0;
    scene->schedule([&runs](float) { ++runs; }, "tick");
    stage.step();
    scene->pause();
    stage.step(5);
    EXPECT_EQ(runs, 1);
    scene->resume();
    stage.step(2);
    EXPECT_EQ(runs, 3);
}

}  // namespace
}  // namespace eng

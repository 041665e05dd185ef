/*
 * Checks how sequences, spawns and repeats share out time among their members, and how they
 * reverse, clone and treat null members. Each test builds a composite, runs it on the fixture's
 * node and steps a counted number of frames: one for progress 0, then 60 to the second. Callbacks
 * leave their trace in a journal of names and frame numbers or in a plain counter, while position
 * and rotation show how far the timed members have come.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "tests/engine/action/ActionFixture.h"

namespace eng {
namespace {

class CompositeActionTest : public ActionFixture {
protected:
    // A call that notes the frame it ran in, counted from the runAction.
    CallFunc* note(const std::string& name) {
        // The name is captured by value because the callback runs long after note() has returned;
        // the frame number is read when the callback runs.
        return CallFunc::create([this, name] { journal.push_back(name + "@" + std::to_string(frame())); });
    }
    CallFunc* count() {
        return CallFunc::create([this] { ++calls; });
    }
    // The frame now being run; the stage counts it once it is over.
    int frame() const { return static_cast<int>(stage.framesRun() - startFrame) + 1; }
    // Call this before the first step of the test. The fixture has already run a step of its own,
    // which must not count.
    void markStart() { startFrame = stage.framesRun(); }

    std::vector<std::string> journal;
    unsigned startFrame = 0;
    int calls = 0;
};

TEST_F(CompositeActionTest, SequenceRunsInstantMembersAtTheirMoment) {
    markStart();
    // The whole lasts 1 s. The delay ends 30 frames after frame 1, so b falls on frame 31; the
    // move ends on frame 61, where c, the hiding and d all run in that order.
    node->runAction(Sequence::create(note("a"), DelayTime::create(0.5f), note("b"),
                                     MoveBy::create(0.5f, {60, 0}), note("c"), Hide::create(), note("d")));
    // The first step is frame 1 and applies progress 0.
    stage.step(1 + kFramesPerSecond / 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a@1", "b@31"}));
    stage.step(kFramesPerSecond / 4);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_TRUE(node->isVisible());
    stage.step(kFramesPerSecond / 4);
    EXPECT_EQ(journal, (std::vector<std::string>{"a@1", "b@31", "c@61", "d@61"}));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, SequenceMembersStartWhereThePreviousOneLeftOff) {
    // Place takes no time and acts in the step that ends the MoveBy: the node reaches (50, 20),
    // jumps to (5, 5), and the last MoveTo must start from there. The duration is 3 * 0.25 = 0.75
    // s.
    std::vector<FiniteTimeAction*> steps = {MoveTo::create(0.25f, {50, 0}), MoveBy::create(0.25f, {0, 20}),
                                            Place::create({5, 5}), MoveTo::create(0.25f, {0, 0})};
    auto* sequence = Sequence::create(steps);
    EXPECT_FLOAT_EQ(sequence->getDuration(), 0.75f);
    node->runAction(sequence);
    stage.step(1 + kFramesPerSecond / 4);
    EXPECT_EQ(node->getPosition(), Vec2(50, 0));
    stage.step(kFramesPerSecond / 4);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 5, 1e-3);
    stage.step(kFramesPerSecond / 4);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
}

TEST_F(CompositeActionTest, SpawnLastsItsLongestMember) {
    auto* spawn = Spawn::create(MoveBy::create(0.5f, {100, 0}), RotateBy::create(1, 90), count());
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1);
    node->runAction(spawn);
    stage.step();
    EXPECT_EQ(calls, 1);
    // At 0.5 s the move is complete and the turn is half done, 45 of 90; the spawn stays alive for
    // its longest member.
    stage.step(kFramesPerSecond / 2);
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_NEAR(node->getRotation(), 45, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    stage.step(kFramesPerSecond / 2);
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(calls, 1);
}

TEST_F(CompositeActionTest, RepeatRunsItsMemberTheGivenNumberOfTimes) {
    auto* repeat = Repeat::create(Sequence::create(DelayTime::create(0.1f), count()), 3);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 0.3f);
    node->runAction(repeat);
    // Runs beside the first repeat. After 0.5 s two of its four rounds are done, 2 * 10 = 20,
    // while the other has finished its three rounds at 0.3 s.
    node->runAction(Repeat::create(MoveBy::create(0.25f, {10, 0}), 4));
    stage.step(1 + kFramesPerSecond / 2);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-3);
    EXPECT_EQ(calls, 3);
    stage.step(kFramesPerSecond);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getPositionX(), 40);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, RepeatedInstantRunsAllItsRoundsAtOnce) {
    // A round without duration cannot spread over frames, so all five run in the first step; a
    // count of 0 makes no call at all.
    node->runAction(Repeat::create(count(), 5));
    stage.step();
    EXPECT_EQ(calls, 5);
    node->runAction(Repeat::create(count(), 0));
    stage.step(2);
    EXPECT_EQ(calls, 5);
}

TEST_F(CompositeActionTest, RepeatForeverKeepsGoingUntilStopped) {
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.25f), count())));
    node->runAction(RepeatForever::create(MoveBy::create(0.25f, {10, 0})));
    // 600 frames of 15 per round make 40 rounds. If each new round spent a step on progress 0, a
    // round would take 16 frames and only 37 calls would come.
    stage.step(1 + 10 * kFramesPerSecond);
    EXPECT_EQ(calls, 40);
    EXPECT_NEAR(node->getPositionX(), 400, 0.01f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopAllActions();
    stage.step(kFramesPerSecond);
    EXPECT_EQ(calls, 40);
}

TEST_F(CompositeActionTest, RepeatForeverOfARoundWithoutTimeRunsOncePerFrame) {
    // A round of no length must not loop inside one step, which would never return; it gets one
    // round per frame.
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0), count())));
    stage.step(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(CompositeActionTest, ReversedCompositesWalkBack) {
    auto* there = Sequence::create(MoveBy::create(0.25f, {40, 0}), JumpBy::create(0.25f, {0, 30}, 10, 1));
    // There and back take 0.5 s each. The jump's arc is back at height 0 when it lands, so the
    // halfway point is (40, 30).
    node->runAction(Sequence::create(there, there->reverse()));
    stage.step(1 + kFramesPerSecond / 2);
    EXPECT_NEAR(node->getPositionX(), 40, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3);
    stage.step(kFramesPerSecond / 2);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
}

TEST_F(CompositeActionTest, ReversedSpawnEndsItsShorterMembersWithTheLongest) {
    auto* spawn = Spawn::create(MoveBy::create(0.5f, {100, 0}), MoveBy::create(0.25f, {0, 40}));
    // The start is where the forward spawn would have ended, so its reverse leads to the origin.
    node->setPosition(100, 40);
    node->runAction(spawn->reverse());
    stage.step(1 + kFramesPerSecond / 4);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    // The shorter member waits 0.5 - 0.25 = 0.25 s before it moves, so y is still exactly 40 here
    // and falls to 0 in the second half.
    EXPECT_EQ(node->getPositionY(), 40);
    stage.step(kFramesPerSecond / 4);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
}

TEST_F(CompositeActionTest, CompositesWithoutAReversibleMemberHaveNoReverse) {
    // One member without a reverse is enough: the MoveBy could be reversed, RemoveSelf cannot, and
    // the whole gives null.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, {1, 0}), RemoveSelf::create())->reverse(), nullptr);
    EXPECT_EQ(Spawn::create(MoveTo::create(1, {1, 0}), DelayTime::create(1))->reverse(), nullptr);
    EXPECT_EQ(Repeat::create(MoveTo::create(1, {1, 0}), 2)->reverse(), nullptr);
}

TEST_F(CompositeActionTest, ClonesRunOnTheirOwn) {
    auto* original = Sequence::create(MoveBy::create(0.25f, {20, 0}), count());
    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(original);
    // The clone has its own target and progress, so both nodes can move at once. It makes two
    // rounds in 0.5 s, which gives x = 40 and two of the three calls.
    other->runAction(Repeat::create(original->clone(), 2));
    stage.step(1 + kFramesPerSecond / 2);
    EXPECT_EQ(node->getPositionX(), 20);
    EXPECT_EQ(other->getPositionX(), 40);
    EXPECT_EQ(calls, 3);
}

TEST_F(CompositeActionTest, NullMembersAreLoggedAndLeftOut) {
    LogCapture capture;
    auto* sequence = Sequence::create(count(), nullptr, count());
    auto* spawn = Spawn::create(nullptr, DelayTime::create(0.5f));
    EXPECT_TRUE(capture.contains("Sequence: a null action is left out"));
    EXPECT_TRUE(capture.contains("Spawn: a null action is left out"));
    // A repeat has only one member, so without it there is nothing left to build and the result is
    // null.
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    node->runAction(sequence);
    node->runAction(spawn);
    stage.step(1 + kFramesPerSecond / 2);
    // Both callbacks around the null still run.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace eng

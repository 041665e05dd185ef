/*
 * Checks when a node's actions get time and when they lose it: off and on the running scene, after
 * removal, after a stop by tag and from inside a callback. The tests step the fixture's stage by
 * hand; a fresh action spends its first step on progress 0, and each later step is 1/60 s.
 * Callbacks add to one counter, so a call that should not happen shows as a wrong count.
 */
#include <gtest/gtest.h>

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "tests/engine/action/ActionFixture.h"

namespace eng {
namespace {

class ActionLifecycleTest : public ActionFixture {
protected:
    CallFunc* count() {
        return CallFunc::create([this] { ++calls; });
    }
    int calls = 0;
};

TEST_F(ActionLifecycleTest, ActionsOfANodeNotRunningAreFrozen) {
    // The RefPtr keeps the node alive over the steps in which no parent holds it.
    RefPtr<Node> loose = Node::create();
    loose->runAction(MoveBy::create(0.5f, {100, 0}));
    stage.step(kFramesPerSecond);
    EXPECT_EQ(loose->getPositionX(), 0);

    scene->addChild(loose);
    // One step for progress 0, then 15 frames: 0.25 s of the 0.5 s, so 50 of 100.
    stage.step(1 + kFramesPerSecond / 4);
    EXPECT_NEAR(loose->getPositionX(), 50, 1e-3);

    // Off the stage without cleanup: frozen again, and it goes on when it comes back.
    loose->removeFromParentAndCleanup(false);
    stage.step(kFramesPerSecond);
    EXPECT_NEAR(loose->getPositionX(), 50, 1e-3);
    scene->addChild(loose);
    // No extra step here: the move has already started, and 15 more frames take it from 50 to 100.
    stage.step(kFramesPerSecond / 4);
    EXPECT_EQ(loose->getPositionX(), 100);
}

TEST_F(ActionLifecycleTest, RemovingWithCleanupStopsPendingCallbacks) {
    RefPtr<Node> kept = node;
    node->runAction(Sequence::create(DelayTime::create(0.5f), count()));
    stage.step(10);
    node->removeFromParent();
    EXPECT_EQ(kept->getNumberOfRunningActions(), 0u);
    stage.step(kFramesPerSecond);
    EXPECT_EQ(calls, 0);
}

TEST_F(ActionLifecycleTest, RemovalFromACallbackStopsTheRestOfTheSequence) {
    // The callbacks run in one step; the node is gone after the first.
    node->runAction(Sequence::create(CallFunc::create([this] { node->removeFromParent(); }), count(),
                                     MoveBy::create(0.5f, {10, 0})));
    Node* second = Node::create();
    scene->addChild(second);
    second->runAction(Sequence::create(RemoveSelf::create(), count()));
    stage.step(kFramesPerSecond);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionLifecycleTest, ZeroDelaySequenceCallsBackOnTheNextFrame) {
    node->runAction(Sequence::create(DelayTime::create(0), count()));
    EXPECT_EQ(calls, 0);
    stage.step();
    EXPECT_EQ(calls, 1);
    stage.step(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionLifecycleTest, AnActionRunFromACallbackStartsOnTheNextFrame) {
    // The first step runs the callback; the sequence it adds waits for the second step, even with
    // a delay of 0.
    node->runAction(
        CallFunc::create([this] { node->runAction(Sequence::create(DelayTime::create(0), count())); }));
    stage.step();
    EXPECT_EQ(calls, 0);
    stage.step();
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionLifecycleTest, StopActionByTagStopsOnlyThatAction) {
    Action* slide = node->runAction(MoveBy::create(0.5f, {100, 0}));
    slide->setTag(1);
    Action* turn = node->runAction(RotateBy::create(0.5f, 90));
    turn->setTag(2);
    EXPECT_EQ(node->getActionByTag(1), slide);
    // This step applies progress 0, so the stopped slide leaves x at exactly 0.
    stage.step();
    node->stopActionByTag(1);
    EXPECT_EQ(node->getActionByTag(1), nullptr);
    EXPECT_EQ(node->getActionByTag(2), turn);
    stage.step(kFramesPerSecond / 2);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
}

}  // namespace
}  // namespace eng

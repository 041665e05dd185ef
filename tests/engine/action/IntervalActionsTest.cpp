/*
 * Runs interval actions on a node and checks the properties they leave behind. Some tests hand the
 * action to the node with runAction and advance the stage frame by frame; others call
 * startWithTarget and then update with a fraction of the duration, to look at one point of the
 * curve. In the frame loop the first step only starts an action, so a full run takes one step more
 * than its duration in frames. The cases share one node, so its properties are set again before
 * each action.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/action/IntervalActions.h"
#include "tests/engine/action/ActionFixture.h"

namespace eng {
namespace {

class IntervalActionTest : public ActionFixture {};

TEST_F(IntervalActionTest, MoveToReachesItsTargetAtTheDuration) {
    node->setPosition(20, 10);
    node->runAction(MoveTo::create(1, {140, 70}));
    // The first step starts the action with no time elapsed, so the node has not moved yet.
    stage.step();
    EXPECT_EQ(node->getPosition(), Vec2(20, 10));
    // Half the duration covers half the way: 20 + 120 / 2 = 80 and 10 + 60 / 2 = 40.
    stage.step(kFramesPerSecond / 2);
    EXPECT_NEAR(node->getPositionX(), 80, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 40, 1e-3);
    // This stops one frame short of the end, where the action must still be counted as running.
    stage.step(kFramesPerSecond / 2 - 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    stage.step();
    EXPECT_EQ(node->getPosition(), Vec2(140, 70));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(IntervalActionTest, RelativeAndAbsoluteFormsEndWhereExpected) {
    // The action is built by a function so that each one is created only when its turn comes,
    // after the node has been reset.
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
        std::function<void(Node*)> check;
    };
    const Case cases[] = {
        {"MoveBy",
         [] {
             return MoveBy::create(0.5f, {10, -5});
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(110, 95)); }},
        {"ScaleTo", [] { return ScaleTo::create(0.5f, 3, 0.5f); },
         [](Node* n) {
             // ScaleTo sets the factors themselves, whatever the scale of 2 it starts from.
             EXPECT_FLOAT_EQ(n->getScaleX(), 3);
             EXPECT_FLOAT_EQ(n->getScaleY(), 0.5f);
         }},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 3); },
         [](Node* n) {
             // ScaleBy multiplies the starting scale: 2 * 3 = 6.
             EXPECT_FLOAT_EQ(n->getScaleX(), 6);
             EXPECT_FLOAT_EQ(n->getScaleY(), 6);
         }},
        {"RotateBy", [] { return RotateBy::create(0.5f, -450); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), -120); }},
        {"RotateToShortWay", [] { return RotateTo::create(0.5f, 10); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 10); }},
        {"FadeTo", [] { return FadeTo::create(0.5f, 64); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 64); }},
        {"FadeOut", [] { return FadeOut::create(0.5f); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"FadeIn", [] { return FadeIn::create(0.5f); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"TintTo", [] { return TintTo::create(0.5f, 10, 20, 30); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(10, 20, 30)); }},
        {"TintByClamps", [] { return TintBy::create(0.5f, -300, 50, -100); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(0, 250, 100)); }},
        {"JumpBy",
         [] {
             // The run ends on a completed third hop, so the height is back to zero and only the
             // offset of 40 remains.
             return JumpBy::create(0.5f, {40, 0}, 30, 3);
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(140, 100)); }},
        {"JumpTo",
         [] {
             return JumpTo::create(0.5f, {0, 0}, 30, 2);
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0, 0)); }},
        {"BezierBy",
         [] {
             // The first point is the end of the curve and the other two are its control points,
             // so the node ends at (100 + 50, 100 + 0).
             return BezierBy::create(0.5f, {{50, 0}, {0, 80}, {50, 80}});
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(150, 100)); }},
        {"BezierTo",
         [] {
             // Here the end point is absolute, and the control points have no influence on where
             // the curve ends.
             return BezierTo::create(0.5f, {{7, 9}, {0, 80}, {50, 80}});
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(7, 9)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setPosition(100, 100);
        node->setScale(2);
        // RotateBy gives 330 - 450 = -120, which is not wrapped into a full turn, while RotateTo
        // must end on exactly 10 although its short way crosses 360.
        node->setRotation(330);
        node->setOpacity(128);
        // TintBy takes these to -100, 250 and 100, and the first is clamped to 0.
        node->setColor({200, 200, 200});
        node->runAction(c.make());
        stage.step(1 + kFramesPerSecond / 2);
        // A leftover action would also disturb the next case, which uses the same node.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        c.check(node);
    }
}

TEST_F(IntervalActionTest, RotateToTurnsTheShortWayRound) {
    // From 350 to 10 the short way is 20 degrees. Counting 350 as -10, the halfway point is 0; the
    // long way would pass 180 there.
    node->setRotation(350);
    auto* rotate = RotateTo::create(1, 10);
    rotate->startWithTarget(node);
    rotate->update(0.5f);
    EXPECT_NEAR(node->getRotation(), 0, 1e-4);
    rotate->update(1);
    EXPECT_FLOAT_EQ(node->getRotation(), 10);
}

TEST_F(IntervalActionTest, JumpRisesToItsHeightHalfwayThroughEachHop) {
    // Two hops share the duration, so the first peaks at 0.25 and lands at 0.5. The horizontal
    // part is linear: 100 * 0.25 = 25.
    auto* jump = JumpBy::create(1, {100, 0}, 30, 2);
    jump->startWithTarget(node);
    jump->update(0.25f);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-4);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-4);
    jump->update(0.5f);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-4);
}

TEST_F(IntervalActionTest, BezierPassesTheCurvesMidpoint) {
    // Midpoint of a cubic: (p0 + 3 p1 + 3 p2 + p3) / 8.
    auto* curve = BezierBy::create(1, {{80, 0}, {0, 80}, {80, 80}});
    curve->startWithTarget(node);
    curve->update(0.5f);
    // With p0 at the origin and p3 at (80, 0), the midpoint is (320 / 8, 480 / 8) = (40, 60).
    EXPECT_NEAR(node->getPositionX(), (0 + 0 + 240 + 80) / 8.0f, 1e-4);
    EXPECT_NEAR(node->getPositionY(), (0 + 240 + 240 + 0) / 8.0f, 1e-4);
}

TEST_F(IntervalActionTest, MovesRunningTogetherAddUp) {
    // Each move has to add its own progress to the current position. If it wrote its start plus
    // its progress, one move would overwrite the other.
    node->runAction(MoveBy::create(0.5f, {100, 0}));
    node->runAction(MoveBy::create(0.5f, {0, 50}));
    stage.step(1 + kFramesPerSecond / 2);
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
}

TEST_F(IntervalActionTest, ReversesUndoTheirAction) {
    const std::vector<RefPtr<FiniteTimeAction>> forwards = {
        MoveBy::create(0.25f, {30, -20}),
        JumpBy::create(0.25f, {-30, 10}, 15, 2),
        BezierBy::create(0.25f, {{60, 20}, {10, 90}, {40, -30}}),
        RotateBy::create(0.25f, 75),
        ScaleBy::create(0.25f, 2, 4),
        TintBy::create(0.25f, -40, 20, 0),
    };
    for (const auto& forward : forwards) {
        node->setPosition(100, 100);
        node->setRotation(0);
        node->setScale(1);
        // Starting at 100 keeps the tint of -40 and 20 inside 0 to 255; a clamped channel could
        // not be brought back by the opposite tint.
        node->setColor({100, 100, 100});
        // A clone runs in place of the original, so reverse() below works on an action that was
        // never started.
        node->runAction(forward->clone());
        stage.step(1 + kFramesPerSecond / 4);
        FiniteTimeAction* back = forward->reverse();
        ASSERT_NE(back, nullptr);
        node->runAction(back);
        stage.step(1 + kFramesPerSecond / 4);
        EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
        EXPECT_NEAR(node->getPositionY(), 100, 1e-3);
        EXPECT_NEAR(node->getRotation(), 0, 1e-4);
        EXPECT_NEAR(node->getScaleX(), 1, 1e-5);
        EXPECT_NEAR(node->getScaleY(), 1, 1e-5);
        EXPECT_EQ(node->getColor(), Color3B(100, 100, 100));
    }
}

// These actions know where they end but not where the node began, so there is nothing to reverse
// to and callers must be ready for null.
TEST_F(IntervalActionTest, AbsoluteFormsHaveNoReverse) {
    EXPECT_EQ(MoveTo::create(1, {1, 1})->reverse(), nullptr);
    EXPECT_EQ(JumpTo::create(1, {1, 1}, 5, 1)->reverse(), nullptr);
    EXPECT_EQ(BezierTo::create(1, {})->reverse(), nullptr);
    EXPECT_EQ(ScaleTo::create(1, 2)->reverse(), nullptr);
    EXPECT_EQ(FadeTo::create(1, 9)->reverse(), nullptr);
}

TEST_F(IntervalActionTest, FadeInAndOutReverseIntoEachOther) {
    node->setOpacity(0);
    node->runAction(FadeOut::create(0.25f)->reverse());
    stage.step(1 + kFramesPerSecond / 4);
    EXPECT_EQ(node->getOpacity(), 255);
}

}  // namespace
}  // namespace eng

/*
 * Checks the easing wrappers, which bend the progress handed to an inner action, and the curve
 * functions behind them. A table lists the wrappers with a factory for each, and most tests loop
 * over it, so a new ease is covered by adding a row. Some tests set a progress directly through
 * positionAt, where a move of 100 units makes x the curve's value times 100; one runs the eases
 * through real frames. SCOPED_TRACE names the row in a failure.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action/EaseActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "tests/engine/action/ActionFixture.h"

namespace eng {
namespace {

struct EaseCase {
    std::string name;
    // Puts the ease around the given action, with fixed arguments where the ease takes some.
    std::function<ActionInterval*(ActionInterval*)> wrap;
    // Whether the reverse runs the same curve backwards (true for the mirrored pairs).
    bool mirroredReverse;
};

std::vector<EaseCase> allEases() {
    return {
        {"EaseIn", [](ActionInterval* a) { return EaseIn::create(a, 2.5f); }, false},
        {"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 2.5f); }, false},
        {"EaseInOut", [](ActionInterval* a) { return EaseInOut::create(a, 3); }, true},
        {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, true},
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, true},
        {"EaseBackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }, true},
        {"EaseElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }, true},
        {"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.4f); }, true},
        {"EaseElasticInOut", [](ActionInterval* a) { return EaseElasticInOut::create(a, 0.45f); }, true},
        {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, true},
        {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, true},
        {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, true},
        {"EaseExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, true},
        {"EaseExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, true},
        {"EaseExponentialInOut", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }, true},
    };
}

class EaseTest : public ActionFixture {};

// Drives an eased move of 100 units directly to a progress and reads where the node is.
float positionAt(Node* node, ActionInterval* eased, float t) {
    // Every reading starts from the origin, so x is the distance moved and readings of different
    // actions can be compared.
    node->setPosition(0, 0);
    eased->startWithTarget(node);
    eased->update(t);
    const float x = node->getPositionX();
    // Ends the run so that the same action can be started again at another progress.
    eased->stop();
    return x;
}

TEST_F(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (const EaseCase& c : allEases()) {
        SCOPED_TRACE(c.name);
        ActionInterval* eased = c.wrap(MoveBy::create(1, {100, 0}));
        ASSERT_NE(eased, nullptr);
        EXPECT_FLOAT_EQ(eased->getDuration(), 1);
        // The tolerance demands true end points. The bare exponential curve, 2^(10 * (t - 1)), is
        // about 0.001 at 0, which would already put the node at 0.1.
        EXPECT_NEAR(positionAt(node, eased, 0), 0, 1e-4);
        EXPECT_NEAR(positionAt(node, eased, 1), 100, 1e-4);
    }
}

TEST_F(EaseTest, EveryEaseReachesItsTargetWhenRunOnANode) {
    for (const EaseCase& c : allEases()) {
        SCOPED_TRACE(c.name);
        // All rows share one node. Without the reset each later MoveTo would start at its target
        // and pass without moving.
        node->setPosition(0, 0);
        node->runAction(c.wrap(MoveTo::create(0.5f, {200, 40})));
        stage.step(1 + kFramesPerSecond / 2);
        EXPECT_NEAR(node->getPositionX(), 200, 1e-3);
        EXPECT_NEAR(node->getPositionY(), 40, 1e-3);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(EaseTest, MirroredReversesRunTheCurveBackwards) {
    for (const EaseCase& c : allEases()) {
        // The power curves are no mirrored pair: with rate 2, rateIn(0.75) is 0.5625, whose mirror
        // image at 0.25 is 0.4375, but rateOut(0.25) is 0.5.
        if (!c.mirroredReverse) continue;
        SCOPED_TRACE(c.name);
        ActionInterval* eased = c.wrap(MoveBy::create(1, {100, 0}));
        // The cast also carries a null reverse through to the check below.
        auto* reversed = dynamic_cast<ActionInterval*>(eased->reverse());
        ASSERT_NE(reversed, nullptr);
        // For a sine-in ease at t = 0.3 the reversed move stands at about -45.4, and 100 - 45.4 =
        // 54.6 is the forward position at 0.7.
        for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) {
            // Backwards from 100 the reversed move is where the forward one was at 1 - t.
            EXPECT_NEAR(100 + positionAt(node, reversed, t), positionAt(node, eased, 1 - t), 1e-3) << t;
        }
    }
}

TEST_F(EaseTest, CurvesHaveTheirKnownShapes) {
    EXPECT_FLOAT_EQ(easing::rateIn(0.5f, 2), 0.25f);
    // The out curve takes the root where the in curve takes the power: 0.25^(1/2) = 0.5.
    EXPECT_FLOAT_EQ(easing::rateOut(0.25f, 2), 0.5f);
    EXPECT_FLOAT_EQ(easing::rateInOut(0.5f, 2), 0.5f);
    // Each half is a scaled-down curve of its own: 0.5 * (2 * 0.25)^2 = 0.125.
    EXPECT_FLOAT_EQ(easing::rateInOut(0.25f, 2), 0.125f);
    EXPECT_NEAR(easing::sineOut(0.5f), 0.70710678f, 1e-6);
    EXPECT_NEAR(easing::sineInOut(0.5f), 0.5f, 1e-6);
    // 2^(10 * (0.5 - 1)) = 2^-5 = 0.03125.
    EXPECT_NEAR(easing::exponentialIn(0.5f), 0.03125f, 1e-6);
    // The back curves dip below zero before they go up, and overshoot one on the way out.
    EXPECT_LT(easing::backIn(0.2f), 0);
    EXPECT_GT(easing::backOut(0.8f), 1);
    // The elastic curves swing past the end.
    EXPECT_GT(easing::elasticOut(0.1f, 0.3f), 1);
    // The mirror image of the line above: elasticIn(0.9) is 1 - elasticOut(0.1), so one above 1
    // means the other below 0.
    EXPECT_LT(easing::elasticIn(0.9f, 0.3f), 0);
}

TEST_F(EaseTest, CloneEasesTheSameWay) {
    for (const EaseCase& c : allEases()) {
        SCOPED_TRACE(c.name);
        ActionInterval* eased = c.wrap(MoveBy::create(1, {100, 0}));
        ActionInterval* copy = eased->clone();
        ASSERT_NE(copy, eased);
        // Read at 0.3 because all eases agree at 0 and 1; a clone that lost its rate or period
        // would differ here.
        EXPECT_FLOAT_EQ(positionAt(node, copy, 0.3f), positionAt(node, eased, 0.3f));
    }
}

TEST_F(EaseTest, EasingNothingGivesNothing) {
    LogCapture capture;
    EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
    EXPECT_EQ(EaseSineOut::create(nullptr), nullptr);
    EXPECT_EQ(EaseElasticInOut::create(nullptr), nullptr);
    // One message for each of the three refused calls.
    EXPECT_EQ(capture.count("ActionEase: no action to ease"), 3u);
}

}  // namespace
}  // namespace eng

/*
 * Changes one property of a node over a set time: position, scale, rotation, opacity or colour; a
 * delay changes nothing. startWithTarget reads the node's present value, and update works out the
 * value for progress t from that start rather than from the last step, so errors do not add up.
 * Actions with an absolute end keep that end and measure from the node at each start. Moves, jumps
 * and curves share stackedMove, which lets several run on one node at once; the others write their
 * value outright, so the last to run wins.
 */
#include "engine/action/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace eng {
namespace {

uint8_t toChannel(float value) {
    // Clamped before the cast, since 300 would wrap to 44 in a uint8_t; lround makes 127.5 into
    // 128.
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

uint8_t lerpChannel(uint8_t from, uint8_t to, float t) {
    // From 200 to 100 at t = 0.25 this gives 175. An eased t may lie outside 0 .. 1, and the clamp
    // in toChannel then holds the channel in range.
    return toChannel(static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t);
}

// a and d are the ends, reached at t = 0 and t = 1; b and c only pull the curve. With 0, 0, 1, 1
// the middle is 0.375 + 0.125 = 0.5.
float cubicBezier(float a, float b, float c, float d, float t) {
    const float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

// Moves the node to start + offset, first taking in whatever else moved it since the last step.
void stackedMove(Node* target, Vec2& start, Vec2& previous, const Vec2& offset) {
    // If this action last put the node at x = 10 and something else moved it to 15, start grows by
    // 5, so an offset of 20 from an old start of 0 ends at 25.
    start += target->getPosition() - previous;
    previous = start + offset;
    target->setPosition(previous);
}

}  // namespace

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy();
    action->initWithDuration(duration);
    action->delta_ = delta;
    return autoreleased(action);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Equal values make the first stackedMove see no outside movement unless the node has moved
    // since.
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) stackedMove(target_, start_, previous_, delta_ * t);
}

MoveBy* MoveBy::clone() const {
    return MoveBy::create(duration_, delta_);
}

MoveBy* MoveBy::reverse() const {
    return MoveBy::create(duration_, -delta_);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration);
    action->end_ = position;
    return autoreleased(action);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The base start has set start_; only delta_ is replaced. From x = 30 to 100 it is 70, and if
    // something else pushes the node by 5 meanwhile, the move ends at 105.
    delta_ = end_ - target->getPosition();
}

MoveTo* MoveTo::clone() const {
    // Built from end_, because delta_ depends on where the node stood at the start.
    return MoveTo::create(duration_, end_);
}

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    action->initWithDuration(duration);
    action->endX_ = scaleX;
    action->endY_ = scaleY;
    return autoreleased(action);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}

ScaleTo* ScaleTo::clone() const {
    return ScaleTo::create(duration_, endX_, endY_);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleBy();
    action->initWithDuration(duration);
    action->endX_ = scaleX;
    action->endY_ = scaleY;
    return autoreleased(action);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // endX_ and endY_ hold factors here, not final scales: a node at scale 2 with factor 1.5 gets
    // a delta of 1 and ends at 3.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

ScaleBy* ScaleBy::clone() const {
    return ScaleBy::create(duration_, endX_, endY_);
}

ScaleBy* ScaleBy::reverse() const {
    // A factor of 0 has no inverse: the old scale cannot be won back by multiplying.
    if (endX_ == 0 || endY_ == 0) return nullptr;
    return ScaleBy::create(duration_, 1 / endX_, 1 / endY_);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    action->initWithDuration(duration);
    action->end_ = degrees;
    return autoreleased(action);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // remainder() lands in [-180, 180]: the shorter way round. Starting from the equivalent
    // angle one turn away lets the node end on exactly the angle asked for.
    delta_ = std::remainder(end_ - target->getRotation(), 360.0f);
    // From 350 to 10 the delta is 20 and the start becomes -10, so the node turns through 0 and
    // not back by 340.
    start_ = end_ - delta_;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateTo* RotateTo::clone() const {
    return RotateTo::create(duration_, end_);
}

// The angle is not reduced, so 720 makes two full turns.
RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy();
    action->initWithDuration(duration);
    action->delta_ = degrees;
    return autoreleased(action);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::clone() const {
    return RotateBy::create(duration_, delta_);
}

RotateBy* RotateBy::reverse() const {
    return RotateBy::create(duration_, -delta_);
}

bool FadeTo::initWithOpacity(float duration, uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo();
    action->initWithOpacity(duration, opacity);
    return autoreleased(action);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The fade begins at the opacity the node has now, so a fade in does not first jump to 0.
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpChannel(start_, end_, t));
}

FadeTo* FadeTo::clone() const {
    return FadeTo::create(duration_, end_);
}

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->initWithOpacity(duration, 255);
    return autoreleased(action);
}

FadeIn* FadeIn::clone() const {
    return FadeIn::create(duration_);
}

FadeTo* FadeIn::reverse() const {
    // The way back ends at 0, whatever opacity the node had before the fade in.
    return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->initWithOpacity(duration, 0);
    return autoreleased(action);
}

FadeOut* FadeOut::clone() const {
    return FadeOut::create(duration_);
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* action = new TintTo();
    action->initWithDuration(duration);
    action->end_ = color;
    return autoreleased(action);
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B{red, green, blue});
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor({lerpChannel(start_.r, end_.r, t), lerpChannel(start_.g, end_.g, t),
                       lerpChannel(start_.b, end_.b, t)});
}

TintTo* TintTo::clone() const {
    return TintTo::create(duration_, end_);
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    auto* action = new TintBy();
    action->initWithDuration(duration);
    action->deltaR_ = deltaRed;
    action->deltaG_ = deltaGreen;
    action->deltaB_ = deltaBlue;
    return autoreleased(action);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintBy::update(float t) {
    if (!target_) return;
    // Clamping applies to the result alone: 200 plus a delta of 100 reaches 250 at t = 0.5 and is
    // held at 255 near the end. Reversing from 255 then gives 155 and not 200.
    const auto shifted = [t](uint8_t from, int16_t delta) { return toChannel(from + delta * t); };
    target_->setColor({shifted(start_.r, deltaR_), shifted(start_.g, deltaG_), shifted(start_.b, deltaB_)});
}

TintBy* TintBy::clone() const {
    return TintBy::create(duration_, deltaR_, deltaG_, deltaB_);
}

TintBy* TintBy::reverse() const {
    return TintBy::create(duration_, static_cast<int16_t>(-deltaR_), static_cast<int16_t>(-deltaG_),
                          static_cast<int16_t>(-deltaB_));
}

bool JumpBy::initWithJump(float duration, const Vec2& delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    // With no jumps, hop and lift stay 0 and the node moves straight along delta.
    jumps_ = std::max(jumps, 0);
    return initWithDuration(duration);
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* action = new JumpBy();
    action->initWithJump(duration, delta, height, jumps);
    return autoreleased(action);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    // Each hop is a parabola over its share of the time, on top of the straight way along delta.
    const float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // 4 * hop * (1 - hop) is 0 at both ends of a hop and 1 in its middle: with 2 jumps, t = 0.25
    // is half way through the first, at full height. At t = 1 hop is 0, so the node lands on
    // delta.
    const float lift = height_ * 4 * hop * (1 - hop);
    stackedMove(target_, start_, previous_, Vec2{delta_.x * t, delta_.y * t + lift});
}

JumpBy* JumpBy::clone() const {
    return JumpBy::create(duration_, delta_, height_, jumps_);
}

JumpBy* JumpBy::reverse() const {
    // The height keeps its sign, so the way back hops to the same side.
    return JumpBy::create(duration_, -delta_, height_, jumps_);
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* action = new JumpTo();
    action->initWithJump(duration, Vec2::ZERO, height, jumps);
    action->end_ = position;
    return autoreleased(action);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

JumpTo* JumpTo::clone() const {
    return JumpTo::create(duration_, end_, height_, jumps_);
}

bool BezierBy::initWithConfig(float duration, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(duration);
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* action = new BezierBy();
    action->initWithConfig(duration, config);
    return autoreleased(action);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void BezierBy::update(float t) {
    if (!target_) return;
    const BezierConfig& c = config_;
    // The curve starts at 0 because the points are offsets from where the node stood at the start.
    const Vec2 offset{cubicBezier(0, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
                      cubicBezier(0, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t)};
    stackedMove(target_, start_, previous_, offset);
}

BezierBy* BezierBy::clone() const {
    return BezierBy::create(duration_, config_);
}

BezierBy* BezierBy::reverse() const {
    // The same curve walked back, seen from its end.
    const Vec2 end = config_.endPosition;
    // The control points change places. An end of (100, 0) with controls (20, 50) and (80, 50)
    // turns into (-100, 0) with (-20, 50) and (-80, 50).
    return BezierBy::create(duration_, {-end, config_.controlPoint2 - end, config_.controlPoint1 - end});
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* action = new BezierTo();
    action->initWithConfig(duration, config);
    action->absolute_ = config;
    return autoreleased(action);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    const Vec2 from = target->getPosition();
    // Taken from absolute_ and not from config_, which holds offsets after a first start; a second
    // start would otherwise subtract a position twice.
    config_ = {absolute_.endPosition - from, absolute_.controlPoint1 - from, absolute_.controlPoint2 - from};
}

BezierTo* BezierTo::clone() const {
    return BezierTo::create(duration_, absolute_);
}

// Only the duration matters; Spawn's reverse uses it to hold back shorter members.
DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    action->initWithDuration(duration);
    return autoreleased(action);
}

DelayTime* DelayTime::clone() const {
    return DelayTime::create(duration_);
}

DelayTime* DelayTime::reverse() const {
    return DelayTime::create(duration_);
}

}  // namespace eng

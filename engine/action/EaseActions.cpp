/*
 * Bends the progress of an interval action along a curve while keeping its duration. The curve
 * functions are plain maths on a progress value; an ease holds an inner action, starts and stops
 * it along with itself, and passes it the curved progress in update. The factories go through
 * wrap, which gives null without an inner action, and set the curve's parameter only afterwards. A
 * reverse takes the inner action's reverse and wraps it in the partner curve with the same
 * parameter.
 */
#include "engine/action/EaseActions.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"

namespace eng {
namespace easing {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
// The in-out back curve overshoots by the same share of its half as the one-sided curves do.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

// At t = 0 the sine is taken at -pi / 2, so the swing is -1 for any period; the elastic curves
// rely on this to meet their end points. The period must not be 0.
float swing(float t, float period) {
    return std::sin((t - period / 4) * 2 * kPi / period);
}

}  // namespace

float rateIn(float t, float rate) {
    return std::pow(t, rate);
}

// The inverse of rateIn: with rate 2, 0.25 gives 0.5. The rate must not be 0.
float rateOut(float t, float rate) {
    return std::pow(t, 1 / rate);
}

// The second half mirrors the first: with rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float rateInOut(float t, float rate) {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1 - 0.5f * std::pow(2 - t, rate);
}

// Dips below 0 before it rises: t = 0.5 gives about -0.088.
float backIn(float t) {
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

// Equal to 1 - backIn(1 - t), so it passes 1 and comes back: t = 0.5 gives about 1.088.
float backOut(float t) {
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

float backInOut(float t) {
    constexpr float o = kBackInOutOvershoot;
    t *= 2;
    if (t < 1) return t * t * ((o + 1) * t - o) / 2;
    t -= 2;
    return t * t * ((o + 1) * t + o) / 2 + 1;
}

float elasticIn(float t, float period) {
    // Both ends are returned as they are, since at t = 0 the power below is still 1 / 1024 and
    // could leave a small offset.
    if (t == 0 || t == 1) return t;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * swing(t, period);
}

float elasticOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    return std::pow(2.0f, -10 * t) * swing(t, period) + 1;
}

float elasticInOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    // Maps t to -1 .. 1; both branches tend to 0.5 at the middle, so the halves join.
    t = t * 2 - 1;
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * swing(t, period);
    return 0.5f * std::pow(2.0f, -10 * t) * swing(t, period) + 1;
}

float sineIn(float t) {
    return 1 - std::cos(t * kPi / 2);
}

float sineOut(float t) {
    return std::sin(t * kPi / 2);
}

float sineInOut(float t) {
    return -0.5f * (std::cos(kPi * t) - 1);
}

float exponentialIn(float t) {
    // 2 to the power of -10 is not 0, so the start is set by hand.
    return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
}

float exponentialOut(float t) {
    return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
}

float exponentialInOut(float t) {
    if (t == 0 || t == 1) return t;
    if (t < 0.5f) return 0.5f * std::pow(2.0f, 10 * (2 * t - 1));
    return 0.5f * (2 - std::pow(2.0f, -10 * (2 * t - 1)));
}

}  // namespace easing

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        log("ActionEase: no action to ease");
        return false;
    }
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // Back and elastic curves can hand the inner action values below 0 or above 1.
    inner_->update(ease(t));
}

ActionInterval* ActionEase::reversedInner() const {
    return dynamic_cast<ActionInterval*>(inner_->reverse());
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    EaseIn* eased = wrap(new EaseIn(), action);
    if (eased) eased->rate_ = rate;
    return eased;
}

EaseIn* EaseIn::clone() const {
    return create(inner_->clone(), rate_);
}

ActionEase* EaseIn::reverse() const {
    ActionInterval* reversed = reversedInner();
    return reversed ? EaseOut::create(reversed, rate_) : nullptr;
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    EaseOut* eased = wrap(new EaseOut(), action);
    if (eased) eased->rate_ = rate;
    return eased;
}

EaseOut* EaseOut::clone() const {
    return create(inner_->clone(), rate_);
}

ActionEase* EaseOut::reverse() const {
    ActionInterval* reversed = reversedInner();
    return reversed ? EaseIn::create(reversed, rate_) : nullptr;
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    EaseInOut* eased = wrap(new EaseInOut(), action);
    if (eased) eased->rate_ = rate;
    return eased;
}

EaseInOut* EaseInOut::clone() const {
    return create(inner_->clone(), rate_);
}

ActionEase* EaseInOut::reverse() const {
    ActionInterval* reversed = reversedInner();
    // This curve is its own mirror image, so the reverse keeps the same class.
    return reversed ? EaseInOut::create(reversed, rate_) : nullptr;
}

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    EaseElasticIn* eased = wrap(new EaseElasticIn(), action);
    if (eased) eased->period_ = period;
    return eased;
}

EaseElasticIn* EaseElasticIn::clone() const {
    return create(inner_->clone(), period_);
}

ActionEase* EaseElasticIn::reverse() const {
    ActionInterval* reversed = reversedInner();
    // elasticOut(t) equals 1 - elasticIn(1 - t), so the partner plays the same swing backwards.
    return reversed ? EaseElasticOut::create(reversed, period_) : nullptr;
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    EaseElasticOut* eased = wrap(new EaseElasticOut(), action);
    if (eased) eased->period_ = period;
    return eased;
}

EaseElasticOut* EaseElasticOut::clone() const {
    return create(inner_->clone(), period_);
}

ActionEase* EaseElasticOut::reverse() const {
    ActionInterval* reversed = reversedInner();
    return reversed ? EaseElasticIn::create(reversed, period_) : nullptr;
}

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period) {
    EaseElasticInOut* eased = wrap(new EaseElasticInOut(), action);
    if (eased) eased->period_ = period;
    return eased;
}

EaseElasticInOut* EaseElasticInOut::clone() const {
    return create(inner_->clone(), period_);
}

ActionEase* EaseElasticInOut::reverse() const {
    ActionInterval* reversed = reversedInner();
    return reversed ? EaseElasticInOut::create(reversed, period_) : nullptr;
}

}  // namespace eng

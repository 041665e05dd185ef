#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Action.h"

namespace eng {

// The easing curves: progress 0 .. 1 in, eased progress out, 0 at 0 and 1 at 1. Back and
// elastic curves leave 0 .. 1 on the way.
namespace easing {

float rateIn(float t, float rate);
float rateOut(float t, float rate);
float rateInOut(float t, float rate);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);

}  // namespace easing

// Runs an interval action along an easing curve over the same duration.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    ActionEase() = default;
    bool initWithAction(ActionInterval* action);
    // Finishes a factory: the ease around `action`, autoreleased; null (logged) without an action.
    template <typename T>
    static T* wrap(T* eased, ActionInterval* action) {
        if (!eased->initWithAction(action)) {
            delete eased;
            return nullptr;
        }
        return autoreleased(eased);
    }
    virtual float ease(float t) const = 0;
    // The inner action's reverse, or null when it has none.
    ActionInterval* reversedInner() const;

    RefPtr<ActionInterval> inner_;
};

// The rate eases: t to the power of the rate.
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return rate_; }

protected:
    EaseRateAction() = default;

    float rate_ = 2;
};

class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override { return easing::rateIn(t, rate_); }

private:
    EaseIn() = default;
};

class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override { return easing::rateOut(t, rate_); }

private:
    EaseOut() = default;
};

class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override { return easing::rateInOut(t, rate_); }

private:
    EaseInOut() = default;
};

// The elastic eases: `period` is the length of one swing in units of the duration.
class EaseElastic : public ActionEase {
public:
    static constexpr float kDefaultPeriod = 0.3f;
    float getPeriod() const { return period_; }

protected:
    EaseElastic() = default;

    float period_ = kDefaultPeriod;
};

class EaseElasticIn : public EaseElastic {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = kDefaultPeriod);
    EaseElasticIn* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override { return easing::elasticIn(t, period_); }

private:
    EaseElasticIn() = default;
};

class EaseElasticOut : public EaseElastic {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = kDefaultPeriod);
    EaseElasticOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override { return easing::elasticOut(t, period_); }

private:
    EaseElasticOut() = default;
};

class EaseElasticInOut : public EaseElastic {
public:
    static EaseElasticInOut* create(ActionInterval* action, float period = kDefaultPeriod);
    EaseElasticInOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override { return easing::elasticInOut(t, period_); }

private:
    EaseElasticInOut() = default;
};

// The eases without parameters, one class per curve.
template <float (*Curve)(float), float (*ReverseCurve)(float)>
class SimpleEase : public ActionEase {
public:
    static SimpleEase* create(ActionInterval* action) { return wrap(new SimpleEase(), action); }
    SimpleEase* clone() const override { return create(inner_->clone()); }
    // Played backwards, a curve becomes its mirror image: 1 - f(1 - t).
    ActionEase* reverse() const override {
        ActionInterval* reversed = reversedInner();
        return reversed ? SimpleEase<ReverseCurve, Curve>::create(reversed) : nullptr;
    }

protected:
    float ease(float t) const override { return Curve(t); }

private:
    SimpleEase() = default;
};

using EaseBackIn = SimpleEase<easing::backIn, easing::backOut>;
using EaseBackOut = SimpleEase<easing::backOut, easing::backIn>;
using EaseBackInOut = SimpleEase<easing::backInOut, easing::backInOut>;
using EaseSineIn = SimpleEase<easing::sineIn, easing::sineOut>;
using EaseSineOut = SimpleEase<easing::sineOut, easing::sineIn>;
using EaseSineInOut = SimpleEase<easing::sineInOut, easing::sineInOut>;
using EaseExponentialIn = SimpleEase<easing::exponentialIn, easing::exponentialOut>;
using EaseExponentialOut = SimpleEase<easing::exponentialOut, easing::exponentialIn>;
using EaseExponentialInOut = SimpleEase<easing::exponentialInOut, easing::exponentialInOut>;

}  // namespace eng

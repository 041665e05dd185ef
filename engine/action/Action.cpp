/*
 * Turns time steps into progress: step() passes update() a value from 0 to 1, and instant actions
 * get 1 straight away. startWithTarget() comes first, as it resets the clock or the done flag for
 * another run.
 */
#include "engine/action/Action.h"

#include <algorithm>
#include <cfloat>

namespace eng {

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1);
}

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(duration, 0.0f);
    elapsed_ = 0;
    firstTick_ = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    // The first step counts no time: steps of 0.5 s in a 1 s action give 0, 0.5, 1.
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    // A zero duration goes straight to 1 instead of dividing by zero.
    const float progress = duration_ > FLT_EPSILON ? elapsed_ / duration_ : 1.0f;
    update(std::clamp(progress, 0.0f, 1.0f));
}

bool ActionInterval::isDone() const { return !firstTick_ && elapsed_ >= duration_; }

}  // namespace eng

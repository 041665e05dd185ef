/*
 * Turns the seconds passed to an action into a progress value and hands it to update(), which is
 * empty here for subclasses to fill. An instant action jumps straight to 1; an interval divides
 * its elapsed time by its duration.
 */
#include "engine/scene/Action.h"

#include <algorithm>

namespace eng {

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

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
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    // A zero duration arrives on the first step, so the division below never runs as 0 / 0. With
    // duration 0.5 and elapsed 0.1 the progress is 0.2.
    const bool arrived = elapsed_ + kTimeMargin >= duration_;
    update(arrived ? 1.0f : std::clamp(elapsed_ / duration_, 0.0f, 1.0f));
}

// The firstTick_ test keeps even a zero-length action from counting as done before it has been
// stepped once.
bool ActionInterval::isDone() const {
    return !firstTick_ && elapsed_ + kTimeMargin >= duration_;
}

}  // namespace eng

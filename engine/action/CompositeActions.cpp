/*
 * Builds larger actions out of smaller ones: in a row, side by side, a set number of times, or
 * without end. The timed composites turn their own progress into seconds and hand each running
 * member its share as progress, so members are driven by update and not by step; the endless one
 * steps its member instead. A member's update may stop the composite in the middle of its loop,
 * which is why target_ is tested again there. Clones and reverses are built anew through create.
 */
#include "engine/action/CompositeActions.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"

namespace eng {
namespace {

std::vector<FiniteTimeAction*> cloneAll(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<FiniteTimeAction*> clones;
    for (const auto& action : actions) clones.push_back(action->clone());
    return clones;
}

}  // namespace

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    float total = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            log("Sequence: a null action is left out");
            continue;
        }
        // starts_ and actions_ share an index, so a skipped null must add to neither. Members of
        // 1, 0 and 2 seconds get the starts 0, 1 and 1 and a total of 3.
        sequence->starts_.push_back(total);
        sequence->actions_.emplace_back(action);
        total += action->getDuration();
    }
    sequence->initWithDuration(total);
    return autoreleased(sequence);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

// Only the member under way is stopped; finished ones were stopped by finishMember and later ones
// have not started.
void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

// currentStarted_ stays set during update(1), so a stop() coming from inside it still reaches this
// member, and the call below is then the member's second.
void Sequence::finishMember(size_t index) {
    FiniteTimeAction* member = actions_[index];
    member->update(1);
    member->stop();
    currentStarted_ = false;
    ++current_;
}

void Sequence::update(float t) {
    const float now = t * duration_;
    // A member's update may stop this sequence (a callback that removes the node): then the
    // target is gone and nothing after it may run.
    while (current_ < actions_.size() && target_) {
        FiniteTimeAction* member = actions_[current_];
        if (!currentStarted_) {
            member->startWithTarget(target_);
            currentStarted_ = true;
        }
        const float start = starts_[current_];
        const float length = member->getDuration();
        // With members of 1, 0 and 2 seconds, t = 0.5 is second 1.5: the first two finish in this
        // one call and the third gets (1.5 - 1) / 2 = 0.25. At t >= 1 everything left is finished,
        // whatever rounding did to the sums.
        if (t >= 1 || now + kTimeMargin >= start + length) {
            finishMember(current_);
            continue;
        }
        // A member of zero length was finished above, so the division is by a positive length.
        member->update((now - start) / length);
        return;
    }
}

Sequence* Sequence::clone() const {
    return create(cloneAll(actions_));
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* member = (*it)->reverse();
        if (!member) return nullptr;
        reversed.push_back(member);
    }
    return create(reversed);
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            log("Spawn: a null action is left out");
            continue;
        }
        spawn->actions_.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    // All are marked finished until a start, so an early stop() touches no member.
    spawn->finished_.assign(spawn->actions_.size(), true);
    spawn->initWithDuration(longest);
    return autoreleased(spawn);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (const auto& action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) actions_[i]->stop();
        finished_[i] = true;
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const float now = t * duration_;
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* member = actions_[i];
        const float length = member->getDuration();
        if (t >= 1 || now + kTimeMargin >= length) {
            // Marked before update(1), so a stop() from inside that call passes this member by and
            // it is stopped once.
            finished_[i] = true;
            member->update(1);
            member->stop();
        } else {
            member->update(now / length);
        }
    }
}

Spawn* Spawn::clone() const {
    return create(cloneAll(actions_));
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& action : actions_) {
        FiniteTimeAction* member = action->reverse();
        if (!member) return nullptr;
        // A 1 second member beside a 3 second one gets a 2 second delay in front: it ran in the
        // first second, so backwards it runs in the last.
        const float lead = duration_ - member->getDuration();
        reversed.push_back(lead > FLT_EPSILON ? Sequence::create(DelayTime::create(lead), member) : member);
    }
    return create(reversed);
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) {
        log("Repeat: no action to repeat");
        return nullptr;
    }
    auto* repeat = new Repeat();
    repeat->inner_ = action;
    repeat->times_ = times;
    repeat->initWithDuration(action->getDuration() * static_cast<float>(times));
    return autoreleased(repeat);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    // With zero times the member is not started, and innerRunning_ keeps stop() from touching it.
    innerRunning_ = times_ > 0;
    if (innerRunning_) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const float length = inner_->getDuration();
    const float now = t * duration_;
    // A long step can end several rounds at once. For a 2 second member run 3 times, t = 0.75 is
    // second 4.5: two rounds are finished and the third gets 4.5 / 2 - 2 = 0.25.
    while (completed_ < times_ &&
           (t >= 1 || now + kTimeMargin >= length * static_cast<float>(completed_ + 1))) {
        inner_->update(1);
        inner_->stop();
        innerRunning_ = false;
        ++completed_;
        // The round may have stopped the repeat (its node was removed).
        if (!target_) return;
        if (completed_ < times_) {
            inner_->startWithTarget(target_);
            innerRunning_ = true;
        }
    }
    if (innerRunning_ && length > 0) inner_->update(now / length - static_cast<float>(completed_));
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* reversed = inner_->reverse();
    return reversed ? create(reversed, times_) : nullptr;
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        log("RepeatForever: no action to repeat");
        return nullptr;
    }
    auto* repeat = new RepeatForever();
    repeat->inner_ = action;
    return autoreleased(repeat);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // The inner step may have stopped this action, and then there is no target to restart on.
    if (!target_ || !inner_->isDone()) return;
    const float overshoot = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(target_);
    // A round that takes no time runs once per step; a longer one starts now and takes the
    // rest of this step.
    if (inner_->getDuration() <= FLT_EPSILON) return;
    inner_->step(0);
    // Whole rounds in the overshoot are dropped: a 1 second member that is 2.25 seconds over goes
    // on at 0.25.
    inner_->step(std::fmod(overshoot, inner_->getDuration()));
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

RepeatForever* RepeatForever::reverse() const {
    auto* reversed = dynamic_cast<ActionInterval*>(inner_->reverse());
    return reversed ? create(reversed) : nullptr;
}

}  // namespace eng

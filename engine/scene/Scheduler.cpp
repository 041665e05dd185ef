/*
 * Keeps a list of timers, each identified by target and key, and runs the due ones from update
 * with time scaled by timeScale_. Callbacks may change the list while it is being walked, so
 * removal during an update only marks a timer, and the marked ones are erased at the end. Timers
 * added during an update wait for the next one. Pausing is stored per timer, not per target.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace eng {
namespace {

// Frame steps of 1/60 s add up to a hair under a quarter second in floating point; a timer
// due within this margin runs now rather than a frame late.
constexpr double kDueMargin = 1e-6;

}  // namespace

Scheduler::Timer* Scheduler::find(const std::string& key, const void* target) {
    // Marked timers are skipped, so a key unscheduled during an update can be scheduled again at
    // once as a new entry.
    for (Timer& timer : timers_)
        if (!timer.removed && timer.target == target && timer.key == key) return &timer;
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const std::string& key, const void* target) const {
    for (const Timer& timer : timers_)
        if (!timer.removed && timer.target == target && timer.key == key) return &timer;
    return nullptr;
}

void Scheduler::schedule(const Callback& callback, const void* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
    Timer* timer = find(key, target);
    if (timer) {
        // A known key restarts its timer in place: the count and elapsed time go back to zero, but
        // its paused state stays and the paused argument is not used.
        timer->callback = callback;
        timer->interval = std::max(0.0f, interval);
        timer->repeat = repeat;
        timer->delay = std::max(0.0f, delay);
        timer->useDelay = delay > 0;
        timer->elapsed = 0;
        timer->timesExecuted = 0;
        // Tells advance that the timer was rescheduled from inside its own callback.
        ++timer->generation;
        return;
    }
    Timer fresh;
    fresh.target = target;
    fresh.key = key;
    fresh.callback = callback;
    fresh.interval = std::max(0.0f, interval);
    fresh.repeat = repeat;
    fresh.delay = std::max(0.0f, delay);
    fresh.useDelay = delay > 0;
    // A new timer joins a paused target as paused, even if the caller did not ask for it.
    fresh.paused = paused || isTargetPaused(target);
    fresh.fresh = updating_;
    timers_.push_back(std::move(fresh));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* timer = find(key, target)) timer->removed = true;
    if (!updating_) purgeRemoved();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (Timer& timer : timers_)
        if (timer.target == target) timer.removed = true;
    if (!updating_) purgeRemoved();
}

void Scheduler::unscheduleAll() {
    for (Timer& timer : timers_) timer.removed = true;
    if (!updating_) purgeRemoved();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return find(key, target) != nullptr;
}

void Scheduler::pauseTarget(const void* target) {
    for (Timer& timer : timers_)
        if (timer.target == target) timer.paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    for (Timer& timer : timers_)
        if (timer.target == target) timer.paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    // The first live timer answers for the whole target; a target without timers counts as not
    // paused.
    for (const Timer& timer : timers_)
        if (!timer.removed && timer.target == target) return timer.paused;
    return false;
}

size_t Scheduler::timerCount() const {
    return static_cast<size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.removed; }));
}

void Scheduler::update(float rawDt) {
    const double dt = static_cast<double>(rawDt) * timeScale_;
    updating_ = true;
    for (size_t i = 0; i < systemUpdates_.size(); ++i) systemUpdates_[i](static_cast<float>(dt));
    // The count is fixed before the walk so timers added by callbacks are not reached. Those added
    // by the system updates above do fall within it, and the fresh flag holds them back.
    const size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        if (timers_[i].removed || timers_[i].paused || timers_[i].fresh) continue;
        if (!advance(i, dt)) timers_[i].removed = true;
    }
    for (Timer& timer : timers_) timer.fresh = false;
    updating_ = false;
    purgeRemoved();
}

bool Scheduler::advance(size_t index, double dt) {
    Timer& timer = timers_[index];
    timer.elapsed += dt;
    const double due = timer.useDelay ? timer.delay : timer.interval;
    if (timer.elapsed + kDueMargin < due) return true;
    const double firedAt = timer.elapsed;
    // Carries the overshoot into the next period: interval 0.5 with steps of 0.2 fires at 0.6 and
    // keeps 0.1. If a whole interval or more is left over, it is dropped, so a long frame causes
    // one run and not a burst.
    timer.elapsed = std::max(0.0, timer.elapsed - due);
    if (timer.interval > 0 && timer.elapsed >= timer.interval) timer.elapsed = 0;
    if (timer.interval == 0) timer.elapsed = 0;
    timer.useDelay = false;
    ++timer.timesExecuted;
    // The first run is not a repeat: with repeat 2 the count must reach 3 before the timer is
    // finished.
    const bool finished = timer.repeat != REPEAT_FOREVER && timer.timesExecuted > timer.repeat;
    const unsigned generation = timer.generation;
    // The callback may reschedule, unschedule or destroy its own target: call a copy, and
    // look at the timer again afterwards. A timer rescheduled by its own callback goes on.
    Callback callback = timer.callback;
    callback(static_cast<float>(firedAt));
    // Looked up by index again because the callback may have added timers and moved the storage,
    // leaving the earlier reference dangling.
    return !finished || timers_[index].generation != generation;
}

void Scheduler::purgeRemoved() {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.removed; }),
                  timers_.end());
}

}  // namespace eng

#pragma once

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// Keyed timers per target, plus the system updates (actions, texture loads) that run first
// in every tick. Timers added during a tick start counting on the next one.
class Scheduler {
public:
    static constexpr unsigned int REPEAT_FOREVER = UINT_MAX - 1;
    using Callback = std::function<void(float)>;

    // `repeat` n runs once plus n repeats. The first run comes after `delay` (or after
    // `interval` when there is no delay), later ones every `interval`; interval 0 means every tick.
    // Scheduling a key that the target already has updates that timer.
    void schedule(const Callback& callback, const void* target, float interval, unsigned int repeat,
                  float delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Runs before the timers in every tick, in the order added; lives as long as the scheduler.
    void addSystemUpdate(const Callback& callback) { systemUpdates_.push_back(callback); }

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    void update(float dt);
    size_t timerCount() const;

private:
    struct Timer {
        const void* target = nullptr;
        std::string key;
        Callback callback;
        double interval = 0;
        double delay = 0;
        double elapsed = 0;
        unsigned int repeat = 0;
        unsigned int timesExecuted = 0;
        bool useDelay = false;
        bool paused = false;
        bool removed = false;
        bool fresh = true;
        unsigned generation = 0;
    };

    Timer* find(const std::string& key, const void* target);
    const Timer* find(const std::string& key, const void* target) const;
    // Advances one timer; returns false when it has run its course.
    bool advance(size_t index, double dt);
    void purgeRemoved();

    std::vector<Timer> timers_;
    std::vector<Callback> systemUpdates_;
    float timeScale_ = 1.0f;
    bool updating_ = false;
};

}  // namespace eng

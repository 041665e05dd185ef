#pragma once

#include <cstdint>
#include <memory>

namespace eng {

// A wall-clock reading: whole seconds and microseconds within the second.
struct TimeValue {
    int64_t seconds = 0;
    int64_t microseconds = 0;

    double toSeconds() const {
        return static_cast<double>(seconds) + static_cast<double>(microseconds) / 1e6;
    }
};

// Everything that reads the wall clock reads it through the current Clock, so that tests
// and headless runs can set it to any second and fraction.
class Clock {
public:
    virtual ~Clock() = default;
    virtual TimeValue now() const = 0;
    double seconds() const { return now().toSeconds(); }

    static Clock& current();
    // Installs a clock (the engine keeps it); returns the installed one.
    static Clock& install(std::unique_ptr<Clock> clock);
};

class SystemClock : public Clock {
public:
    TimeValue now() const override;
};

class ManualClock : public Clock {
public:
    explicit ManualClock(TimeValue start = {1000, 0}) : now_(start) {}
    TimeValue now() const override { return now_; }
    void set(int64_t seconds, int64_t microseconds = 0);
    void setSeconds(double seconds);
    void advance(double seconds);
    void advanceMicroseconds(int64_t microseconds);

private:
    TimeValue now_;
};

}  // namespace eng

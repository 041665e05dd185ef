/*
 * Holds the one current clock in a static slot and provides a system clock and a hand-set one.
 * Manual changes all end in advanceMicroseconds, which keeps the microseconds between 0 and
 * 999999.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <cmath>

namespace eng {
namespace {

std::unique_ptr<Clock>& slot() {
    static std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
    return clock;
}

}  // namespace

Clock& Clock::current() {
    return *slot();
}

// Null keeps the current clock. Otherwise the old one is destroyed, so references to it must not
// be kept.
Clock& Clock::install(std::unique_ptr<Clock> clock) {
    if (clock) slot() = std::move(clock);
    return *slot();
}

TimeValue SystemClock::now() const {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const int64_t us = std::chrono::duration_cast<std::chrono::microseconds>(since).count();
    return {us / 1000000, us % 1000000};
}

void ManualClock::set(int64_t seconds, int64_t microseconds) {
    now_ = {seconds, 0};
    advanceMicroseconds(microseconds);
}

void ManualClock::setSeconds(double seconds) {
    // Rounding down keeps the fraction non-negative: -0.25 becomes second -1 plus 750000
    // microseconds.
    const double whole = std::floor(seconds);
    set(static_cast<int64_t>(whole), static_cast<int64_t>(std::llround((seconds - whole) * 1e6)));
}

void ManualClock::advance(double seconds) {
    advanceMicroseconds(static_cast<int64_t>(std::llround(seconds * 1e6)));
}

void ManualClock::advanceMicroseconds(int64_t microseconds) {
    int64_t total = now_.microseconds + microseconds;
    int64_t carry = total / 1000000;
    total %= 1000000;
    // Division truncates towards zero, so going back needs a borrow: 5 s 200000 us minus 500000
    // gives -300000, which becomes 4 s 700000 us.
    if (total < 0) {
        total += 1000000;
        --carry;
    }
    now_.seconds += carry;
    now_.microseconds = total;
}

}  // namespace eng

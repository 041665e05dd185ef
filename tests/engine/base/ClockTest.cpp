/*
 * Checks that a hand-driven clock keeps whole seconds and microseconds apart correctly, and that a
 * Stage's clock is the one the rest of the engine reads.
 */
#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/platform/Stage.h"

namespace eng {
namespace {

TEST(ManualClockTest, CarriesFractionsIntoWholeSeconds) {
    struct Case {
        double start;
        double advance;
        int64_t seconds;
        int64_t microseconds;
    };
    // 10.9 + 0.2 must carry into 11 s and 100000 us, and 11.1 - 0.2 must borrow back to 10 s and
    // 900000 us.
    const Case cases[] = {
        {10.9, 0.2, 11, 100000},  {10.0, 0.999999, 10, 999999}, {10.5, 0.5, 11, 0},
        {11.1, -0.2, 10, 900000}, {0.25, 3600.5, 3600, 750000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        ManualClock clock;
        clock.setSeconds(c.start);
        clock.advance(c.advance);
        EXPECT_EQ(clock.now().seconds, c.seconds);
        EXPECT_EQ(clock.now().microseconds, c.microseconds);
    }
}

TEST(ManualClockTest, TheStageClockIsTheCurrentOneAndAdvancesWithEachFrame) {
    Stage stage;
    stage.setClock(10, 900000);
    EXPECT_EQ(Clock::current().now().seconds, 10);
    stage.advance(0.2);
    EXPECT_EQ(Clock::current().now().seconds, 11);
    EXPECT_NEAR(Clock::current().seconds(), 11.1, 1e-5);
}

}  // namespace
}  // namespace eng

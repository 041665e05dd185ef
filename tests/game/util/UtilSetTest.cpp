#include "Classes/util/UtilSet.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/Stage.h"
#include "engine/scene/Director.h"

namespace {

UtilSet& util() { return *UtilSet::getInstance(); }

// --- random draws ---

TEST(UtilSetRandomTest, PercentZeroNeverAndOneAlways) {
    eng::Random::getInstance().seed(7);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_FALSE(util().percentToDo(0));
        EXPECT_TRUE(util().percentToDo(1));
    }
}

TEST(UtilSetRandomTest, IntegerDrawsCoverTheRangeWithBothEnds) {
    eng::Random::getInstance().seed(11);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(util().random(3, 3), 3);
        seen.insert(util().random(-2, 3));
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2, 3}));
}

TEST(UtilSetRandomTest, FloatDrawsGiveOnlyTheElevenTenths) {
    eng::Random::getInstance().seed(3);
    std::set<float> expected;
    for (int i = 0; i <= 10; ++i) expected.insert(static_cast<float>(i) / 10.0f);
    std::set<float> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(util().randomF(0, 1, 1));
    EXPECT_EQ(seen, expected);
}

TEST(UtilSetRandomTest, DrawsReplayFromTheEngineSeed) {
    auto draw = [] {
        eng::Random::getInstance().seed(2024);
        std::vector<float> values;
        for (int i = 0; i < 5; ++i) {
            values.push_back(static_cast<float>(util().random(0, 1000)));
            values.push_back(util().randomF(0, 5, 2));
        }
        return values;
    };
    EXPECT_EQ(draw(), draw());
}

TEST(UtilSetRandomTest, MaxBelowMinIsReportedAndGivesMin) {
    eng::LogCapture log;
    EXPECT_EQ(util().random(5, 4), 5);
    EXPECT_EQ(util().random(5, 1), 5);
    EXPECT_FLOAT_EQ(util().randomF(2.5f, 1.0f, 1), 2.5f);
    ASSERT_EQ(log.count("最小值大于最大值错误"), 3u);
    EXPECT_TRUE(log.contains("UtilSet.cpp, random,"));
    EXPECT_TRUE(log.contains("UtilSet.cpp, randomF,"));
}

// --- clock and calendar ---

class UtilSetClockTest : public ::testing::Test {
protected:
    eng::Stage stage;
};

TEST_F(UtilSetClockTest, MillisecondsComeFromTheEngineClockBeyondThirtyTwoBits) {
    stage.setClock(1700000000, 123456);
    EXPECT_EQ(util().currentTimeMillis(), 1700000000123LL);
    EXPECT_EQ(util().currentTimeMillisString(), "1700000000123");
}

TEST_F(UtilSetClockTest, DatesConvertFromMillisecondsInAZone) {
    struct Case {
        int64_t ms;
        int zone;
        UtilSet::kDate date;
    };
    const Case cases[] = {
        {0, 8, {1970, 1, 1, 8, 0, 0, 0}},
        {1709210096000, 0, {2024, 2, 29, 12, 34, 56, 0}},
        {1709251200000, 0, {2024, 3, 1, 0, 0, 0, 0}},
        {1704038400000, 8, {2024, 1, 1, 0, 0, 0, 0}},
        {951868799000, 0, {2000, 2, 29, 23, 59, 59, 0}},
        {1677542400000, 0, {2023, 2, 28, 0, 0, 0, 0}},
        {2147483647000, 0, {2038, 1, 19, 3, 14, 7, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        const UtilSet::kDate date = util().convertToDate(c.ms, c.zone);
        EXPECT_EQ(date.year, c.date.year);
        EXPECT_EQ(date.month, c.date.month);
        EXPECT_EQ(date.day, c.date.day);
        EXPECT_EQ(date.hour, c.date.hour);
        EXPECT_EQ(date.minute, c.date.minute);
        EXPECT_EQ(date.second, c.date.second);
        EXPECT_EQ(date.timestamp, c.ms);
    }
}

TEST_F(UtilSetClockTest, TheCurrentDateIsInUtcPlusEightAndFormatsSixFields) {
    stage.setClock(1704038400, 250000);  // 2023-12-31 16:00:00.25 UTC
    const UtilSet::kDate now = util().currentTimeDate();
    EXPECT_EQ(now.timestamp, 1704038400250LL);
    EXPECT_EQ(util().getCurrentTimeFormat("%04d-%02d-%02d %02d:%02d:%02d"), "2024-01-01 00:00:00");
    EXPECT_EQ(util().convertToDateFormat(util().convertToDate(1709210096000, 0), "%d/%d/%d"), "2024/2/29");
}

TEST_F(UtilSetClockTest, AFormatLongerThanTheBufferIsCut) {
    const std::string longFormat = std::string(70, 'x') + "%d";
    EXPECT_EQ(util().convertToDateFormat(util().convertToDate(0, 0), longFormat), std::string(63, 'x'));
}

TEST(UtilSetCalendarTest, AbsoluteDaysCountFromTheFirstOfJanuaryOfYearOne) {
    struct Case {
        int year, month, day;
        int expected;
    };
    const Case cases[] = {
        {1, 1, 1, 0}, {2, 1, 2, 366}, {1970, 1, 1, 719162}, {2024, 3, 1, 738945}, {2023, 3, 1, 738579},
        {2000, 12, 31, 730484},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        UtilSet::kDate date;
        date.year = c.year;
        date.month = c.month;
        date.day = c.day;
        EXPECT_EQ(util().absDay(date), c.expected);
    }
}

// --- numbers and text ---

TEST(UtilSetTextTest, NumbersReadAndWriteThroughStreams) {
    EXPECT_EQ(util().stoa<long long>("9000000000"), 9000000000LL);
    EXPECT_EQ(util().stoa<long long>("-42 apples"), -42);
    EXPECT_EQ(util().stoa<long long>("apples"), 0);
    EXPECT_EQ(util().stoa<long long>(""), 0);
    EXPECT_EQ(util().atos<long long>(-9000000000LL), "-9000000000");
}

TEST(UtilSetTextTest, SplitKeepsEmptyPieces) {
    struct Case {
        std::string text;
        std::string separator;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"a,b,", ",", {"a", "b", ""}},
        {"", ",", {""}},
        {"a", ",", {"a"}},
        {",a", ",", {"", "a"}},
        {"a::b:c", "::", {"a", "b:c"}},
        {"a,b", "", {"a,b"}},
        {"", "", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.separator);
        EXPECT_EQ(util().split(c.text, c.separator), c.pieces);
    }
}

// --- delayed call ---

// Counts this file's calls, so that the key test knows the counter however tests are run.
int delayCallsMade = 0;
void delayInvokedCounted(float delay, const std::function<void(float)>& function) {
    ++delayCallsMade;
    util().delayInvoked(delay, function);
}

bool isDelayKeyScheduled(long index) {
    return eng::Director::getInstance().getScheduler().isScheduled("di_key" + std::to_string(index),
                                                                  UtilSet::getInstance());
}

class UtilSetDelayTest : public ::testing::Test {
protected:
    eng::Stage stage;
};

TEST_F(UtilSetDelayTest, KeysAreNumberedFromZeroInCallOrder) {
    const long first = delayCallsMade;  // 0 when this test runs on its own, as ctest runs it
    delayInvokedCounted(1, [](float) {});
    delayInvokedCounted(1, [](float) {});
    EXPECT_TRUE(isDelayKeyScheduled(first));
    EXPECT_TRUE(isDelayKeyScheduled(first + 1));
    EXPECT_FALSE(isDelayKeyScheduled(first + 2));
}

TEST_F(UtilSetDelayTest, RunsAfterTheDelayAndOnceMoreOnTheNextFrame) {
    std::vector<unsigned> frames;
    delayInvokedCounted(0.5f, [&](float) { frames.push_back(stage.framesRun() + 1); });
    stage.advance(0.5);
    const unsigned dueFrame = stage.framesRun();
    stage.advance(1);
    EXPECT_EQ(frames, (std::vector<unsigned>{dueFrame, dueFrame + 1}));
}

TEST_F(UtilSetDelayTest, ACallMadeWhileTheEngineStandsStillRunsOnceItGoesOn) {
    int runs = 0;
    eng::Director::getInstance().stopAnimation();
    delayInvokedCounted(0.1f, [&](float) { ++runs; });
    stage.advance(0.5);
    EXPECT_EQ(runs, 0);
    eng::Director::getInstance().startAnimation();
    stage.advance(0.5);
    EXPECT_EQ(runs, 2);
}

}  // namespace

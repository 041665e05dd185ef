#include "Classes/util/UtilSet.h"

#include <cmath>
#include <cstdio>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"

namespace {

long _delayKeyCounter = 0;

// Every draw comes from the engine's one seedable stream, so a run can be replayed.
int64_t nextRandom() { return eng::Random::getInstance().next(); }

void logAssertion(const char* message, const char* function, int line) {
    eng::log("Assert failed: %s (%s, %s, line %d)", message, __FILE__, function, line);
}

constexpr char kMinAboveMax[] = "最小值大于最大值错误";

// Days before the first of each month; index 0 stands for no month.
constexpr int kDaysBeforeMonth[13] = {-1, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr int kDaysBeforeMonthLeap[13] = {-1, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysFrom1970To(int year) {
    const int leapDays = ((year - 1) / 4 - 1969 / 4) - ((year - 1) / 100 - 1969 / 100) +
                         ((year - 1) / 400 - 1969 / 400);
    return (year - 1970) * 365 + leapDays;
}

}  // namespace

UtilSet* UtilSet::_instance = nullptr;

UtilSet* UtilSet::getInstance() {
    if (!_instance) _instance = new UtilSet();
    return _instance;
}

void UtilSet::delayInvoked(float delay, const std::function<void(float)>& function) {
    char key[32];
    std::snprintf(key, sizeof key, "di_key%ld", _delayKeyCounter);
    ++_delayKeyCounter;
    // Not paused: while the engine stands still no frame runs, so the call waits anyway, and a
    // paused timer of this object would never be resumed.
    eng::Director::getInstance().getScheduler().schedule(function, this, 0, 1, delay, false, key);
}

bool UtilSet::percentToDo(float p) {
    const int64_t roll = nextRandom() % 100 + 1;
    return static_cast<float>(roll) <= 100 * p;
}

int UtilSet::random(int min, int max) {
    if (min > max) logAssertion(kMinAboveMax, __func__, __LINE__);
    const int64_t count = static_cast<int64_t>(max) - min + 1;
    if (count <= 0) return min;
    return static_cast<int>(nextRandom() % count + min);
}

float UtilSet::randomF(float min, float max, int precision) {
    if (min > max) logAssertion(kMinAboveMax, __func__, __LINE__);
    const float steps = static_cast<float>(std::pow(10.0, precision));
    const int64_t count = static_cast<int64_t>((max - min) * steps) + 1;
    if (count <= 0) return min;
    const int64_t k = nextRandom() % count;
    return (static_cast<float>(k) + min * steps) / steps;
}

int64_t UtilSet::currentTimeMillis() {
    const eng::TimeValue now = eng::Clock::current().now();
    return now.seconds * 1000 + now.microseconds / 1000;
}

std::string UtilSet::currentTimeMillisString() { return atos(currentTimeMillis()); }

UtilSet::kDate UtilSet::convertToDate(int64_t milliseconds, int zoneHours) {
    const int seconds = static_cast<int>(static_cast<int64_t>(zoneHours) * 3600 + milliseconds / 1000);
    kDate date;
    date.second = seconds % 60;
    date.minute = seconds / 60 % 60;
    date.hour = seconds / 3600 % 24;
    const int days = seconds / 86400;

    int year = 1970 + days / 366;
    int rest = days - daysFrom1970To(year);
    while (rest >= (isLeapYear(year) ? 366 : 365)) {
        ++year;
        rest = days - daysFrom1970To(year);
    }
    date.year = year;

    const int* table = rest > 58 && isLeapYear(year) ? kDaysBeforeMonthLeap : kDaysBeforeMonth;
    int month = 12;
    while (month > 1 && table[month] > rest) --month;
    date.month = month;
    date.day = rest - table[month] + 1;
    date.timestamp = milliseconds;
    return date;
}

UtilSet::kDate UtilSet::currentTimeDate() { return convertToDate(currentTimeMillis(), 8); }

std::string UtilSet::convertToDateFormat(const kDate& date, const std::string& format) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format.c_str(), date.year, date.month, date.day, date.hour, date.minute,
                  date.second);
    return buffer;
}

std::string UtilSet::getCurrentTimeFormat(const std::string& format) {
    return convertToDateFormat(currentTimeDate(), format);
}

int UtilSet::absDay(const kDate& date) {
    const int before = date.year - 1;
    int days = before * 365 + before / 4 - before / 100 + before / 400;
    for (int month = 1; month < date.month && month <= 12; ++month) {
        days += kMonthLengths[month - 1];
        if (month == 2 && isLeapYear(date.year)) ++days;
    }
    return days + date.day - 1;
}

std::vector<std::string> UtilSet::split(const std::string& text, const std::string& separator) {
    if (separator.empty()) return {text};
    const std::string work = text + separator;
    std::vector<std::string> pieces;
    size_t i = 0;
    while (i < work.size()) {
        const size_t pos = work.find(separator, i);
        if (pos == std::string::npos) break;
        pieces.push_back(work.substr(i, pos - i));
        i = pos + separator.size();
    }
    return pieces;
}

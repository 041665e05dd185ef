/*
 * Converts a millisecond count to calendar fields by plain arithmetic, writes such fields as text
 * and numbers days for comparing dates. The conversion finds the year first, then the month from a
 * table of days gone before it, and what remains is the day. The formatter reads the format itself
 * and gives snprintf only conversions rebuilt from checked pieces. No state is kept between calls.
 */
#include "Classes/util/CalendarDate.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

namespace {

constexpr size_t kFormattedLimit = 63;
constexpr int kFieldCount = 6;
// A field wider than the whole result shows nothing more before the cut; the cap keeps each piece
// small.
constexpr int kWidthLimit = 80;

// Days before the first of each month; index 0 stands for no month.
constexpr int kDaysBeforeMonth[13] = {-1, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
// Differs from the common table only from March on, where each entry is one higher.
constexpr int kDaysBeforeMonthLeap[13] = {-1, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool isLeapYear(int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Adds one day for each leap year from 1970 up to the year before `year`. For 1973 that is 3 * 365
// plus 1 for 1972, so 1096.
int64_t daysFrom1970To(int64_t year) {
    const int64_t leapDays =
        ((year - 1) / 4 - 1969 / 4) - ((year - 1) / 100 - 1969 / 100) + ((year - 1) / 400 - 1969 / 400);
    return (year - 1970) * 365 + leapDays;
}

// One checked integer conversion: the text it spans in the format and the printf form rebuilt
// from the checked pieces.
struct Conversion {
    // Counted in the caller's format, not in printfForm, whose length can differ: "%200d" becomes
    // "%80d" and "%.d" becomes "%.0d".
    size_t length = 0;
    std::string printfForm;
};

// Capping at every digit keeps a long number from overflowing, while all its digits are still
// passed over: "200" goes 2, 20, 80.
size_t skipDigits(const std::string& text, size_t at, int& value) {
    value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        value = std::min(kWidthLimit, value * 10 + (text[at] - '0'));
        ++at;
    }
    return at;
}

// The conversion that starts with the "%" at `start`, when it is one of the checked forms.
std::optional<Conversion> readConversion(const std::string& format, size_t start) {
    size_t at = start + 1;
    std::string form = "%";
    while (at < format.size() && std::string("-+ 0#").find(format[at]) != std::string::npos)
        form += format[at++];
    int width = 0;
    const size_t widthEnd = skipDigits(format, at, width);
    // Leading zeros were already taken as flags, so "%02d" arrives here with flag 0 and width 2.
    if (widthEnd > at) form += std::to_string(width);
    at = widthEnd;
    if (at < format.size() && format[at] == '.') {
        int precision = 0;
        at = skipDigits(format, at + 1, precision);
        form += '.';
        form += std::to_string(precision);
    }
    if (at >= format.size() || (format[at] != 'd' && format[at] != 'i')) return std::nullopt;
    form += 'd';
    return Conversion{at + 1 - start, form};
}

std::string formatOne(const std::string& printfForm, int value) {
    // Width and precision are each at most 80, so the longest piece, with its sign and end mark,
    // fits.
    char piece[kWidthLimit * 2 + 8];
    std::snprintf(piece, sizeof piece, printfForm.c_str(), value);
    return piece;
}

}  // namespace

CalendarDate dateFromMilliseconds(int64_t milliseconds, int zoneHours) {
    // The zone is added before splitting, so the fields are local time, while timestamp below
    // keeps the unshifted moment.
    const int64_t seconds = static_cast<int64_t>(zoneHours) * 3600 + milliseconds / 1000;
    CalendarDate date;
    date.second = static_cast<int>(seconds % 60);
    date.minute = static_cast<int>(seconds / 60 % 60);
    date.hour = static_cast<int>(seconds / 3600 % 24);
    const int64_t days = seconds / 86400;

    // Dividing by 366 can guess too early a year but not too late a one, so the loop only steps
    // forward. Day 19723 starts at 2023 with 365 days left over, which moves it to 2024 with 0
    // left: 1 January.
    int64_t year = 1970 + days / 366;
    int64_t rest = days - daysFrom1970To(year);
    while (rest >= (isLeapYear(year) ? 366 : 365)) {
        ++year;
        rest = days - daysFrom1970To(year);
    }
    date.year = static_cast<int>(year);

    // The tables agree up to day 58, 28 February. In a leap year day 59 is below the 60 of March,
    // so it stays in month 2 and gives 59 - 31 + 1 = 29.
    const int* table = rest > 58 && isLeapYear(year) ? kDaysBeforeMonthLeap : kDaysBeforeMonth;
    int month = 12;
    while (month > 1 && table[month] > rest) --month;
    date.month = month;
    date.day = static_cast<int>(rest - table[month] + 1);
    date.timestamp = milliseconds;
    return date;
}

std::string formatDate(const CalendarDate& date, const std::string& format) {
    const int fields[kFieldCount] = {date.year, date.month, date.day, date.hour, date.minute, date.second};
    int used = 0;
    std::string result;
    size_t at = 0;
    while (at < format.size() && result.size() < kFormattedLimit) {
        if (format[at] != '%') {
            result += format[at++];
            continue;
        }
        if (at + 1 < format.size() && format[at + 1] == '%') {
            result += '%';
            at += 2;
            continue;
        }
        const std::optional<Conversion> conversion =
            used < kFieldCount ? readConversion(format, at) : std::nullopt;
        if (!conversion) {
            // Only the "%" is copied here. The rest of an unaccepted conversion follows as
            // ordinary text on the next rounds.
            result += format[at++];
            continue;
        }
        result += formatOne(conversion->printfForm, fields[used++]);
        at += conversion->length;
    }
    // The loop checks the length before adding a piece, so the last piece can run past the limit.
    if (result.size() > kFormattedLimit) result.resize(kFormattedLimit);
    return result;
}

// Whole years come first, then whole months, then the day. For 1 March 2024 that is 738885 + 31 +
// 29 + 0 = 738945.
int daysSinceYearOne(const CalendarDate& date) {
    const int before = date.year - 1;
    int days = before * 365 + before / 4 - before / 100 + before / 400;
    for (int month = 1; month < date.month && month <= 12; ++month) {
        days += kMonthLengths[month - 1];
        if (month == 2 && isLeapYear(date.year)) ++days;
    }
    return days + date.day - 1;
}

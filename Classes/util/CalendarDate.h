#pragma once

#include <cstdint>
#include <string>

// A calendar date and time of day, with the moment it was made from.
struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int64_t timestamp = 0;  // milliseconds since 1 January 1970 00:00 UTC
};

// The date and time `milliseconds` after 1970 in the zone UTC+zoneHours. Seconds are counted in 64
// bits, so dates after January 2038 come out right.
CalendarDate dateFromMilliseconds(int64_t milliseconds, int zoneHours);

// `format` with its integer conversions filled by year, month, day, hour, minute and second in that
// order, printf-style: "%", flags from "-+ 0#", a width and a precision of digits, then "d" or "i";
// "%%" gives one "%". Anything else, and conversions after the sixth, is copied as it stands: the
// format is the caller's text, never handed to printf. The result is cut to 63 characters.
std::string formatDate(const CalendarDate& date, const std::string& format);

// Days since 1 January of year 1 (day 0).
int daysSinceYearOne(const CalendarDate& date);

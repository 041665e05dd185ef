#pragma once

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

// The game's grab bag of small services, one instance for the whole run.
class UtilSet : public eng::Ref {
public:
    // A calendar date and time of day, with the moment it was made from.
    struct kDate {
        int year = 0;
        int month = 0;
        int day = 0;
        int hour = 0;
        int minute = 0;
        int second = 0;
        int64_t timestamp = 0;  // milliseconds since 1 January 1970 00:00 UTC
    };

    static UtilSet* getInstance();
    ~UtilSet() override = default;

    // Runs `function` once the delay has passed and once more on the following frame.
    void delayInvoked(float delay, const std::function<void(float)>& function);

    // True with probability p.
    bool percentToDo(float p);
    // Uniform over min .. max, both included; min when max is below min.
    int random(int min, int max);
    // Uniform over min .. max, both included, in steps of 10^-precision; min when max is below min.
    float randomF(float min, float max, int precision);

    int64_t currentTimeMillis();
    std::string currentTimeMillisString();
    kDate convertToDate(int64_t milliseconds, int zoneHours);
    // Now, in the zone UTC+8.
    kDate currentTimeDate();
    // `format` gets year, month, day, hour, minute and second as six ints, printf-style. The result
    // is cut to 63 characters.
    std::string convertToDateFormat(const kDate& date, const std::string& format);
    std::string getCurrentTimeFormat(const std::string& format);
    // Days since 1 January of year 1 (day 0).
    int absDay(const kDate& date);

    // 0 when the text does not begin with a number.
    template <typename T>
    T stoa(const std::string& text) {
        T value{};
        std::istringstream stream(text);
        stream >> value;
        return value;
    }
    template <typename T>
    std::string atos(const T& value) {
        std::ostringstream stream;
        stream << value;
        return stream.str();
    }
    // One piece per separator-ended run, empty pieces included; an empty separator gives the
    // whole text as the one piece.
    std::vector<std::string> split(const std::string& text, const std::string& separator);

    bool isAndroidSystem() { return true; }
    bool isiPhoneSystem() { return false; }

private:
    UtilSet() = default;

    static UtilSet* _instance;
};

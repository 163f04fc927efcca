// UTC date and time of a fix.
#include "telemetry/fix_utc_time.h"

#include <cstdio>

namespace korvi::telemetry {

namespace {

// ParseRMC adds this same shift to the sentence's hour, so subtracting it recovers the hour as the
// sentence wrote it; a stored hour of 9 to 32 maps back to 0 to 23.
constexpr int kCameraHourShift = 9;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<UtcTime> FixUtcTime(const CGPSData& fix)
{
    UtcTime t;
    // An empty date field reads as year 0, month 0 and day 0; it passes this test but fails the
    // month test below.
    if (fix.year < 0 || fix.year > 99)
        return std::nullopt;
    t.year = fix.year < 70 ? 2000 + fix.year : 1900 + fix.year;
    t.month = fix.month;
    t.day = fix.day;
    t.hour = fix.hour - kCameraHourShift;
    t.minute = fix.minute;
    t.second = fix.second;
    // Month is tested before DaysInMonth runs, so kDays is only indexed with 1 to 12. Day 29 of
    // month 2 passes for 2024 and fails for 2023.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month))
        return std::nullopt;
    // Nothing wraps into the previous or next day: a stored hour outside 9 to 32 leaves the fix
    // without a time.
    if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
        return std::nullopt;
    return t;
}

std::string Iso8601(const UtcTime& t)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

}  // namespace korvi::telemetry

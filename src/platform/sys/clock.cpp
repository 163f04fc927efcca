/*
 * Gives the Windows-style calls GetLocalTime, GetTimeZoneInformation and GetLastError over the C
 * library's clock and zone. GetLocalTime asks the clock bound in the system services for "now" and
 * builds a SystemClock when none is bound, so both paths return the same SYSTEMTIME shape. The
 * zone call reads the globals that tzset fills. A file-wide error code is shared: in this file
 * only GetTimeZoneInformation writes it, on every call, and GetLastError returns it.
 */
#include "platform/sys/clock.h"

#include "platform/sys/system_services.h"

#include <cerrno>
#include <ctime>

namespace {
// Starts as success, so GetLastError before any failing call reports ERROR_SUCCESS.
DWORD lastError = ERROR_SUCCESS;
}

namespace korvi::sys {

SYSTEMTIME SystemClock::LocalTime() const
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    SYSTEMTIME t;
    // When the conversion fails the SYSTEMTIME is returned with every field still 0.
    if (!localtime_r(&now.tv_sec, &local))
        return t;
    // tm_year counts from 1900 and tm_mon from 0, so 2024 arrives as 124 and March as 2.
    t.wYear = static_cast<WORD>(local.tm_year + 1900);
    t.wMonth = static_cast<WORD>(local.tm_mon + 1);
    t.wDayOfWeek = static_cast<WORD>(local.tm_wday);
    t.wDay = static_cast<WORD>(local.tm_mday);
    t.wHour = static_cast<WORD>(local.tm_hour);
    t.wMinute = static_cast<WORD>(local.tm_min);
    t.wSecond = static_cast<WORD>(local.tm_sec);
    // Nanoseconds become whole milliseconds by truncation: 123456789 ns gives 123.
    t.wMilliseconds = static_cast<WORD>(now.tv_nsec / 1000000);
    return t;
}

}  // namespace korvi::sys

void GetLocalTime(SYSTEMTIME* time)
{
    if (!time)
        return;
    if (const korvi::sys::Clock* clock = korvi::sys::BoundSystemServices().clock)
        *time = clock->LocalTime();
    else
        *time = korvi::sys::SystemClock().LocalTime();
}

DWORD GetTimeZoneInformation(TIME_ZONE_INFORMATION* info)
{
    if (!info) {
        lastError = ERROR_INVALID_PARAMETER;
        return TIME_ZONE_ID_INVALID;
    }
    // The zone may have changed since the last call (TZ set by the user or a test).
    tzset();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    errno = 0;
    if (!localtime_r(&now, &local)) {
        // A failure that leaves errno at 0 still reports a nonzero error.
        lastError = errno ? static_cast<DWORD>(errno) : static_cast<DWORD>(ERROR_INVALID_PARAMETER);
        return TIME_ZONE_ID_INVALID;
    }
    // timezone holds seconds west of UTC for standard time, so CET's -3600 gives a Bias of -60.
    info->Bias = static_cast<LONG>(timezone / 60);
    info->StandardName = tzname[0] ? tzname[0] : "";
    info->DaylightName = tzname[1] ? tzname[1] : "";
    lastError = ERROR_SUCCESS;
    if (!daylight)
        return TIME_ZONE_ID_UNKNOWN;
    return local.tm_isdst > 0 ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD;
}

DWORD GetLastError() { return lastError; }

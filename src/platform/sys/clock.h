// The computer's clock and time zone as the system's calls give them (GetLocalTime,
// GetTimeZoneInformation). The local time comes from the bound clock (system_services.h), or from
// the computer's when none is bound, so a test can fix "now"; the zone is the C library's (TZ, else
// /etc/localtime). UI thread only, like the binding.
#pragma once
#include "platform/sys/win_types.h"

#include <string>

struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0;      // 1..12
    WORD wDayOfWeek = 0;  // 0 Sunday
    WORD wDay = 0;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};

// Bias: minutes to add to local standard time to get UTC (west positive), daylight saving not
// included; the names are the C library's abbreviations ("CET", "CEST").
struct TIME_ZONE_INFORMATION {
    LONG Bias = 0;
    std::string StandardName;
    std::string DaylightName;
};

constexpr DWORD TIME_ZONE_ID_UNKNOWN = 0;  // the zone has no daylight saving
constexpr DWORD TIME_ZONE_ID_STANDARD = 1;
constexpr DWORD TIME_ZONE_ID_DAYLIGHT = 2;
constexpr DWORD TIME_ZONE_ID_INVALID = 0xFFFFFFFF;

namespace korvi::sys {

// What "now" is in local time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual SYSTEMTIME LocalTime() const = 0;
};

// The computer's clock in the C library's local zone.
class SystemClock : public Clock {
public:
    SYSTEMTIME LocalTime() const override;
};

// A clock standing still at one moment.
class FixedClock : public Clock {
public:
    explicit FixedClock(SYSTEMTIME now) : now_(now) {}
    SYSTEMTIME LocalTime() const override { return now_; }

private:
    SYSTEMTIME now_;
};

}  // namespace korvi::sys

void GetLocalTime(SYSTEMTIME* time);
// TIME_ZONE_ID_STANDARD or _DAYLIGHT by the state now, _UNKNOWN for a zone without daylight
// saving, _INVALID (and `info` untouched) when the C library cannot tell the local time.
DWORD GetTimeZoneInformation(TIME_ZONE_INFORMATION* info);
// The error of the last call that failed here (ERROR_SUCCESS or the C library's errno).
DWORD GetLastError();

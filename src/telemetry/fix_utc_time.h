// The true UTC time of a fix, taken from its sentence's own date and time (the stored hour
// carries the camera's +9), for export formats that need a real timestamp.
#pragma once
#include <optional>
#include <string>

#include "telemetry/gps_data.h"

namespace korvi::telemetry {

struct UtcTime {
    int year = 0;  // four digits: 2000 + yy below 70, else 1900 + yy
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// None when the fields do not make a real date and time (an empty or corrupt date, say).
std::optional<UtcTime> FixUtcTime(const CGPSData& fix);

// "YYYY-MM-DDThh:mm:ssZ".
std::string Iso8601(const UtcTime& time);

}  // namespace korvi::telemetry

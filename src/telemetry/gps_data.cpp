// Parsing of one RMC sentence into CGPSData.
#include "telemetry/gps_data.h"

#include <array>
#include <cmath>
#include <ctime>
#include <limits>

#include "platform/sys/c_number_text.h"

namespace korvi::telemetry {

namespace {

constexpr double kKmhPerKnot = 1.852;
constexpr int kCameraHourShift = 9;

// Yields the comma-separated fields of a sentence in order; empty fields between commas count.
class FieldCursor {
public:
    explicit FieldCursor(std::string_view text) : rest_(text)
    {
        while (!rest_.empty() && rest_.front() == ',')
            rest_.remove_prefix(1);
        more_ = !rest_.empty();
    }

    bool Next(std::string_view& field)
    {
        if (!more_)
            return false;
        const size_t comma = rest_.find(',');
        if (comma == std::string_view::npos) {
            field = rest_;
            more_ = false;
        } else {
            field = rest_.substr(0, comma);
            rest_.remove_prefix(comma + 1);
        }
        return true;
    }

private:
    std::string_view rest_;
    bool more_ = false;
};

// Characters 2n+1 and 2n+2 of a field such as hhmmss or ddmmyy, read as an integer.
int Pair(std::string_view field, size_t n)
{
    const size_t start = 2 * n;
    return start < field.size() ? sys::ReadCInteger(field.substr(start, 2)) : 0;
}

// float's range is narrower than double's; converting beyond it is undefined, so saturate.
double ToSinglePrecision(double value)
{
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
        return std::copysign(std::numeric_limits<double>::infinity(), value);
    return static_cast<double>(static_cast<float>(value));
}

std::int64_t LocalStamp(int year, int month, int day, int hour, int minute, int second)
{
    std::tm fields{};
    fields.tm_year = (year < 70 ? 2000 + year : 1900 + year) - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;  // let the zone's rules decide daylight saving
    const std::time_t stamp = std::mktime(&fields);
    return stamp < 0 ? -1 : static_cast<std::int64_t>(stamp);  // nothing before 1970, as a failure
}

}  // namespace

bool CGPSData::IsRmcSentence(std::string_view sentence)
{
    static constexpr std::array<std::string_view, 6> kPrefixes = {"$GPRMC", "$GNRMC", "$GLRMC",
                                                                  "$GARMC", "$GBRMC", "$BDRMC"};
    for (std::string_view prefix : kPrefixes) {
        if (sentence.starts_with(prefix))
            return true;
    }
    return false;
}

bool CGPSData::ParseRMC(int offsetMs, std::string_view sentence)
{
    *this = CGPSData{};
    offset = offsetMs;

    FieldCursor fields(sentence);
    std::string_view field;
    if (!fields.Next(field))  // 0: the sentence's name
        return false;
    if (!fields.Next(field))  // 1: hhmmss[.sss]
        return false;
    hour = Pair(field, 0) + kCameraHourShift;
    minute = Pair(field, 1);
    second = Pair(field, 2);
    if (!fields.Next(field))  // 2: status
        return false;
    valid = field.starts_with('A');
    if (!fields.Next(field))  // 3: latitude
        return false;
    latitude = sys::ReadCReal(field);
    if (!fields.Next(field))  // 4: N or S
        return false;
    if (!field.starts_with('N'))
        latitude = -latitude;
    if (!fields.Next(field))  // 5: longitude
        return false;
    longitude = sys::ReadCReal(field);
    if (!fields.Next(field))  // 6: E or W
        return false;
    if (!field.starts_with('E'))
        longitude = -longitude;
    if (!fields.Next(field))  // 7: speed in knots
        return false;
    speed = ToSinglePrecision(sys::ReadCReal(field) * kKmhPerKnot);
    if (!fields.Next(field))  // 8: course
        return false;
    course = ToSinglePrecision(sys::ReadCReal(field));
    if (!fields.Next(field))  // 9: ddmmyy
        return false;
    day = Pair(field, 0);
    month = Pair(field, 1);
    year = Pair(field, 2);
    stamp = LocalStamp(year, month, day, hour, minute, second);
    return true;
}

}  // namespace korvi::telemetry

// Map points of a track.
#include "telemetry/gps_track.h"

#include <cmath>

#include "telemetry/decimal_degrees.h"

namespace korvi::telemetry {

namespace {

constexpr std::int64_t kMicro = 1000000;

std::optional<std::int64_t> ToMicro(double degrees, double limit)
{
    // This coarse test rejects NaN, infinities and values far past the limit before the multiply,
    // so llround gets a number an int64 holds. The extra 1.0 lets values just past the limit be
    // judged exactly after rounding.
    if (!std::isfinite(degrees) || std::fabs(degrees) > limit + 1.0)
        return std::nullopt;
    return std::llround(degrees * static_cast<double>(kMicro));
}

}  // namespace

std::optional<MapPoint> ToMapPoint(const CGPSData& fix)
{
    const auto lat = ToMicro(DecimalDegrees(fix.latitude), 90.0);
    const auto lon = ToMicro(DecimalDegrees(fix.longitude), 180.0);
    // The range is checked on the rounded micro-degrees. For example, 90.0000004 rounds to
    // 90000000 and passes, while 90.0000006 rounds to 90000001 and fails.
    if (!lat || !lon || *lat < -90 * kMicro || *lat > 90 * kMicro || *lon < -180 * kMicro || *lon > 180 * kMicro)
        return std::nullopt;
    MapPoint point;
    point.latitudeMicro = *lat;
    // 180 east and 180 west are one meridian, so mapping +180e6 to -180e6 keeps every longitude
    // below 180e6.
    point.longitudeMicro = *lon == 180 * kMicro ? -180 * kMicro : *lon;
    // The pointer refers into the track's fixes vector, so it is valid only while that vector is
    // alive and unchanged.
    point.fix = &fix;
    return point;
}

std::vector<MapPoint> MapPoints(const GpsTrack& track)
{
    std::vector<MapPoint> points;
    points.reserve(track.fixes.size());
    for (const CGPSData& fix : track.fixes) {
        if (const auto point = ToMapPoint(fix))
            points.push_back(*point);
    }
    return points;
}

std::string MicroDegreesText(std::int64_t micro)
{
    const bool negative = micro < 0;
    // Negating micro + 1 and then adding 1 takes the magnitude without overflow, even for the most
    // negative int64.
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(micro + 1)) + 1 : static_cast<std::uint64_t>(micro);
    std::string fraction = std::to_string(magnitude % kMicro);
    // The fraction is zero-padded to six digits: 37000042 leaves 42, which becomes "000042",
    // giving "37.000042".
    fraction.insert(0, 6 - fraction.size(), '0');
    // The sign is written from the original value, so -5 still prints as "-0.000005" although its
    // whole part is 0.
    return (negative ? "-" : "") + std::to_string(magnitude / kMicro) + "." + fraction;
}

}  // namespace korvi::telemetry

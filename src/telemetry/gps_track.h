// A recording's GPS track as the exporters take it, and the points of it a map can show.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "telemetry/gps_data.h"

namespace korvi::telemetry {

struct GpsTrack {
    std::string name;  // the recording's name, shown by mapping programs
    std::vector<CGPSData> fixes;
};

// A fix's position in whole micro-degrees, so every format prints the same six decimals and
// range checks see exactly what is printed.
struct MapPoint {
    std::int64_t latitudeMicro = 0;   // -90e6 .. 90e6
    std::int64_t longitudeMicro = 0;  // -180e6 .. below 180e6 (180 east is written as 180 west)
    const CGPSData* fix = nullptr;
};

// None for a fix whose coordinates are not a place on Earth (corrupt numbers, infinities).
std::optional<MapPoint> ToMapPoint(const CGPSData& fix);
std::vector<MapPoint> MapPoints(const GpsTrack& track);

// "-37.518723" from -37518723.
std::string MicroDegreesText(std::int64_t micro);

}  // namespace korvi::telemetry

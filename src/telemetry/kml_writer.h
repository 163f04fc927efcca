// KML 2.2 export: one placemark per recording, its fixes as a LineString.
#pragma once
#include <ostream>
#include <vector>

#include "telemetry/gps_track.h"

namespace korvi::telemetry {

// A LineString needs two positions: a track of one mappable fix becomes a Point placemark, a track
// of none is left out.
void WriteKml(std::ostream& out, const std::vector<GpsTrack>& tracks);

}  // namespace korvi::telemetry

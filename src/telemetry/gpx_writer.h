// GPX 1.1 export: one <trk> per recording, points with their true UTC time, speed and course.
#pragma once
#include <ostream>
#include <vector>

#include "telemetry/gps_track.h"

namespace korvi::telemetry {

// Tracks without a mappable point are left out. Speed (m/s) and course go into the widely read
// TrackPointExtension, since GPX 1.1 itself has no element for them.
void WriteGpx(std::ostream& out, const std::vector<GpsTrack>& tracks);

}  // namespace korvi::telemetry

// GeoJSON (RFC 7946) export: a LineString Feature per recording, longitude before latitude.
#pragma once
#include <ostream>
#include <vector>

#include "telemetry/gps_track.h"

namespace korvi::telemetry {

// One Feature whose "name" property is the track's name. A LineString needs two positions: one
// mappable fix gives a Point, none gives a null geometry.
void WriteGeoJsonFeature(std::ostream& out, const GpsTrack& track);

// A FeatureCollection of the tracks that have a mappable fix.
void WriteGeoJsonCollection(std::ostream& out, const std::vector<GpsTrack>& tracks);

}  // namespace korvi::telemetry

// The GeoJSON writer.
#include "telemetry/geojson_writer.h"

#include "telemetry/markup_text.h"

namespace korvi::telemetry {

namespace {

void WritePosition(std::ostream& out, const MapPoint& point)
{
    // RFC 7946 positions put longitude first, and MicroDegreesText prints six decimals with a
    // point whatever the locale.
    out << '[' << MicroDegreesText(point.longitudeMicro) << ',' << MicroDegreesText(point.latitudeMicro) << ']';
}

void WriteFeature(std::ostream& out, const GpsTrack& track, const std::vector<MapPoint>& points)
{
    out << "{\"type\":\"Feature\",\"properties\":{\"name\":" << JsonString(track.name) << "},\"geometry\":";
    // Only WriteGeoJsonFeature reaches this case, because the collection skips tracks with no
    // mappable fix.
    if (points.empty()) {
        out << "null";
    } else if (points.size() == 1) {
        out << "{\"type\":\"Point\",\"coordinates\":";
        WritePosition(out, points.front());
        out << '}';
    } else {
        out << "{\"type\":\"LineString\",\"coordinates\":[";
        for (size_t i = 0; i < points.size(); ++i) {
            if (i)
                out << ',';
            WritePosition(out, points[i]);
        }
        out << "]}";
    }
    out << '}';
}

}  // namespace

void WriteGeoJsonFeature(std::ostream& out, const GpsTrack& track)
{
    // Unlike the collection, a single track with no mappable fix still yields a Feature, with a
    // null geometry.
    WriteFeature(out, track, MapPoints(track));
    out << '\n';
}

void WriteGeoJsonCollection(std::ostream& out, const std::vector<GpsTrack>& tracks)
{
    out << "{\"type\":\"FeatureCollection\",\"features\":[";
    bool first = true;
    for (const GpsTrack& track : tracks) {
        // The points are computed once and reused both for the emptiness test and for the write.
        const std::vector<MapPoint> points = MapPoints(track);
        if (points.empty())
            continue;
        // The first feature is preceded by "\n" and later ones by ",\n". With no mappable track
        // the result is an empty features array.
        out << (first ? "\n" : ",\n");
        WriteFeature(out, track, points);
        first = false;
    }
    out << "\n]}\n";
}

}  // namespace korvi::telemetry

// The GPX writer.
#include "telemetry/gpx_writer.h"

#include <cmath>

#include "telemetry/fix_utc_time.h"
#include "telemetry/fixed_decimal.h"
#include "telemetry/markup_text.h"

namespace korvi::telemetry {

namespace {

void WritePoint(std::ostream& out, const MapPoint& point)
{
    // point.fix must still point at a live fix. WriteGpx builds the points from the same track
    // just before writing, which keeps it so.
    const CGPSData& fix = *point.fix;
    out << "      <trkpt lat=\"" << MicroDegreesText(point.latitudeMicro) << "\" lon=\""
        << MicroDegreesText(point.longitudeMicro) << "\">\n";
    // A fix whose date or time fields do not form a real moment gets no <time> element rather than
    // a wrong one.
    if (const auto time = FixUtcTime(fix))
        out << "        <time>" << Iso8601(*time) << "</time>\n";
    // NaN and negative speeds are dropped, and a course is kept only in [0, 360), so 360.0 itself
    // is left out.
    const bool hasSpeed = std::isfinite(fix.speed) && fix.speed >= 0.0;
    const bool hasCourse = std::isfinite(fix.course) && fix.course >= 0.0 && fix.course < 360.0;
    // The extensions block is written only when at least one value passed, so no empty
    // TrackPointExtension appears.
    if (hasSpeed || hasCourse) {
        out << "        <extensions><gpxtpx:TrackPointExtension>";
        if (hasSpeed)
            out << "<gpxtpx:speed>" << FixedDecimal(fix.speed / 3.6, 3) << "</gpxtpx:speed>";
        if (hasCourse)
            out << "<gpxtpx:course>" << FixedDecimal(fix.course, 1) << "</gpxtpx:course>";
        out << "</gpxtpx:TrackPointExtension></extensions>\n";
    }
    out << "      </trkpt>\n";
}

}  // namespace

void WriteGpx(std::ostream& out, const std::vector<GpsTrack>& tracks)
{
    // The gpxtpx prefix is declared on the root, so the extension elements in WritePoint resolve
    // to the TrackPointExtension namespace.
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gpx version=\"1.1\" creator=\"KORVI Player\"\n"
           "     xmlns=\"http://www.topografix.com/GPX/1/1\"\n"
           "     xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
           "     xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v2\"\n"
           "     xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 "
           "http://www.topografix.com/GPX/1/1/gpx.xsd\">\n";
    for (const GpsTrack& track : tracks) {
        const std::vector<MapPoint> points = MapPoints(track);
        // Tracks without a mappable point are skipped; with none at all the file is a bare <gpx>
        // root.
        if (points.empty())
            continue;
        out << "  <trk>\n    <name>" << XmlText(track.name) << "</name>\n    <trkseg>\n";
        for (const MapPoint& point : points)
            WritePoint(out, point);
        out << "    </trkseg>\n  </trk>\n";
    }
    out << "</gpx>\n";
}

}  // namespace korvi::telemetry

// The KML writer.
#include "telemetry/kml_writer.h"

#include "telemetry/markup_text.h"

namespace korvi::telemetry {

void WriteKml(std::ostream& out, const std::vector<GpsTrack>& tracks)
{
    // The document's name is fixed text, while each placemark carries its own track's name.
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
           "  <Document>\n"
           "    <name>KORVI Player GPS tracks</name>\n";
    for (const GpsTrack& track : tracks) {
        const std::vector<MapPoint> points = MapPoints(track);
        if (points.empty())
            continue;
        // One mappable point gives a Point placemark; two or more give a LineString.
        const bool line = points.size() >= 2;
        out << "    <Placemark>\n      <name>" << XmlText(track.name) << "</name>\n"
            << (line ? "      <LineString>\n        <tessellate>1</tessellate>\n" : "      <Point>\n")
            << "        <coordinates>";
        for (size_t i = 0; i < points.size(); ++i) {
            // KML coordinates are longitude,latitude tuples separated by single spaces, with no
            // altitude.
            out << (i ? " " : "") << MicroDegreesText(points[i].longitudeMicro) << ','
                << MicroDegreesText(points[i].latitudeMicro);
        }
        // The closing tag is chosen from the same flag as the opening one, so the two always
        // match.
        out << "</coordinates>\n" << (line ? "      </LineString>\n" : "      </Point>\n") << "    </Placemark>\n";
    }
    out << "  </Document>\n</kml>\n";
}

}  // namespace korvi::telemetry

// GPX, KML and GeoJSON exports: structure, values, and what happens to unmappable fixes.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <sstream>

#include "telemetry/geojson_writer.h"
#include "telemetry/gpx_writer.h"
#include "telemetry/kml_writer.h"
#include "telemetry/text_data.h"
#include "temp_dir.h"
#include "xml_check.h"

using namespace korvi::telemetry;
using namespace korvi::test;

namespace {

// Feeds each sentence to a CTextData at a timestamp of its index times 1000, so the samples keep
// their order, and pairs the name with whatever samples the data kept.
GpsTrack Track(const std::string& name, const std::vector<std::string>& sentences)
{
    CTextData data;
    for (size_t i = 0; i < sentences.size(); ++i)
        data.AddGpsLine(static_cast<int>(i) * 1000, sentences[i]);
    return {name, data.GpsSamples()};
}

const std::string kSeoul = "$GPRMC,031205.000,A,3731.1234,N,12701.5000,E,10.5,87.3,150712,,,A*6C";

// One track that exercises every rule: time conversion, invalid dates, the antimeridian, a point
// that is not on Earth, and a name that XML and JSON must escape.
std::vector<GpsTrack> Tracks()
{
    // The first track's six sentences keep five points once the 91-degree fix is dropped; "empty"
    // has none and "single" has one, so writers that skip pointless tracks write two.
    return {
        Track("20120715_031205_NOR_F & <rear> \xff\"q\"",
              {
                  kSeoul,
                  "$GPRMC,235959,A,3731.1300,N,12701.5100,E,0,,311212",     // 23:59:59 UTC stays on its day
                  "$GPRMC,120000,A,3731.1400,N,12701.5200,E,1,1,290213",    // no 29 Feb in 2013: no time
                  "$GPRMC,120000,A,9100.0000,N,12701.5300,E,1,1,150712",    // 91 degrees north: left out
                  "$GPRMC,120000,A,3345.5000,S,18000.0000,E,1,400,290212",  // 180E written as 180W
                  "$GPRMC,120000,A,3345.5000,S,05824.0000,W,1,1,",          // no date: no time
              }),
        Track("empty", {}),
        Track("single", {"$GNRMC,010000,A,0100.0000,N,00100.0000,E,0,0,010120"}),
    };
}

// Runs one writer on a fresh Tracks() and returns its whole output, so each test reads the same
// input.
std::string Written(void (*write)(std::ostream&, const std::vector<GpsTrack>&))
{
    std::ostringstream out;
    write(out, Tracks());
    return out.str();
}

}  // namespace

TEST(TrackExport, GpxIsValidWithUtcTimesAndSpeeds)
{
    TempDir dir;
    const std::string gpx = Written(WriteGpx);
    const auto file = dir.Write("tracks.gpx", gpx);
    // The schema check must pass before the XPath counts below, which read the same file, mean
    // anything.
    const ProcessResult check = ValidateGpx(file);
    EXPECT_EQ(check.exitCode, 0) << check.err;

    EXPECT_EQ(XPathValue(file, "count(//*[local-name()='trk'])"), "2");  // "empty" has no point
    // Five points from the first track plus one from "single".
    EXPECT_EQ(XPathValue(file, "count(//*[local-name()='trkpt'])"), "6");
    // Times for Seoul, 31 Dec 2012, 29 Feb 2012 (a leap year) and "single"; the 29 Feb 2013 fix
    // and the dateless one get none.
    EXPECT_EQ(XPathValue(file, "count(//*[local-name()='time'])"), "4");
    // The invalid byte 0xff comes out as the UTF-8 replacement character, and &, <, > and the
    // quotes as entities.
    EXPECT_NE(gpx.find("<name>20120715_031205_NOR_F &amp; &lt;rear&gt; \xEF\xBF\xBD&quot;q&quot;</name>"),
              std::string::npos);
    // 3731.1234 is 37 + 31.1234/60 = 37.518723, 12701.5000 is 127 + 1.5/60 = 127.025, and 10.5
    // knots times 0.514444 is 5.402 m/s.
    EXPECT_NE(gpx.find("<trkpt lat=\"37.518723\" lon=\"127.025000\">\n"
                       "        <time>2012-07-15T03:12:05Z</time>\n"
                       "        <extensions><gpxtpx:TrackPointExtension><gpxtpx:speed>5.402</gpxtpx:speed>"
                       "<gpxtpx:course>87.3</gpxtpx:course>"),
              std::string::npos);
    EXPECT_NE(gpx.find("<time>2012-12-31T23:59:59Z</time>"), std::string::npos);
    // 3345.5 S is -(33 + 45.5/60) = -33.758333.
    EXPECT_NE(gpx.find("lat=\"-33.758333\" lon=\"-180.000000\""), std::string::npos);
    // A course above 360 is left out rather than written.
    EXPECT_EQ(gpx.find("<gpxtpx:course>400.0"), std::string::npos);  // not a bearing
    EXPECT_EQ(gpx.find("lat=\"91"), std::string::npos);
}

TEST(TrackExport, KmlPlacemarksAreLineStringsOrAPointForOneFix)
{
    TempDir dir;
    const std::string kml = Written(WriteKml);
    const auto file = dir.Write("tracks.kml", kml);
    const ProcessResult check = CheckWellFormed(file);
    EXPECT_EQ(check.exitCode, 0) << check.err;
    EXPECT_EQ(XPathValue(file, "count(//*[local-name()='Placemark'])"), "2");
    EXPECT_EQ(XPathValue(file, "count(//*[local-name()='LineString'])"), "1");
    EXPECT_EQ(XPathValue(file, "count(//*[local-name()='Point'])"), "1");
    // Longitude comes first; the second pair is 127 + 1.51/60 = 127.025167 and 37 + 31.13/60 =
    // 37.518833.
    EXPECT_NE(kml.find("<coordinates>127.025000,37.518723 127.025167,37.518833 "), std::string::npos);
    // 0100.0000 is exactly one degree, and a track with one fix is written as a Point.
    EXPECT_NE(kml.find("<coordinates>1.000000,1.000000</coordinates>"), std::string::npos);
}

TEST(TrackExport, GeoJsonFeaturesParseWithLongitudeFirst)
{
    const std::vector<GpsTrack> tracks = Tracks();
    std::ostringstream collectionText;
    WriteGeoJsonCollection(collectionText, tracks);
    QJsonParseError error;
    const QJsonDocument collection = QJsonDocument::fromJson(QByteArray::fromStdString(collectionText.str()), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_EQ(collection["type"].toString(), "FeatureCollection");
    const QJsonArray features = collection["features"].toArray();
    // Only the two tracks that have points become features.
    ASSERT_EQ(features.size(), 2);
    const QJsonObject line = features[0]["geometry"].toObject();
    EXPECT_EQ(line["type"].toString(), "LineString");
    // Five of the first track's six sentences remain.
    ASSERT_EQ(line["coordinates"].toArray().size(), 5);
    EXPECT_DOUBLE_EQ(line["coordinates"][0][0].toDouble(), 127.025);
    EXPECT_DOUBLE_EQ(line["coordinates"][0][1].toDouble(), 37.518723);
    EXPECT_EQ(features[0]["properties"]["name"].toString().toStdString(),
              "20120715_031205_NOR_F & <rear> \xEF\xBF\xBD\"q\"");
    EXPECT_EQ(features[1]["geometry"]["type"].toString(), "Point");

    std::ostringstream emptyText;
    WriteGeoJsonFeature(emptyText, tracks[1]);
    const QJsonDocument empty = QJsonDocument::fromJson(QByteArray::fromStdString(emptyText.str()));
    EXPECT_EQ(empty["type"].toString(), "Feature");
    // A track without points, written on its own, still forms a Feature, with a null geometry.
    EXPECT_TRUE(empty["geometry"].isNull());
}

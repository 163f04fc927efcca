// korvi-tool gps and gsensor, run as a user runs them.
#include <gtest/gtest.h>

#include <string>

#include "run_process.h"
#include "sidecar_fixtures.h"
#include "temp_dir.h"
#include "xml_check.h"

using namespace korvi::test;

namespace {

const std::string kCsvHeader =
    "offset_ms,year,month,day,hour,minute,second,latitude,longitude,latitude_deg,longitude_deg,"
    "speed_kmh,course\n";

}  // namespace

TEST(GpsTool, CsvOfTheExampleLine)
{
    TempDir dir;
    dir.Write("20120715_031205_NOR_F.GPS",
              GpsSidecar({kExampleLine, "3000:$GPRMC,031206,V,3731.1,N,12701.5,E,0,0,150712",
                          "4000:$GNRMC,203000,A,3345.5,S,05824.0,W,0,359.94,010120"}));
    // Given the recording: its sidecar is found by name, here in another letter case.
    const ProcessResult r = RunTool({"gps", "csv", (dir / "20120715_031205_NOR_F.MP4").string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, kCsvHeader +
                         "2000,12,7,15,12,12,5,3731.1234,12701.5000,37.518723,127.025000,19.446,87.3\n"
                         "4000,20,1,1,29,30,0,-3345.5000,-5824.0000,-33.758333,-58.400000,0.000,359.9\n");
}

TEST(GpsTool, AtGivesTheIndexOrNone)
{
    TempDir dir;
    const auto file = dir.Write(
        "a.gps", GpsSidecar({"0:$GPRMC,000000,A,1,N,1,E,0,0,010120", "1000:$GPRMC,000001,A,1,N,1,E,0,0,010120",
                             "2000:$GPRMC,000002,A,1,N,1,E,0,0,010120"}));
    const struct {
        const char* position;
        const char* out;
        int exit;
    } cases[] = {{"0", "0\n", 0}, {"1000", "1\n", 0}, {"1001", "2\n", 0}, {"2001", "none\n", 1}};
    for (const auto& c : cases) {
        const ProcessResult r = RunTool({"gps", "at", file.string(), c.position});
        EXPECT_EQ(r.out, c.out) << c.position;
        EXPECT_EQ(r.exitCode, c.exit) << c.position;
    }
    EXPECT_EQ(RunTool({"gps", "at", file.string(), "-1"}).exitCode, 2);
    EXPECT_EQ(RunTool({"gps", "at", file.string(), "99999999999"}).exitCode, 2);
}

TEST(GpsTool, ErrorsAndUsage)
{
    TempDir dir;
    ProcessResult r = RunTool({"gps", "csv", (dir / "missing.MP4").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("no GPS sidecar"), std::string::npos);
    EXPECT_EQ(RunTool({"gps"}).exitCode, 2);
    EXPECT_EQ(RunTool({"gps", "svg", "x"}).exitCode, 2);
    EXPECT_EQ(RunTool({"gps", "gpx", "-o"}).exitCode, 2);
    EXPECT_EQ(RunTool({"gps", "gpx", "-o", (dir / "out.gpx").string()}).exitCode, 2);
    EXPECT_EQ(RunTool({"gps", "gpx", (dir / "missing.gps").string()}).exitCode, 1);
    EXPECT_EQ(RunTool({"gsensor", "csv"}).exitCode, 2);
    EXPECT_EQ(RunTool({"gsensor", "csv", (dir / "missing.MP4").string()}).exitCode, 1);
}

TEST(GpsTool, FolderExportsOneTrackPerRecordingInNameOrder)
{
    TempDir dir;
    const auto drive = dir / "Recordings";
    const std::string fix = "$GPRMC,031205,A,3731.1234,N,12701.5,E,1,1,150712";
    // Written out of order; B has its recording and its sidecar (one track), C only a sidecar,
    // D a recording without one (skipped), and a file of another kind is ignored.
    dir.Write("Recordings/C_NOR_F.gps", GpsSidecar({"0:" + fix}));
    dir.Write("Recordings/B_EVT_F.MP4", "not a video");
    dir.Write("Recordings/B_EVT_F.GPS", GpsSidecar({"0:" + fix, "1000:" + fix}));
    dir.Write("Recordings/A_NOR_R.avi", "not a video");
    dir.Write("Recordings/A_NOR_R.gps", GpsSidecar({"0:" + fix, "1000:" + fix}));
    dir.Write("Recordings/D_MOT_F.MP4", "not a video");
    dir.Write("Recordings/notes.txt", "x");

    const auto out = dir / "drive.gpx";
    ProcessResult r = RunTool({"gps", "gpx", "-o", out.string(), drive.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(ValidateGpx(out).exitCode, 0);
    EXPECT_EQ(XPathValue(out, "count(//*[local-name()='trk'])"), "3");
    EXPECT_EQ(XPathValue(out, "string(//*[local-name()='trk'][1]/*[local-name()='name'])"), "A_NOR_R");
    EXPECT_EQ(XPathValue(out, "string(//*[local-name()='trk'][2]/*[local-name()='name'])"), "B_EVT_F");
    EXPECT_EQ(XPathValue(out, "string(//*[local-name()='trk'][3]/*[local-name()='name'])"), "C_NOR_F");
    // Written through a temporary file that does not stay behind.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_TRUE(entry.path().filename() == "drive.gpx" || entry.path().filename() == "Recordings") << entry.path();

    // Files named one by one are put in name order too; KML and GeoJSON to stdout.
    r = RunTool({"gps", "kml", (drive / "C_NOR_F.gps").string(), (drive / "A_NOR_R.avi").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_LT(r.out.find("<name>A_NOR_R</name>"), r.out.find("<name>C_NOR_F</name>"));
    r = RunTool({"gps", "geojson", drive.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("{\"type\":\"FeatureCollection\"", 0), 0u);
    r = RunTool({"gps", "geojson", (drive / "B_EVT_F.MP4").string()});
    EXPECT_EQ(r.out.rfind("{\"type\":\"Feature\",\"properties\":{\"name\":\"B_EVT_F\"}", 0), 0u);
}

// The whole set of real logs as a drive of recordings: the GPX a mapping program is given.
TEST(GpsTool, RealLogsExportAsOneValidGpx)
{
    TempDir dir;
    std::error_code ec;
    int recordings = 0;
    for (const auto& entry : std::filesystem::directory_iterator(RealData("nmea"), ec)) {
        const std::string stem = entry.path().stem().string();
        dir.Write("Recordings/" + stem + ".MP4", "");
        dir.Write("Recordings/" + stem + ".GPS", WrapLogAsGpsSidecar(ReadFile(entry.path()), 100));
        ++recordings;
    }
    ASSERT_EQ(recordings, 26);
    const auto out = dir / "all.gpx";
    const ProcessResult r = RunTool({"gps", "gpx", (dir / "Recordings").string(), "-o", out.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const ProcessResult check = ValidateGpx(out);
    EXPECT_EQ(check.exitCode, 0) << check.err.substr(0, 2000);
    // One track per log that holds a fix (all but five), every fix a point: one a second where a
    // receiver reports each second twice ($GPRMC and $GARMC in telit-pls83-w).
    EXPECT_EQ(XPathValue(out, "count(//*[local-name()='trk'])"), "21");
    EXPECT_EQ(XPathValue(out, "count(//*[local-name()='trkpt'])"), "11763");
}

TEST(GsensorTool, CsvOfARecordingsSidecar)
{
    TempDir dir;
    dir.Write("REC.GSF", GsfSidecar({{0, 500, -500, 7}, {100, 1, -2, 3}, {200, 0, 0, 0}}, 10));
    const ProcessResult r = RunTool({"gsensor", "csv", (dir / "REC.MP4").string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "offset_ms,x,y,z\n0,120,-120,7\n100,1,-2,3\n200,0,0,0\n");
}

// Real NMEA logs from receivers of many makes, wrapped into the .gps sidecar form (three header
// lines, then "offset:sentence" lines) and loaded as a recording's sidecar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sidecar_fixtures.h"
#include "telemetry/decimal_degrees.h"
#include "telemetry/sidecar_loader.h"
#include "temp_dir.h"

using namespace korvi::telemetry;
using namespace korvi::test;

namespace {

constexpr int kStepMs = 100;  // offset given to each line of a log: its index * 100 ms

CTextData LoadLog(const std::string& name)
{
    const std::string log = ReadFile(RealData("nmea/" + name));
    EXPECT_FALSE(log.empty()) << name;
    TempDir dir;
    dir.Write("REC.gps", WrapLogAsGpsSidecar(log, kStepMs));
    CTextData data;
    LoadSidecars(dir / "REC.MP4", data);
    return data;
}

double KmhFromKnots(double knots) { return static_cast<double>(static_cast<float>(knots * 1.852)); }

struct Expected {
    int year, month, day, hour, minute, second;
    double latitude, longitude, speedKnots, course;
    int line;  // 0-based line of the log the fix came from
};

void ExpectFix(const CGPSData& fix, const Expected& e)
{
    EXPECT_EQ(fix.year, e.year);
    EXPECT_EQ(fix.month, e.month);
    EXPECT_EQ(fix.day, e.day);
    EXPECT_EQ(fix.hour, e.hour);
    EXPECT_EQ(fix.minute, e.minute);
    EXPECT_EQ(fix.second, e.second);
    EXPECT_TRUE(fix.valid);
    EXPECT_DOUBLE_EQ(fix.latitude, e.latitude);
    EXPECT_DOUBLE_EQ(fix.longitude, e.longitude);
    EXPECT_DOUBLE_EQ(fix.speed, KmhFromKnots(e.speedKnots));
    EXPECT_DOUBLE_EQ(fix.course, static_cast<double>(static_cast<float>(e.course)));
    EXPECT_EQ(fix.offset, e.line * kStepMs);
}

}  // namespace

// Every log loads; the count is the valid recommended-minimum fixes a reader of the logs finds
// for the talkers we take. Logs that give none: all fixes void (GPSmap-76S, holux, tn200), only
// the integrated-navigation talker $INRMC (humminbird), or UTF-16 text (nmea_utf16), which is not
// the sidecar's ASCII. beidou-bd has one more $GNRMC, but indented by a space, so it is no
// sentence. ublox-8's last line is a cut-off fix, kept with the fields it has. telit-pls83-w
// reports each of its 10 seconds as $GPRMC and $GARMC: one fix a second.
TEST(RealNmeaLogs, EveryLogLoadsWithTheFixesItHolds)
{
    const struct {
        const char* file;
        size_t fixes;
    } logs[] = {
        {"genivi__20100403_Z205_Switzerland.nmea", 10327},
        {"genivi__20100411_Geko_Regensburg.nmea", 774},
        {"gpsbabel__nmea_utf16.nmea", 0},
        {"gpsbabel__nmeadatetime.nmea", 19},
        {"gpsbabel__track_nmea.nmea", 154},
        {"gpsd__GPSmap-76S.log", 0},
        {"gpsd__april6_2019.log", 2},
        {"gpsd__beidou-bd.log", 4},
        {"gpsd__bu353s4.log", 25},
        {"gpsd__ch-4711.log", 7},
        {"gpsd__garmin48.log", 7},
        {"gpsd__gp-320fw-2019-04-07-coldboot.log", 3},
        {"gpsd__haicom-305N.log", 68},
        {"gpsd__holux-gm-210.log", 0},
        {"gpsd__humminbird-M37.log", 0},
        {"gpsd__jl-micro-jlt.log", 8},
        {"gpsd__magellan-ec10.log", 21},
        {"gpsd__meinberg-gps164.log", 70},
        {"gpsd__myguide-3100.log", 9},
        {"gpsd__nmea-rtk.log", 122},
        {"gpsd__quectel-eg25-g.log", 23},
        {"gpsd__quectel.log", 34},
        {"gpsd__telit-pls83-w.log", 10},
        {"gpsd__tn200.log", 0},
        {"gpsd__tomtom-mkII.log", 4},
        {"gpsd__ublox-8.log", 72},
    };
    for (const auto& log : logs) {
        const CTextData data = LoadLog(log.file);
        EXPECT_EQ(data.GpsSampleCount(), log.fixes) << log.file;
        for (const CGPSData& fix : data.GpsSamples())
            ASSERT_TRUE(fix.valid) << log.file;
    }
}

TEST(RealNmeaLogs, FixesOfEachTalkerAndHemisphere)
{
    // GPS talker, north and west (Illinois).
    CTextData data = LoadLog("gpsbabel__track_nmea.nmea");
    ASSERT_FALSE(data.GpsSamples().empty());
    ExpectFix(data.GpsSamples().front(), {4, 8, 7, 12, 29, 8, 4231.8291, -8807.3033, 0.17, 138.92, 3});
    ExpectFix(data.GpsSamples().back(), {4, 8, 7, 12, 31, 41, 4231.8310, -8807.3055, 0.19, 137.91, 892});
    EXPECT_NEAR(DecimalDegrees(data.GpsSamples().front().latitude), 42.530485, 1e-6);
    EXPECT_NEAR(DecimalDegrees(data.GpsSamples().front().longitude), -88.121722, 1e-6);

    // South and east (New Zealand).
    data = LoadLog("gpsd__bu353s4.log");
    ASSERT_FALSE(data.GpsSamples().empty());
    EXPECT_EQ(data.GpsSamples().front().hour, 12);
    EXPECT_DOUBLE_EQ(data.GpsSamples().front().latitude, -3747.0873);
    EXPECT_DOUBLE_EQ(data.GpsSamples().front().longitude, 17518.8938);
    EXPECT_NEAR(DecimalDegrees(data.GpsSamples().front().latitude), -37.784788, 1e-6);

    // GNSS talker only, south and east (Adelaide).
    data = LoadLog("gpsd__jl-micro-jlt.log");
    ASSERT_EQ(data.GpsSampleCount(), 8u);
    EXPECT_EQ(data.GpsSamples().front().hour, 10);
    EXPECT_DOUBLE_EQ(data.GpsSamples().front().latitude, -3454.4922);
    EXPECT_DOUBLE_EQ(data.GpsSamples().front().longitude, 13835.7617);
    EXPECT_EQ(data.GpsSamples().front().year, 21);

    // GLONASS talker between GNSS ones (Moscow): the fourth fix, from line 35 of the log.
    data = LoadLog("gpsd__ch-4711.log");
    ASSERT_EQ(data.GpsSampleCount(), 7u);
    ExpectFix(data.GpsSamples()[3], {9, 12, 5, 22, 56, 54, 5543.0328, 3724.7197, 0.0, 129.5, 34});

    // A Galileo sentence after the GPS one in every epoch (France): one fix per epoch, the GPS one;
    // empty course reads 0.
    data = LoadLog("gpsd__telit-pls83-w.log");
    ASSERT_EQ(data.GpsSampleCount(), 10u);
    ExpectFix(data.GpsSamples()[0], {25, 9, 4, 13, 35, 39, 4333.190206, 127.618380, 0.0, 0.0, 14});
    for (size_t i = 1; i < data.GpsSampleCount(); ++i)
        EXPECT_GT(data.GpsSamples()[i].stamp, data.GpsSamples()[i - 1].stamp) << i;

    // GNSS talker, eight decimals of minutes, west (Iowa).
    data = LoadLog("gpsd__nmea-rtk.log");
    ASSERT_FALSE(data.GpsSamples().empty());
    EXPECT_DOUBLE_EQ(data.GpsSamples().front().latitude, 4134.49795459);
    EXPECT_DOUBLE_EQ(data.GpsSamples().front().longitude, -9345.03431408);
    EXPECT_NEAR(DecimalDegrees(data.GpsSamples().front().longitude), -93.750571901, 1e-9);
}

TEST(RealNmeaLogs, ThreeHourCarDriveInSwitzerland)
{
    const CTextData data = LoadLog("genivi__20100403_Z205_Switzerland.nmea");
    ASSERT_EQ(data.GpsSampleCount(), 10327u);
    ExpectFix(data.GpsSamples().front(), {10, 4, 3, 20, 22, 25, 4719.9737, 749.2639, 0.0, 0.0, 8});
    ExpectFix(data.GpsSamples().back(), {10, 4, 3, 23, 19, 29, 4618.7862, 729.3857, 0.0, 0.0, 38937});
    const auto fastest = std::max_element(data.GpsSamples().begin(), data.GpsSamples().end(),
                                          [](const CGPSData& a, const CGPSData& b) { return a.speed < b.speed; });
    EXPECT_DOUBLE_EQ(fastest->speed, KmhFromKnots(70.07));  // about 130 km/h on the motorway
    // Offsets grow through the file, so a position selects the fix written just after it.
    EXPECT_EQ(data.FindGpsSample(0), 0u);
    EXPECT_EQ(data.FindGpsSample(38937 * kStepMs), data.GpsSampleCount() - 1);
    EXPECT_EQ(data.FindGpsSample(38937 * kStepMs + 1), std::nullopt);
}

TEST(RealNmeaLogs, DamagedSentencesKeepWhatTheyHold)
{
    // A cold-boot log: one fix cut short, one whole, one cut by a run of NUL bytes.
    CTextData data = LoadLog("gpsd__gp-320fw-2019-04-07-coldboot.log");
    ASSERT_EQ(data.GpsSampleCount(), 3u);
    EXPECT_DOUBLE_EQ(data.GpsSamples()[0].longitude, -4.0);
    ExpectFix(data.GpsSamples()[1], {19, 4, 7, 9, 3, 45, 4808.9993, 1135.0798, 0.1, 0.0, 28});
    EXPECT_DOUBLE_EQ(data.GpsSamples()[2].latitude, 4808.0);
    EXPECT_EQ(data.GpsSamples()[2].day, 0);

    // The last line is a fix cut off in its speed field, with no checksum.
    data = LoadLog("gpsd__ublox-8.log");
    ASSERT_FALSE(data.GpsSamples().empty());
    const CGPSData& last = data.GpsSamples().back();
    EXPECT_DOUBLE_EQ(last.latitude, 4404.14083);
    EXPECT_DOUBLE_EQ(last.longitude, -12118.85886);
    EXPECT_EQ(last.year, 0);

    // A date field broken by the 2019 week rollover reads its pairs as numbers.
    data = LoadLog("gpsd__april6_2019.log");
    ASSERT_EQ(data.GpsSampleCount(), 2u);
    EXPECT_EQ(data.GpsSamples()[0].year, -1);
    EXPECT_EQ(data.GpsSamples()[1].year, 99);
}

// korvi-tool gsensor graph: the PNG is the graph the main window draws, from the same code.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_process.h"
#include "sidecar_fixtures.h"
#include "telemetry/gsensor_graph.h"
#include "temp_dir.h"

using namespace korvi::test;
using korvi::telemetry::CGSensorData;

namespace {

// A drive: three traces with a fall, a rise and readings beyond the clamp, over about 9.6 s.
std::vector<GsfRecord> Records()
{
    // The drive has 160 records, 60 ms apart, so offsets run from 0 to 9540 ms and all fall inside
    // the 9600 ms duration used below.
    std::vector<GsfRecord> records;
    // x runs from -150 to 149, past the ±120 clamp on both sides. y falls from 100 to -59. z is a
    // sawtooth from -120 to 108 in steps of 12.
    for (int i = 0; i < 160; ++i)
        records.push_back({i * 60, (i * 7) % 300 - 150, 100 - i, (i % 20) * 12 - 120});
    return records;
}

// Draws the same records onto the skin bitmap with the same library call the tool uses. Converting
// to RGB32 gives both sides of each comparison one pixel format.
QImage Expected(const std::vector<GsfRecord>& records, std::uint64_t durationMs)
{
    std::vector<CGSensorData> samples;
    for (const auto& r : records)
        samples.emplace_back(r.x, r.y, r.z, r.offsetMs);
    QImage graph(QStringLiteral(":/skin/292.png"), "PNG");
    korvi::telemetry::DrawGSensorTraces(graph, samples, durationMs);
    return graph.convertToFormat(QImage::Format_RGB32);
}

// Reads the tool's PNG back and converts it the same way as Expected, so the two images compare
// pixel for pixel.
QImage Written(const std::filesystem::path& png)
{
    return QImage(QString::fromStdString(png.string()), "PNG").convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST(GsensorGraphTool, SidecarWithDurationGivesTheDrawnGraph)
{
    TempDir dir;
    const auto gsf = dir.Write("20120715_031205_NOR_F.gsf", GsfSidecar(Records()));
    const auto png = dir / "graph.png";
    // A .gsf path gives the tool no duration, so the duration is passed explicitly.
    const ProcessResult r = RunTool({"gsensor", "graph", gsf.string(), "--duration-ms", "9600", "-o", png.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const QImage written = Written(png);
    EXPECT_EQ(written.size(), QSize(370, 114));
    EXPECT_EQ(written, Expected(Records(), 9600));
    // The graph of an empty sample list is the bare skin, so this inequality shows that traces
    // were drawn.
    EXPECT_NE(written, Expected({}, 9600));  // the traces are there
}

TEST(GsensorGraphTool, RecordingTakesItsDurationFromThePlayer)
{
    // A real 9.917 s clip: the graph's width counts 9 whole seconds.
    TempDir dir;
    const auto recording = dir / "20120715_031205_NOR_F.MP4";
    std::filesystem::copy_file(std::string(KORVI_REALDATA_DIR) + "/video/mp4ff__bbb_prog_10s.mp4", recording);
    // Only the recording's path is passed below, so the tool must find this sidecar from the
    // recording's stem.
    dir.Write("20120715_031205_NOR_F.GSF", GsfSidecar(Records()));
    const auto png = dir / "graph.png";
    const ProcessResult r = RunTool({"gsensor", "graph", recording.string(), "-o", png.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Written(png), Expected(Records(), 9000));
}

TEST(GsensorGraphTool, ErrorsAndUsage)
{
    TempDir dir;
    const auto gsf = dir.Write("a.gsf", GsfSidecar(Records())).string();
    const auto png = (dir / "out.png").string();
    // Exit 2 marks usage errors: no duration for a .gsf, a non-integer duration, no -o, no FILE,
    // and an unknown subcommand. Exit 1 marks a failure on a file the message names.
    const struct {
        std::vector<std::string> args;
        int exit;
        std::string err;  // part of the message
    } cases[] = {
        {{"gsensor", "graph", gsf, "-o", png}, 2, "--duration-ms"},
        {{"gsensor", "graph", gsf, "--duration-ms", "9.6", "-o", png}, 2, "--duration-ms"},
        {{"gsensor", "graph", gsf, "--duration-ms", "9600"}, 2, "-o"},
        {{"gsensor", "graph", "-o", png}, 2, "FILE"},
        {{"gsensor", "plot", gsf}, 2, "csv|graph"},
        {{"gsensor", "graph", (dir / "missing.MP4").string(), "-o", png}, 1, "missing.MP4"},
        {{"gsensor", "graph", (dir / "missing.gsf").string(), "--duration-ms", "1", "-o", png}, 1, "missing.gsf"},
        {{"gsensor", "graph", dir.Write("b.MP4", "not a video").string(), "-o", png}, 1, "b.MP4"},
        {{"gsensor", "graph", gsf, "--duration-ms", "9600", "-o", (dir / "no/such/dir.png").string()}, 1, "dir.png"},
    };
    // Written after the cases are built but before they run, so the b.MP4 case has a sidecar and
    // fails on the fake video itself.
    dir.Write("b.gsf", GsfSidecar(Records()));
    for (const auto& c : cases) {
        const ProcessResult r = RunTool(c.args);
        // Element 2 is the file or first option, enough to tell the cases apart.
        EXPECT_EQ(r.exitCode, c.exit) << c.args[2] << " " << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    // None of the cases may leave an output PNG behind, not even those that fail after their
    // arguments were accepted.
    EXPECT_FALSE(std::filesystem::exists(png));
}

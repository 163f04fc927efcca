// The G-sensor graph: where samples land on the graph bitmap and how the traces are joined.
#include <gtest/gtest.h>

#include <QImage>
#include <climits>
#include <set>
#include <utility>
#include <vector>

#include "telemetry/gsensor_graph.h"

using korvi::telemetry::CGSensorData;
using korvi::telemetry::DrawGSensorTraces;

namespace {

const QRgb kPen = qRgb(187, 45, 9);
const QRgb kBackground = qRgb(20, 22, 24);

QImage Background()
{
    QImage image(370, 114, QImage::Format_RGB32);
    image.fill(kBackground);
    return image;
}

QImage Drawn(const std::vector<CGSensorData>& samples, std::uint64_t durationMs)
{
    QImage image = Background();
    DrawGSensorTraces(image, samples, durationMs);
    return image;
}

// The pen's pixels as (x, y), in rows `top` to `bottom` (a trace's band).
std::set<std::pair<int, int>> PenPixels(const QImage& image, int top = 0, int bottom = 113)
{
    std::set<std::pair<int, int>> pixels;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == kPen)
                pixels.emplace(x, y);
    return pixels;
}

std::set<int> PenRows(const QImage& image)
{
    std::set<int> rows;
    for (const auto& [x, y] : PenPixels(image))
        rows.insert(y);
    return rows;
}

// A sample with the same value on all three axes.
CGSensorData All(int offsetMs, int value) { return CGSensorData(value, value, value, offsetMs); }

// 37200 ms makes k = 0.01: an offset of 100 ms per pixel.
constexpr std::uint64_t kHundredMsPerPixel = 37200;

}  // namespace

TEST(GSensorGraph, ValuesLandOnTheirRowsInEachBand)
{
    const struct {
        int value;
        std::set<int> rows;  // X, Y, Z
    } cases[] = {{120, {1, 39, 77}}, {-120, {36, 74, 112}}, {0, {19, 57, 95}}, {60, {10, 48, 86}}};
    for (const auto& c : cases) {
        const QImage image = Drawn({All(0, c.value), All(60000, c.value)}, 60000);
        EXPECT_EQ(PenRows(image), c.rows) << c.value;
        // A flat trace crosses the whole bitmap on its row.
        EXPECT_EQ(PenPixels(image).size(), 3u * 370) << c.value;
    }
}

TEST(GSensorGraph, WidthCountsWholeSecondsOnly)
{
    // 59.9 s draws as 59 s: 59500 ms is x = 375, beyond the 370-pixel bitmap, so the rise to 120
    // there falls outside, and the flat part fills every column up to the edge.
    const std::vector<CGSensorData> samples = {All(0, 0), All(59500, 0), All(59500, 120)};
    const QImage image = Drawn(samples, 59900);
    std::set<std::pair<int, int>> flat;
    for (int x = 0; x < 370; ++x)
        flat.emplace(x, 19);
    EXPECT_EQ(PenPixels(image, 0, 37), flat);
    EXPECT_EQ(image, Drawn(samples, 59000));
    EXPECT_EQ(image, Drawn(samples, 59999));
    EXPECT_NE(image, Drawn(samples, 60000));
}

TEST(GSensorGraph, UnderOneSecondDrawsNothing)
{
    for (const std::uint64_t durationMs : {0u, 1u, 999u})
        EXPECT_EQ(Drawn({All(0, 0), All(500, 120)}, durationMs), Background()) << durationMs;
    EXPECT_EQ(Drawn({}, 60000), Background());
}

TEST(GSensorGraph, LinesLeaveOutTheirEndPointAndJoinWithoutGaps)
{
    // (0, 19) to (10, 19) to (20, 19): every column 0-19 once, column 20 not.
    const QImage flat = Drawn({All(0, 0), All(1000, 0), All(2000, 0)}, kHundredMsPerPixel);
    std::set<std::pair<int, int>> expected;
    for (int x = 0; x < 20; ++x)
        expected.emplace(x, 19);
    EXPECT_EQ(PenPixels(flat, 0, 37), expected);

    // (0, 19) to (10, 14), slope -1/2: one pixel a column, halfway points take the upper pixel.
    const QImage slope = Drawn({All(0, 0), All(1000, 30)}, kHundredMsPerPixel);
    const std::set<std::pair<int, int>> diagonal = {{0, 19}, {1, 18}, {2, 18}, {3, 17}, {4, 17},
                                                    {5, 16}, {6, 16}, {7, 15}, {8, 15}, {9, 14}};
    EXPECT_EQ(PenPixels(slope, 0, 37), diagonal);

    // Steep, (0, 1) to (2, 36): one pixel in each row 1-35, none in 36.
    const QImage steep = Drawn({All(0, 120), All(200, -120)}, kHundredMsPerPixel);
    std::multiset<int> rows;
    for (const auto& [x, y] : PenPixels(steep, 0, 37))
        rows.insert(y);
    std::multiset<int> eachOnce;
    for (int y = 1; y <= 35; ++y)
        eachOnce.insert(y);
    EXPECT_EQ(rows, eachOnce);
}

TEST(GSensorGraph, SamplesAfterFiveMinutesAreNotJoined)
{
    // 600 s: k = 0.00062, so 300000 ms is x = 186.
    const QImage late = Drawn({All(0, 0), All(300000, 0), All(300001, 120), All(400000, -120)}, 600000);
    std::set<std::pair<int, int>> expected;
    for (int x = 0; x < 186; ++x)
        expected.emplace(x, 19);
    EXPECT_EQ(PenPixels(late, 0, 37), expected);

    // The first sample is the start even when late: (248, 1) to (62, 19), then on to (124, 19).
    const QImage lateStart = Drawn({All(400000, 120), All(100000, 0), All(200000, 0)}, 600000);
    const auto pixels = PenPixels(lateStart, 0, 37);
    EXPECT_TRUE(pixels.count({248, 1}));
    EXPECT_TRUE(pixels.count({155, 10}));
    EXPECT_TRUE(pixels.count({123, 19}));
    EXPECT_FALSE(pixels.count({124, 19}));

    // A negative offset read as unsigned is far past five minutes: skipped. Over 2147483 s it would
    // otherwise be a line to (372, 1) and back, the rest of the trace being column 0.
    const QImage negative = Drawn({All(0, 0), All(INT_MIN, 120), All(300000, 0)}, 2147483000);
    EXPECT_TRUE(PenPixels(negative).empty());
}

TEST(GSensorGraph, OnlyThePenColourIsAddedToTheSkinBitmap)
{
    const QImage skin(QStringLiteral(":/skin/292.png"), "PNG");
    ASSERT_EQ(skin.size(), QSize(370, 114));
    std::vector<CGSensorData> samples;
    for (int i = 0; i <= 100; ++i)  // a zigzag of every slope the clamp allows
        samples.emplace_back((i * 37) % 241 - 120, (i * 53) % 241 - 120, (i * 91) % 241 - 120, i * 100);
    QImage graph = skin;
    DrawGSensorTraces(graph, samples, 10000);
    ASSERT_EQ(graph.size(), skin.size());
    const QImage before = skin.convertToFormat(graph.format());
    int pen = 0;
    for (int y = 0; y < graph.height(); ++y)
        for (int x = 0; x < graph.width(); ++x) {
            if (graph.pixel(x, y) == kPen)
                ++pen;
            else
                ASSERT_EQ(graph.pixel(x, y), before.pixel(x, y)) << x << "," << y;
        }
    EXPECT_GT(pen, 3 * 370);
}

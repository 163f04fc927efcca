// The telemetry holder: which fixes it keeps and which fix a playback position selects.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include "telemetry/text_data.h"

using korvi::telemetry::CGSensorData;
using korvi::telemetry::CTextData;

namespace {

CTextData WithFixesAt(const std::vector<int>& offsets)
{
    CTextData data;
    for (int offset : offsets)
        data.AddGpsLine(offset, "$GPRMC,031205,A,3731.1234,N,12701.5,E,1,1,150712");
    return data;
}

}  // namespace

TEST(TextData, KeepsOnlyValidRecommendedMinimumFixes)
{
    CTextData data;
    data.AddGpsLine(1000, "$GPRMC,031205,V,3731.1234,N,12701.5,E,1,1,150712");
    data.AddGpsLine(1000, "$GPRMC,031205,A,3731.1234,N,12701.5,E,1,1,150712");
    data.AddGpsLine(2000, "$GPGGA,031206,3731.1234,N,12701.5,E,1,08,0.9,545.4,M,46.9,M,,");
    data.AddGpsLine(3000, "$GNRMC,031207,A,3731.1234,N,12701.5,E,1,1,150712");
    data.AddGpsLine(4000, "$GPRMC,031208,A,3731");  // short but valid: kept with what it has
    ASSERT_EQ(data.GpsSampleCount(), 3u);
    EXPECT_EQ(data.GpsSamples()[0].offset, 1000);
    EXPECT_EQ(data.GpsSamples()[1].offset, 3000);
    EXPECT_EQ(data.GpsSamples()[2].offset, 4000);

    data.AddGSensorSample(CGSensorData(1, 2, 3, 0));
    data.Clear();
    EXPECT_EQ(data.GpsSampleCount(), 0u);
    EXPECT_TRUE(data.GSensorSamples().empty());
}

TEST(TextData, PositionSelectsFirstFixAtOrAfterIt)
{
    const CTextData data = WithFixesAt({0, 1000, 2000});
    const struct {
        int position;
        std::optional<size_t> expected;
    } cases[] = {{0, 0}, {1, 1}, {1000, 1}, {1001, 2}, {2000, 2}, {2001, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(data.FindGpsSample(c.position), c.expected) << c.position;
    EXPECT_EQ(CTextData().FindGpsSample(0), std::nullopt);
}

TEST(TextData, OffsetsCompareAsUnsigned)
{
    // A negative offset is a huge unsigned one: it is at or after every position.
    const CTextData data = WithFixesAt({-1, 500});
    EXPECT_EQ(data.FindGpsSample(600), 0u);
    // A negative position is huge too: only the negative offset reaches it.
    EXPECT_EQ(WithFixesAt({500}).FindGpsSample(-5), std::nullopt);
}

TEST(TextData, GSensorAxesClampedToTheGraphRange)
{
    const struct {
        int in, out;
    } cases[] = {{500, 120},   {121, 120},   {120, 120},   {119, 119},      {0, 0},
                 {-119, -119}, {-120, -120}, {-500, -120}, {INT_MIN, -120}, {INT_MAX, 120}};
    for (const auto& c : cases) {
        const CGSensorData sample(c.in, c.in, c.in, 7);
        EXPECT_EQ(sample.x, c.out) << c.in;
        EXPECT_EQ(sample.y, c.out) << c.in;
        EXPECT_EQ(sample.z, c.out) << c.in;
        EXPECT_EQ(sample.offset, 7);
    }
}

// The telemetry holder: which fixes it keeps and which fix a playback position selects.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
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

// A receiver that reports an epoch through several talkers gives one fix for it: the first valid
// one, or the combined ($GN) one when the epoch has it. The sentences of a case come one per
// 100 ms; `kept` lists the offsets of the fixes that remain.
TEST(TextData, OneFixPerEpochAcrossTalkers)
{
    const auto rmc = [](const char* talker, const char* time, char status, const char* date = "040925") {
        return std::string("$") + talker + "RMC," + time + "," + status + ",4333.19,N,00127.61,E,0.0,," + date +
               ",1.7,W,A,V";
    };
    const struct {
        const char* name;
        std::vector<std::string> sentences;
        std::vector<int> kept;
    } cases[] = {
        {"GP then GA, two epochs",
         {rmc("GP", "043539.00", 'A'), rmc("GA", "043539.00", 'A'), rmc("GP", "043540.00", 'A'),
          rmc("GA", "043540.00", 'A')},
         {0, 200}},
        {"the GN one replaces the first", {rmc("GP", "043539.00", 'A'), rmc("GN", "043539.00", 'A')}, {100}},
        {"a GN first stays", {rmc("GN", "043539.00", 'A'), rmc("GP", "043539.00", 'A')}, {0}},
        {"a void first gives way", {rmc("GP", "043539.00", 'V'), rmc("GA", "043539.00", 'A')}, {100}},
        {"a void GN replaces nothing", {rmc("GP", "043539.00", 'A'), rmc("GN", "043539.00", 'V')}, {0}},
        {"tenths are other epochs", {rmc("GN", "132820.50", 'A'), rmc("GP", "132820.60", 'A')}, {0, 100}},
        {"another date is another epoch",
         {rmc("GP", "043539.00", 'A'), rmc("GA", "043539.00", 'A', "050925")},
         {0, 100}},
        {"one talker repeating its time", {rmc("GP", "043539.00", 'A'), rmc("GP", "043539.00", 'A')}, {0, 100}},
        {"no time is no epoch", {rmc("GP", "", 'A'), rmc("GA", "", 'A')}, {0, 100}},
        {"other sentences between",
         {rmc("GP", "043539.00", 'A'), "$GPGGA,043539.00,4333.19,N,00127.61,E,1,08,0.9,545.4,M,46.9,M,,",
          rmc("GA", "043539.00", 'A')},
         {0}},
    };
    for (const auto& c : cases) {
        CTextData data;
        for (size_t i = 0; i < c.sentences.size(); ++i)
            data.AddGpsLine(static_cast<int>(i) * 100, c.sentences[i]);
        std::vector<int> kept;
        for (const auto& fix : data.GpsSamples())
            kept.push_back(fix.offset);
        EXPECT_EQ(kept, c.kept) << c.name;
    }

    // A new load starts without the last epoch of the previous one.
    CTextData data;
    data.AddGpsLine(0, rmc("GP", "043539.00", 'A'));
    data.Clear();
    data.AddGpsLine(0, rmc("GA", "043539.00", 'A'));
    EXPECT_EQ(data.GpsSampleCount(), 1u);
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

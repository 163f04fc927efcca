// The .gps sidecar reader on hand-made files: header, offsets, line ends and damaged text.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "sidecar_fixtures.h"
#include "telemetry/gps_sidecar_reader.h"

using korvi::telemetry::CTextData;
using korvi::telemetry::ReadGpsSidecar;
using namespace korvi::test;

namespace {

const std::string kRmc = "$GPRMC,031205.000,A,3731.1234,N,12701.5000,E,10.5,87.3,150712,,,A*6C";

CTextData Read(const std::string& bytes)
{
    std::istringstream in(bytes);
    CTextData data;
    ReadGpsSidecar(in, data);
    return data;
}

}  // namespace

TEST(GpsSidecarReader, ExampleLineAfterTheHeader)
{
    const CTextData data = Read(GpsSidecar({kExampleLine}));
    ASSERT_EQ(data.GpsSampleCount(), 1u);
    EXPECT_EQ(data.GpsSamples()[0].offset, 2000);
    EXPECT_EQ(data.GpsSamples()[0].hour, 12);
}

TEST(GpsSidecarReader, HeaderIsThreeLinesWhateverTheyHold)
{
    // Valid sentences in the header are not data.
    EXPECT_EQ(Read("0:" + kRmc + "\n1:" + kRmc + "\n2:" + kRmc + "\n").GpsSampleCount(), 0u);
    EXPECT_EQ(Read("0:" + kRmc + "\n1:" + kRmc + "\n2:" + kRmc + "\n3:" + kRmc).GpsSampleCount(), 1u);
    EXPECT_EQ(Read(kGpsHeader).GpsSampleCount(), 0u);
    EXPECT_EQ(Read("").GpsSampleCount(), 0u);
    EXPECT_EQ(Read("one\ntwo").GpsSampleCount(), 0u);
}

TEST(GpsSidecarReader, OffsetIsTheTextBeforeTheFirstColon)
{
    const struct {
        std::string prefix;
        int offset;
    } cases[] = {
        {"2000:", 2000}, {"  2000:", 2000}, {"-40:", -40}, {"+7:", 7},
        {"12abc:", 12},  {":", 0},          {"abc:", 0},   {"99999999999:", 2147483647},
    };
    for (const auto& c : cases) {
        const CTextData data = Read(GpsSidecar({c.prefix + kRmc}));
        ASSERT_EQ(data.GpsSampleCount(), 1u) << c.prefix;
        EXPECT_EQ(data.GpsSamples()[0].offset, c.offset) << c.prefix;
    }
    // No colon: offset 0 and the whole line is the sentence.
    CTextData data = Read(GpsSidecar({kRmc}));
    ASSERT_EQ(data.GpsSampleCount(), 1u);
    EXPECT_EQ(data.GpsSamples()[0].offset, 0);
    // A second colon belongs to the sentence, which then does not begin with "$".
    EXPECT_EQ(Read(GpsSidecar({"1:2:" + kRmc})).GpsSampleCount(), 0u);
}

TEST(GpsSidecarReader, LineEndsOfEveryKind)
{
    const std::string crlf = "h1\r\nh2\r\nh3\r\n1000:" + kRmc + "\r\n2000:" + kRmc + "\r\n";
    CTextData data = Read(crlf);
    ASSERT_EQ(data.GpsSampleCount(), 2u);
    EXPECT_EQ(data.GpsSamples()[1].offset, 2000);

    // Last line without its newline, and a date field with nothing after it.
    data = Read(kGpsHeader + "1000:" + kRmc + "\n2000:$GPRMC,031206,A,3731.1,N,12701.5,E,1,2,150712");
    ASSERT_EQ(data.GpsSampleCount(), 2u);
    EXPECT_EQ(data.GpsSamples()[1].year, 12);

    EXPECT_EQ(Read(kGpsHeader + "\n\n\r\n1000:" + kRmc + "\n\n").GpsSampleCount(), 1u);
}

TEST(GpsSidecarReader, DamagedLinesAreSkippedAndReadingGoesOn)
{
    const std::string withNul = "1000:$GPRMC,031205,A,3731.1234,N" + std::string(20, '\0') + ",12701.5,E,1,1,150712";
    const std::string binary = "2000:\xff\xfe$GPRMC\x01\x80";
    const std::string huge(100000, 'x');  // a line with no end in sight
    const CTextData data = Read(GpsSidecar({withNul, binary, huge, "3000:" + kRmc}));
    ASSERT_EQ(data.GpsSampleCount(), 2u);
    // The text of a line ends at a NUL: the fix keeps the fields before it.
    EXPECT_DOUBLE_EQ(data.GpsSamples()[0].latitude, 3731.1234);
    EXPECT_DOUBLE_EQ(data.GpsSamples()[0].longitude, 0.0);
    EXPECT_EQ(data.GpsSamples()[0].day, 0);
    EXPECT_EQ(data.GpsSamples()[1].offset, 3000);
}

TEST(GpsSidecarReader, SentencesMustFitTheFormatsBuffer)
{
    const std::string prefix = "$GPRMC,031205.000,A,3731.1234,N,12701.5000,E,10.5,87.3,150712,";
    const auto sentenceOf = [&](size_t bytes) { return prefix + std::string(bytes - prefix.size(), 'x'); };
    EXPECT_EQ(Read(GpsSidecar({"1:" + sentenceOf(1023)})).GpsSampleCount(), 1u);
    EXPECT_EQ(Read(GpsSidecar({"1:" + sentenceOf(1024)})).GpsSampleCount(), 0u);
    EXPECT_EQ(Read(GpsSidecar({"1:" + sentenceOf(50000), "2:" + kRmc})).GpsSampleCount(), 1u);
}

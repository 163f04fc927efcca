// The .gsf sidecar reader: header, little-endian records, clamping and cut-off files.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "sidecar_fixtures.h"
#include "telemetry/gsf_sidecar_reader.h"

using korvi::telemetry::CTextData;
using korvi::telemetry::ReadGsfSidecar;
using namespace korvi::test;

namespace {

// Wraps the bytes in a stream and returns whatever samples the reader appended.
CTextData Read(const std::string& bytes)
{
    std::istringstream in(bytes);
    CTextData data;
    ReadGsfSidecar(in, data);
    return data;
}

}  // namespace

TEST(GsfSidecarReader, ThreeRecordsAndACutOffFourth)
{
    // The 10 trailing bytes are less than one 32-byte record, so this partial fourth record must
    // be dropped.
    const std::string bytes = GsfSidecar({{0, 500, -500, 7}, {100, 1, -2, 3}, {-1, 120, -120, 119}}, 10);
    ASSERT_EQ(bytes.size(), 524u + 32 * 3 + 10);
    const CTextData data = Read(bytes);
    ASSERT_EQ(data.GSensorSamples().size(), 3u);
    const auto& s = data.GSensorSamples();
    // The readings 500 and -500 are clamped to 120 and -120, while 7 passes through unchanged.
    EXPECT_EQ(s[0].x, 120);
    EXPECT_EQ(s[0].y, -120);
    EXPECT_EQ(s[0].z, 7);
    EXPECT_EQ(s[0].offset, 0);
    EXPECT_EQ(s[1].offset, 100);
    EXPECT_EQ(s[1].y, -2);
    // A negative offset is kept as it was read.
    EXPECT_EQ(s[2].offset, -1);
    EXPECT_EQ(s[2].z, 119);
}

TEST(GsfSidecarReader, BytesAreLittleEndian)
{
    // 0x01020304 comes back intact only if each field is decoded low byte first. The values 256
    // and -256 then clamp to ±120.
    const CTextData data = Read(GsfSidecar({{0x01020304, 0x00000100, -0x00000100, 0x7FFFFFFF}}));
    ASSERT_EQ(data.GSensorSamples().size(), 1u);
    EXPECT_EQ(data.GSensorSamples()[0].offset, 0x01020304);
    EXPECT_EQ(data.GSensorSamples()[0].x, 120);   // 256
    EXPECT_EQ(data.GSensorSamples()[0].y, -120);  // -256
}

TEST(GsfSidecarReader, SizesAroundTheHeaderAndRecords)
{
    const struct {
        size_t size;
        size_t samples;
    } cases[] = {{0, 0}, {100, 0}, {523, 0}, {524, 0}, {524 + 31, 0}, {524 + 32, 1}, {524 + 63, 1}, {524 + 64, 2}};
    const std::string full = GsfSidecar({{0, 1, 1, 1}, {1, 2, 2, 2}});
    for (const auto& c : cases)
        EXPECT_EQ(Read(full.substr(0, c.size)).GSensorSamples().size(), c.samples) << c.size;
}

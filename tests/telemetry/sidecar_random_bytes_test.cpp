// Both sidecar readers fed random and mutated bytes: they must neither crash, read out of bounds
// (run this under -DKORVI_SANITIZE=ON), nor hang, and what they keep must obey the format.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "sidecar_fixtures.h"
#include "telemetry/gps_sidecar_reader.h"
#include "telemetry/gsf_sidecar_reader.h"

using namespace korvi::telemetry;
using namespace korvi::test;

namespace {

// Each round feeds the reader one random input and one mutated valid sidecar.
constexpr int kRounds = 3000;

// Bytes biased toward what makes the parsers branch: separators, signs, digits, talker letters.
std::string RandomBytes(std::mt19937& random, size_t maxSize)
{
    static const std::string kInteresting = "$GPNLABDRMC,:.-+*\r\n\0 0123456789AVNSEWe";
    // Sizes run from 0 to maxSize inclusive, so the empty input is among them.
    std::uniform_int_distribution<size_t> size(0, maxSize);
    // Half the bytes come from the interesting set, and the other half can be any of the 256
    // values.
    std::uniform_int_distribution<int> byte(0, 255), pick(0, 1);
    std::uniform_int_distribution<size_t> interesting(0, kInteresting.size() - 1);
    std::string bytes(size(random), '\0');
    for (char& c : bytes)
        c = pick(random) ? kInteresting[interesting(random)] : static_cast<char>(byte(random));
    return bytes;
}

// A valid sidecar with some bytes overwritten, inserted or cut away.
std::string Mutated(std::mt19937& random, std::string bytes)
{
    // Makes between 1 and 12 edits of three kinds: overwrite a byte, insert one, or erase a run.
    std::uniform_int_distribution<int> count(1, 12), kind(0, 2), byte(0, 255);
    for (int i = count(random); i > 0 && !bytes.empty(); --i) {
        std::uniform_int_distribution<size_t> at(0, bytes.size() - 1);
        switch (kind(random)) {
        case 0: bytes[at(random)] = static_cast<char>(byte(random)); break;
        case 1: bytes.insert(at(random), 1, static_cast<char>(byte(random))); break;
        // The erase length is a second draw taken modulo 64, so 0 to 63 bytes; erase clamps it at
        // the end of the string.
        default: bytes.erase(at(random), at(random) % 64); break;
        }
    }
    return bytes;
}

void ExpectSoundGps(const std::string& bytes)
{
    std::istringstream in(bytes);
    CTextData data;
    ReadGpsSidecar(in, data);
    for (const CGPSData& fix : data.GpsSamples())
        ASSERT_TRUE(fix.valid);
}

void ExpectSoundGsf(const std::string& bytes)
{
    std::istringstream in(bytes);
    CTextData data;
    ReadGsfSidecar(in, data);
    // Only whole records count, so cut-off trailing bytes are dropped: with the fixture's sizes,
    // the valid input below is 524 + 3 * 32 + 5 = 625 bytes and gives (625 - 524) / 32 = 3.
    const size_t records = bytes.size() < kGsfHeaderBytes ? 0 : (bytes.size() - kGsfHeaderBytes) / kGsfRecordBytes;
    ASSERT_EQ(data.GSensorSamples().size(), records);
    // Whatever the record bytes hold, each axis must come out within the ±120 clamp.
    for (const CGSensorData& s : data.GSensorSamples()) {
        ASSERT_LE(std::abs(s.x), 120);
        ASSERT_LE(std::abs(s.y), 120);
        ASSERT_LE(std::abs(s.z), 120);
    }
}

}  // namespace

TEST(SidecarRandomBytes, GpsReaderSurvivesAnything)
{
    // A fixed seed makes every failing input reproducible.
    std::mt19937 random(20240601);
    std::string valid = kGpsHeader;
    for (int i = 0; i < 40; ++i)
        valid += std::to_string(i * 1000) + ":$GNRMC,031205.000,A,3731.1234,S,12701.5000,W,10.5,87.3,150712,,,A*6C\r\n";
    for (int round = 0; round < kRounds; ++round) {
        ExpectSoundGps(RandomBytes(random, 4096));
        ExpectSoundGps(Mutated(random, valid));
    }
    // 3 << 20 is 3,145,728 '$' bytes with no line end, checking that one huge line neither hangs
    // nor crashes the reader.
    ExpectSoundGps(kGpsHeader + std::string(3 << 20, '$'));  // one 3 MiB line
}

TEST(SidecarRandomBytes, GsfReaderSurvivesAnything)
{
    std::mt19937 random(20240602);
    // The 500 and -500 lie outside the clamp, and the 5 trailing bytes form a cut-off record.
    const std::string valid = GsfSidecar({{0, 500, -500, 7}, {100, 1, 2, 3}, {200, -1, -2, -3}}, 5);
    for (int round = 0; round < kRounds; ++round) {
        ExpectSoundGsf(RandomBytes(random, 1024));
        ExpectSoundGsf(Mutated(random, valid));
    }
}

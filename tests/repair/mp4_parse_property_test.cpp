// Recordings with their index mangled (bytes changed, box sizes replaced, cut anywhere) and random
// bytes through every reader of the repair: never a crash, a read out of bounds (run under the
// sanitizers) or a hang, and what is written reads back as a healthy file.
#include "mp4_parse_property.h"
#include "media_test_support.h"
#include "repair/mp4_scan.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using korvi::repair::test::CheckMp4ParseProperty;
using korvi::test::ClipRequest;
using korvi::test::MakeClip;
using korvi::test::ReadFile;
using korvi::test::RealData;

namespace {

std::string Check(const std::string& bytes)
{
    return CheckMp4ParseProperty(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::vector<std::pair<std::string, std::string>> Seeds()
{
    ClipRequest bframes;
    bframes.name = "seed_bframes.mp4";
    bframes.seconds = 1;
    bframes.size = "64x48";
    bframes.bframes = 2;
    return {
        {"mp4 aac", ReadFile(MakeClip("seed.mp4", 1, "aac", "64x48"))},
        {"mov pcm", ReadFile(MakeClip("seed.mov", 1, "pcm", "64x48"))},
        {"mp4 b-frames", ReadFile(MakeClip(bframes))},
        {"real, index first, media data cut",
         ReadFile(RealData("video/derived/carnd-vehicledetection__test_video__cut400000_mdat-truncated.mp4"))
             .substr(0, 60000)},
    };
}

// Where the index's boxes are: each four-letter tag inside the moov, whose size field precedes it.
std::vector<size_t> BoxSizeFields(const std::string& bytes)
{
    std::vector<size_t> fields;
    const size_t moov = bytes.find("moov");
    if (moov == std::string::npos || moov < 4)
        return fields;
    for (const char* tag : {"moov", "trak", "mdia", "mdhd", "hdlr", "minf", "stbl", "stsd", "avc1", "avcC", "mp4a",
                            "sowt", "stts", "ctts", "stss", "stsz", "stsc", "stco", "co64", "edts", "elst"})
        for (size_t at = bytes.find(tag, moov - 4); at != std::string::npos; at = bytes.find(tag, at + 1))
            if (at >= 4)
                fields.push_back(at - 4);
    return fields;
}

}  // namespace

TEST(RepairParseProperty, SeedsHoldTheProperty)
{
    for (const auto& [name, bytes] : Seeds())
        EXPECT_EQ(Check(bytes), "") << name;
}

TEST(RepairParseProperty, MangledIndexesHoldTheProperty)
{
    std::mt19937 random(20261213);
    const uint32_t sizes[] = {0, 1, 7, 8, 9, 16, 0x7FFFFFFF, 0xFFFFFFFF};
    for (const auto& [name, seed] : Seeds()) {
        const size_t moov = seed.find("moov");
        ASSERT_NE(moov, std::string::npos) << name;
        const std::vector<size_t> fields = BoxSizeFields(seed);
        ASSERT_FALSE(fields.empty()) << name;
        for (int round = 0; round < 300; ++round) {
            std::string bytes = seed;
            std::string what;
            switch (round % 4) {
            case 0:  // bytes of the index changed
                for (int k = 0; k < 1 + round % 7; ++k) {
                    const size_t at = moov - 4 + random() % (seed.size() - moov + 4);
                    bytes[at] = char(random());
                    what += " byte@" + std::to_string(at);
                }
                break;
            case 1: {  // a box's size replaced
                const size_t at = fields[random() % fields.size()];
                const uint32_t size = round % 8 < 4 ? sizes[random() % 8] : uint32_t(random());
                for (int i = 0; i < 4; ++i)
                    bytes[at + i] = char(size >> (24 - 8 * i));
                what = " size@" + std::to_string(at) + "=" + std::to_string(size);
                break;
            }
            case 2: {  // a table's entry count replaced
                const size_t at = fields[random() % fields.size()] + 12;
                if (at + 4 <= bytes.size())
                    for (int i = 0; i < 4; ++i)
                        bytes[at + i] = char(random());
                what = " count@" + std::to_string(at);
                break;
            }
            default: {  // cut anywhere, the index too
                const size_t cut = random() % seed.size();
                bytes.resize(cut);
                what = " cut@" + std::to_string(cut);
            }
            }
            EXPECT_EQ(Check(bytes), "") << name << what;
        }
    }
}

TEST(RepairParseProperty, RandomBytesHoldTheProperty)
{
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::string bytes(random() % 4096, '\0');
        for (char& c : bytes)
            c = char(random());
        // Half of them under a well-formed top level, so the index and media walks are reached.
        if (round % 2) {
            const uint32_t moovSize = uint32_t(8 + bytes.size() / 2);
            bytes = std::string("\0\0\0\x10mdat\0\0\0\0\0\0\0\0", 16) +
                    std::string{char(moovSize >> 24), char(moovSize >> 16), char(moovSize >> 8), char(moovSize)} +
                    "moov" + bytes;
        }
        EXPECT_EQ(Check(bytes), "") << "round " << round;
    }
}

// Found by fuzzing: an index whose sound frames are large, over media data where a sound frame
// can end and the next begin at every byte, made the division of the sound take hours and
// gigabytes. It now ends, keeping what a bounded amount of work divides.
TEST(RepairParseProperty, SoundThatDividesAtEveryByteEnds)
{
    const std::vector<uint8_t> bytes(200000, 0x07);  // ends in 111 and begins like the reference's
    const korvi::repair::ByteView file{bytes.data(), bytes.size()};
    korvi::repair::Mp4Track video, audio;
    video.kind = korvi::repair::Mp4Track::Kind::Video;
    video.format = "avc1";
    audio.kind = korvi::repair::Mp4Track::Kind::Audio;
    audio.format = "mp4a";
    audio.timescale = 48000;
    audio.sampleSizes = {6000, 100};
    audio.chunkOffsets = {0};
    audio.samplesPerChunk = {2};
    const auto scan = korvi::repair::ScanMediaData(file, 0, bytes.size(), video, &audio);
    EXPECT_TRUE(scan.video.empty());
    EXPECT_EQ(scan.bytesScanned, bytes.size());
    for (const auto& sample : scan.audio)
        EXPECT_LE(sample.offset + sample.size, bytes.size());
}

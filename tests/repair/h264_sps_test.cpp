// SPS parsing: real parameter sets from an encoder at several sizes, profiles and chroma formats,
// hand-made ones for the syntax the encoder never writes (scaling lists, poc type 1, emulation
// prevention), a camera's that we did not encode, and every truncation of them.
#include "repair/h264_sps.h"
#include "media_test_support.h"
#include "repair/byte_view.h"
#include "repair/mp4_reference.h"
#include "repair/mp4_scan.h"
#include "temp_dir.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using korvi::repair::H264Sps;
using korvi::repair::ParseSps;
using korvi::test::ReadFile;
using korvi::test::RealData;

namespace {

// The first SPS of one picture encoded by x264enc, from its Annex B output.
std::vector<uint8_t> EncodedSps(const std::string& format, int width, int height, const std::string& encoder,
                                const std::string& profile)
{
    gst_init(nullptr, nullptr);
    const std::string description =
        "videotestsrc num-buffers=1 ! video/x-raw,format=" + format + ",width=" + std::to_string(width) +
        ",height=" + std::to_string(height) + ",framerate=30/1 ! x264enc " + encoder +
        " ! video/x-h264,stream-format=byte-stream,profile=" + profile + " ! appsink name=sink sync=false";
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(description.c_str(), &error);
    EXPECT_TRUE(pipeline && !error) << description << ": " << (error ? error->message : "");
    if (error)
        g_error_free(error);
    if (!pipeline)
        return {};
    GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink), 30 * GST_SECOND);
    std::vector<uint8_t> stream;
    if (sample) {
        GstMapInfo map;
        GstBuffer* buffer = gst_sample_get_buffer(sample);
        if (gst_buffer_map(buffer, &map, GST_MAP_READ)) {
            stream.assign(map.data, map.data + map.size);
            gst_buffer_unmap(buffer, &map);
        }
        gst_sample_unref(sample);
    }
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(sink);
    gst_object_unref(pipeline);
    // NAL units begin after 00 00 01 and end before the next start code.
    for (size_t i = 0; i + 3 < stream.size(); ++i) {
        if (stream[i] != 0 || stream[i + 1] != 0 || stream[i + 2] != 1 || (stream[i + 3] & 31) != 7)
            continue;
        size_t end = i + 3;
        while (end + 2 < stream.size() && !(stream[end] == 0 && stream[end + 1] == 0 && stream[end + 2] <= 1))
            ++end;
        if (end + 2 >= stream.size())
            end = stream.size();
        return {stream.begin() + long(i + 3), stream.begin() + long(end)};
    }
    ADD_FAILURE() << description << " gave no SPS";
    return {};
}

// Writes an SPS bit by bit and inserts emulation-prevention bytes as an encoder does.
class SpsWriter {
public:
    void Bits(uint64_t value, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            bits_.push_back((value >> i) & 1);
    }
    void Ue(uint64_t value)
    {
        const uint64_t code = value + 1;
        int length = 0;
        while ((code >> length) > 1)
            ++length;
        Bits(0, length);
        Bits(code, length + 1);
    }
    void Se(int64_t value) { Ue(value > 0 ? uint64_t(2 * value - 1) : uint64_t(-2 * value)); }
    std::vector<uint8_t> Nal()
    {
        Bits(1, 1);  // rbsp stop bit
        while (bits_.size() % 8)
            bits_.push_back(0);
        std::vector<uint8_t> nal{0x67};
        int zeros = 0;
        for (size_t i = 0; i < bits_.size(); i += 8) {
            uint8_t byte = 0;
            for (int b = 0; b < 8; ++b)
                byte = uint8_t(byte << 1 | bits_[i + b]);
            if (zeros >= 2 && byte <= 3) {
                nal.push_back(3);
                zeros = 0;
            }
            nal.push_back(byte);
            zeros = byte == 0 ? zeros + 1 : 0;
        }
        return nal;
    }

private:
    std::vector<int> bits_;
};

// A high 4:4:4 SPS (chroma 3: twelve scaling lists) or a high one (eight), with scaling lists that
// end early (a zero next scale) and run whole, then poc type `pocType`.
std::vector<uint8_t> HandMadeSps(uint32_t chroma, uint32_t pocType, uint32_t widthMbs, uint32_t heightMbs,
                                 uint32_t cropRight, uint32_t cropBottom)
{
    SpsWriter w;
    w.Bits(chroma == 3 ? 244 : 100, 8);
    w.Bits(0, 8);
    w.Bits(40, 8);
    w.Ue(1);  // seq_parameter_set_id
    w.Ue(chroma);
    if (chroma == 3)
        w.Bits(0, 1);
    w.Ue(0), w.Ue(0), w.Bits(0, 1);
    w.Bits(1, 1);  // seq_scaling_matrix_present_flag
    for (int i = 0; i < (chroma == 3 ? 12 : 8); ++i) {
        w.Bits(1, 1);
        const int size = i < 6 ? 16 : 64;
        if (i % 3 == 0) {
            w.Se(-8);  // next scale 0: the default list, nothing more follows
        } else {
            for (int j = 0; j < size; ++j)
                w.Se(j % 2 ? 5 : -3);
        }
    }
    w.Ue(6);  // log2_max_frame_num_minus4
    w.Ue(pocType);
    if (pocType == 0) {
        w.Ue(2);
    } else if (pocType == 1) {
        w.Bits(0, 1);
        w.Se(-2), w.Se(1);
        w.Ue(3);
        for (int64_t offset : {int64_t(1) << 20, -(int64_t(1) << 20), int64_t(2)})
            w.Se(offset);  // long runs of zero bits: emulation prevention inside the set
    }
    w.Ue(4), w.Bits(0, 1);
    w.Ue(widthMbs - 1), w.Ue(heightMbs - 1);
    w.Bits(1, 1);  // frame_mbs_only_flag
    w.Bits(1, 1);  // direct_8x8_inference_flag
    const bool crop = cropRight || cropBottom;
    w.Bits(crop, 1);
    if (crop)
        w.Ue(0), w.Ue(cropRight), w.Ue(0), w.Ue(cropBottom);
    w.Bits(0, 1);  // no VUI
    return w.Nal();
}

struct SpsCase {
    const char* name;
    std::vector<uint8_t> bytes;
    uint32_t width, height, profile, chroma, pocType;
    bool frameMbsOnly;
};

std::vector<SpsCase> SpsCases()
{
    std::vector<SpsCase> cases = {
        {"baseline 320x240", EncodedSps("I420", 320, 240, "", "constrained-baseline"), 320, 240, 66, 1, 2, true},
        {"high 1920x1080, 8x8 transform, cropped", EncodedSps("I420", 1920, 1080, "dct8x8=true", "high"), 1920, 1080,
         100, 1, 0, true},
        {"main 1280x720 with B-frames", EncodedSps("I420", 1280, 720, "bframes=2", "main"), 1280, 720, 77, 1, 0, true},
        {"main 330x250, cropped both ways, no B-frames", EncodedSps("I420", 330, 250, "bframes=0", "main"), 330, 250,
         77, 1, 2, true},
        {"high interlaced 720x576", EncodedSps("I420,interlace-mode=interleaved", 720, 576, "interlaced=true", "high"),
         720, 576, 100, 1, 0, false},
        {"high 4:4:4 176x144", EncodedSps("Y444", 176, 144, "", "high-4:4:4"), 176, 144, 244, 3, 0, true},
        {"high 4:2:2 10-bit 352x288", EncodedSps("I422_10LE", 352, 288, "", "high-4:2:2"), 352, 288, 122, 2, 0, true},
        {"hand-made high, scaling lists, poc 0", HandMadeSps(1, 0, 40, 30, 0, 4), 640, 472, 100, 1, 0, true},
        {"hand-made 4:4:4, twelve scaling lists, poc 1", HandMadeSps(3, 1, 120, 68, 3, 8), 1917, 1080, 244, 3, 1, true},
    };
    return cases;
}

}  // namespace

TEST(H264Sps, EncodedAndHandMadeSetsGiveTheirPictureSize)
{
    for (const SpsCase& c : SpsCases()) {
        H264Sps sps;
        ASSERT_TRUE(ParseSps(c.bytes.data(), c.bytes.size(), &sps)) << c.name;
        EXPECT_EQ(sps.width, c.width) << c.name;
        EXPECT_EQ(sps.height, c.height) << c.name;
        EXPECT_EQ(sps.profileIdc, c.profile) << c.name;
        EXPECT_EQ(sps.chromaFormatIdc, c.chroma) << c.name;
        EXPECT_EQ(sps.pocType, c.pocType) << c.name;
        EXPECT_EQ(sps.frameMbsOnly, c.frameMbsOnly) << c.name;
    }
}

// Each cut of a set is refused until the cut reaches past the fields read, then parses to the same
// size; the bytes lie in a buffer of exactly the cut's size, so a read past it is caught under the
// address sanitizer.
TEST(H264Sps, TruncatedSetsAreRefusedUntilWhole)
{
    for (const SpsCase& c : SpsCases()) {
        bool parsedBefore = false;
        for (size_t cut = 0; cut <= c.bytes.size(); ++cut) {
            const std::vector<uint8_t> prefix(c.bytes.begin(), c.bytes.begin() + long(cut));
            H264Sps sps;
            const bool parsed = ParseSps(prefix.empty() ? nullptr : prefix.data(), prefix.size(), &sps);
            if (parsedBefore) {
                EXPECT_TRUE(parsed) << c.name << " cut at " << cut;
            }
            if (parsed) {
                EXPECT_EQ(sps.width, c.width) << c.name << " cut at " << cut;
                EXPECT_EQ(sps.height, c.height) << c.name << " cut at " << cut;
            }
            parsedBefore |= parsed;
        }
        EXPECT_TRUE(parsedBefore) << c.name;
    }
}

TEST(H264Sps, ImpossibleValuesAreRefused)
{
    SpsWriter tooWide;  // baseline, id 0, frame num 4 bits, poc 2, width of 2^20 macroblocks
    tooWide.Bits(66, 8), tooWide.Bits(0, 8), tooWide.Bits(30, 8), tooWide.Ue(0), tooWide.Ue(0), tooWide.Ue(2);
    tooWide.Ue(1), tooWide.Bits(0, 1), tooWide.Ue((1u << 20) - 1), tooWide.Ue(10), tooWide.Bits(3, 2),
        tooWide.Bits(0, 2);
    SpsWriter overCropped;  // 16x16 cropped by 8 units of 2 pixels on the right
    overCropped.Bits(66, 8), overCropped.Bits(0, 8), overCropped.Bits(30, 8), overCropped.Ue(0), overCropped.Ue(0);
    overCropped.Ue(2), overCropped.Ue(1), overCropped.Bits(0, 1), overCropped.Ue(0), overCropped.Ue(0);
    overCropped.Bits(3, 2), overCropped.Bits(1, 1), overCropped.Ue(0), overCropped.Ue(8), overCropped.Ue(0),
        overCropped.Ue(0), overCropped.Bits(0, 1);
    SpsWriter badPocType;
    badPocType.Bits(66, 8), badPocType.Bits(0, 8), badPocType.Bits(30, 8), badPocType.Ue(0), badPocType.Ue(0),
        badPocType.Ue(3);
    for (auto bytes :
         {tooWide.Nal(), overCropped.Nal(), badPocType.Nal(), std::vector<uint8_t>{0x68, 66, 0, 30, 0xFF}}) {
        H264Sps sps;
        EXPECT_FALSE(ParseSps(bytes.data(), bytes.size(), &sps));
    }
}

// Cameras' own parameter sets, from the sample descriptions of recordings we did not make.
TEST(H264Sps, RealRecordingsNameTheSizeTheirSampleEntriesGive)
{
    for (const char* name : {"video/carnd-vehicledetection__test_video.mp4", "video/mp4ff__bbb_prog_10s.mp4",
                             "video/carnd-lanelines__solidWhiteRight.mp4", "video/file-scraper__valid__h264_aac.mp4"}) {
        const std::string bytes = ReadFile(RealData(name));
        const korvi::repair::ByteView view{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
        korvi::repair::Mp4Movie movie;
        std::string reason;
        ASSERT_TRUE(korvi::repair::ReadMp4Movie(view, &movie, &reason)) << name << ": " << reason;
        ASSERT_FALSE(movie.Video()->sps.empty()) << name;
        H264Sps sps;
        const auto& set = movie.Video()->sps.front();
        ASSERT_TRUE(ParseSps(set.data(), set.size(), &sps)) << name;
        EXPECT_EQ(sps.width, movie.Video()->width) << name;
        EXPECT_EQ(sps.height, movie.Video()->height) << name;
    }
}

TEST(H264Sps, MismatchNamesBothSizesFirst)
{
    H264Sps reference, recording;
    reference.width = 320, reference.height = 240;
    recording = reference;
    EXPECT_EQ(korvi::repair::SpsMismatch(reference, recording), "");
    recording.log2MaxFrameNum = 8;
    EXPECT_NE(korvi::repair::SpsMismatch(reference, recording).find("frame numbers (4 against 8)"), std::string::npos);
    recording.width = 1920, recording.height = 1080;
    EXPECT_EQ(korvi::repair::SpsMismatch(reference, recording),
              "the reference recording is 320x240, this recording is 1920x1080");
}

// A camera that repeats its parameter sets among its pictures: the first is found without a
// reference, whatever comes before it.
TEST(H264Sps, InBandSetsAreFoundInTheMediaData)
{
    const std::string clip = ReadFile(korvi::test::MakeClip("inband.mp4", 1, "aac", "640x360"));
    const size_t mdat = clip.find("mdat");
    ASSERT_NE(mdat, std::string::npos);
    const korvi::repair::ByteView view{reinterpret_cast<const uint8_t*>(clip.data()), clip.size()};
    std::vector<uint8_t> found;
    ASSERT_TRUE(korvi::repair::FindInBandSps(view, mdat + 4, clip.size(), &found));
    H264Sps sps;
    ASSERT_TRUE(ParseSps(found.data(), found.size(), &sps));
    EXPECT_EQ(sps.width, 640u);
    EXPECT_EQ(sps.height, 360u);
    const std::string noise(5000, '\x67');
    const korvi::repair::ByteView none{reinterpret_cast<const uint8_t*>(noise.data()), noise.size()};
    EXPECT_FALSE(korvi::repair::FindInBandSps(none, 0, noise.size(), &found));

    // Recordings by other encoders: megabytes of compressed pictures and sound where no set lies
    // give none, and one that repeats its sets gives its own size.
    struct Real {
        const char* name;
        bool inBand;
    };
    for (const Real& real : {Real{"video/carnd-vehicledetection__test_video.mp4", false},
                             Real{"video/carnd-lanelines__solidWhiteRight.mp4", false},
                             Real{"video/mp4ff__bbb_prog_10s.mp4", false}, Real{"video/mp4ff__prog_8s.mp4", true}}) {
        const std::string bytes = ReadFile(RealData(real.name));
        const korvi::repair::ByteView file{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
        korvi::repair::Mp4Movie movie;
        std::string reason;
        ASSERT_TRUE(korvi::repair::ReadMp4Movie(file, &movie, &reason)) << real.name;
        found.clear();
        EXPECT_EQ(korvi::repair::FindInBandSps(file, 0, bytes.size(), &found), real.inBand) << real.name;
        if (real.inBand) {
            ASSERT_TRUE(ParseSps(found.data(), found.size(), &sps)) << real.name;
            EXPECT_EQ(sps.width, movie.Video()->width) << real.name;
            EXPECT_EQ(sps.height, movie.Video()->height) << real.name;
        }
    }
}

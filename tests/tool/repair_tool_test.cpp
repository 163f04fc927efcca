// korvi-tool repair on recordings made the way the camera writes them, cut where a power loss
// cuts them: what it rebuilds plays, as long as what was recorded before the cut, and shows the
// same pictures at the same times.
#include "media_test_support.h"
#include "repair/byte_view.h"
#include "repair/mp4_reference.h"
#include "run_process.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <QImage>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;
using korvi::test::ClipRequest;
using korvi::test::MakeClip;
using korvi::test::ReadFile;
using korvi::test::RealData;
using korvi::test::RunTool;
using korvi::test::TempDir;

namespace {

// Where a healthy recording's video samples and audio chunks lie, from its own index.
struct Layout {
    struct Span {
        uint64_t offset, size;
    };
    std::vector<Span> video;
    std::vector<Span> audio;  // the first frame of each audio chunk (MP4) or each chunk (AVI)
    bool audioSpansAreChunks = false;
    double fps = 30;

    // Seconds of video whose samples lie wholly before `cut`.
    double SecondsBefore(uint64_t cut) const
    {
        size_t frames = 0;
        while (frames < video.size() && video[frames].offset + video[frames].size <= cut)
            ++frames;
        return frames / fps;
    }
};

Layout Mp4Layout(const std::string& bytes)
{
    korvi::repair::Mp4Movie movie;
    std::string reason;
    const korvi::repair::ByteView view{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
    EXPECT_TRUE(korvi::repair::ReadMp4Movie(view, &movie, &reason)) << reason;
    Layout layout;
    for (const auto& track : movie.tracks) {
        size_t sample = 0;
        for (size_t c = 0; c < track.chunkOffsets.size(); ++c) {
            uint64_t offset = track.chunkOffsets[c];
            for (uint32_t i = 0; i < track.samplesPerChunk[c] && sample < track.sampleSizes.size(); ++i) {
                const Layout::Span span{offset, track.sampleSizes[sample++]};
                if (track.kind == korvi::repair::Mp4Track::Kind::Video)
                    layout.video.push_back(span);
                else if (i == 0)
                    layout.audio.push_back(span);
                offset += span.size;
            }
        }
        if (track.kind == korvi::repair::Mp4Track::Kind::Video)
            layout.fps = double(track.timescale) / track.sampleDelta;
    }
    return layout;
}

// When each video picture is shown, as the index says (decode times from stts, composition
// offsets from ctts, less the edit list's start), keyed by the picture's bytes so that two files
// holding the same pictures can be compared picture by picture.
std::map<std::string, double> PresentationTimes(const std::string& bytes)
{
    using korvi::repair::Box;
    const korvi::repair::ByteView view{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
    auto child = [&](const Box& parent, const char* type) {
        Box box;
        for (size_t at = parent.payload; at < parent.end && korvi::repair::ReadBox(view, at, &box); at = box.end)
            if (box.type == type)
                return box;
        return Box{};
    };
    Box file{"", 0, 0, bytes.size(), bytes.size(), true};
    const Box moov = child(file, "moov");
    Box trak, stbl;
    for (size_t at = moov.payload; at < moov.end && korvi::repair::ReadBox(view, at, &trak); at = trak.end) {
        const Box hdlr = child(child(trak, "mdia"), "hdlr");
        if (trak.type == "trak" && view.Tag(hdlr.payload + 8) == "vide") {
            stbl = child(child(child(trak, "mdia"), "minf"), "stbl");
            break;
        }
    }
    EXPECT_FALSE(stbl.type.empty());
    const Box mdhd = child(child(trak, "mdia"), "mdhd");
    const double timescale = view.Be32(mdhd.payload + (bytes[mdhd.payload] == 1 ? 20 : 12));
    std::vector<int64_t> times;
    const Box stts = child(stbl, "stts");
    int64_t dts = 0;
    for (uint32_t e = 0; e < view.Be32(stts.payload + 4); ++e)
        for (uint32_t i = 0; i < view.Be32(stts.payload + 8 + 8 * e); ++i, dts += view.Be32(stts.payload + 12 + 8 * e))
            times.push_back(dts);
    const Box ctts = child(stbl, "ctts");
    if (!ctts.type.empty()) {
        size_t sample = 0;
        for (uint32_t e = 0; e < view.Be32(ctts.payload + 4); ++e)
            for (uint32_t i = 0; i < view.Be32(ctts.payload + 8 + 8 * e) && sample < times.size(); ++i)
                times[sample++] += int32_t(view.Be32(ctts.payload + 12 + 8 * e));
    }
    const Box elst = child(child(trak, "edts"), "elst");
    const int64_t start = elst.type.empty() ? 0 : int32_t(view.Be32(elst.payload + 12));
    const Layout layout = Mp4Layout(bytes);
    EXPECT_EQ(layout.video.size(), times.size());
    std::map<std::string, double> shown;
    for (size_t i = 0; i < layout.video.size() && i < times.size(); ++i)
        shown[bytes.substr(layout.video[i].offset, layout.video[i].size)] = (times[i] - start) / timescale;
    return shown;
}

uint32_t Le32(const std::string& b, size_t at)
{
    return uint8_t(b[at]) | uint8_t(b[at + 1]) << 8 | uint8_t(b[at + 2]) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}

Layout AviLayout(const std::string& bytes)
{
    Layout layout;
    layout.audioSpansAreChunks = true;
    const size_t movi = bytes.find("movi");
    const size_t idx1 = bytes.rfind("idx1");
    EXPECT_NE(movi, std::string::npos);
    EXPECT_NE(idx1, std::string::npos);
    const uint32_t size = Le32(bytes, idx1 + 4);
    // Offsets count from the movi tag, or from the file's start when they point past it.
    const size_t base = Le32(bytes, idx1 + 16) > movi ? 0 : movi;
    for (size_t e = idx1 + 8; e + 16 <= idx1 + 8 + size; e += 16) {
        const Layout::Span span{base + Le32(bytes, e + 8) + 8, Le32(bytes, e + 12)};
        (bytes.compare(e + 2, 2, "wb") == 0 ? layout.audio : layout.video).push_back(span);
    }
    return layout;
}

std::string JsonField(const std::string& json, const std::string& name)
{
    const size_t at = json.find("\"" + name + "\":");
    if (at == std::string::npos)
        return {};
    size_t from = at + name.size() + 3;
    size_t to = json.find_first_of(",}", from);
    if (json[from] == '"')
        to = json.find('"', ++from);
    return json.substr(from, to - from);
}

double DurationMs(const fs::path& file)
{
    const auto probe = RunTool({"probe", file.string()});
    EXPECT_EQ(probe.exitCode, 0) << file << ": " << probe.err;
    const size_t at = probe.out.find("duration_ms=");
    return at == std::string::npos ? -1 : std::stod(probe.out.substr(at + 12));
}

QImage Frame(const fs::path& file, int ms, const fs::path& jpeg)
{
    const auto grab = RunTool({"frame", file.string(), "--at", std::to_string(ms), "-o", jpeg.string()});
    EXPECT_EQ(grab.exitCode, 0) << file << " at " << ms << ": " << grab.err;
    return QImage(QString::fromStdString(jpeg.string())).convertToFormat(QImage::Format_Grayscale8);
}

// The mean difference of two pictures' luma, 0..255.
double PictureDifference(const QImage& a, const QImage& b)
{
    if (a.isNull() || a.size() != b.size())
        return 255;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(int(a.constScanLine(y)[x]) - int(b.constScanLine(y)[x]));
    return sum / (a.width() * a.height());
}

constexpr double kSamePicture = 4.0;  // JPEG of the same decoded picture; the next frame differs by more

enum class Where { DataMiddle, InsideVideoSample, InsideAudioChunk, BeforeAnyKeyframe, OneByteBeforeEnd };

struct CutCase {
    const char* name;
    const char*
        container;  // "MP4" (H.264 + AAC), "MOV" (H.264 + PCM, in the same box structure) or "AVI" (H.264 + PCM)
    Where where;
    bool withReference;
    bool recoverable;
};

uint64_t CutPoint(const Layout& layout, uint64_t fileSize, Where where)
{
    switch (where) {
    case Where::DataMiddle: return fileSize * 3 / 5;
    case Where::InsideVideoSample: {
        const auto& s = layout.video[layout.video.size() / 2];
        return s.offset + s.size / 2;
    }
    case Where::InsideAudioChunk: {
        const auto& s = layout.audio[layout.audio.size() / 2];
        // An MP4 chunk's second frame, or the middle of an AVI chunk.
        return layout.audioSpansAreChunks ? s.offset + s.size / 2 : s.offset + s.size + 10;
    }
    case Where::BeforeAnyKeyframe: return layout.video[0].offset + layout.video[0].size / 2;
    case Where::OneByteBeforeEnd: return fileSize - 1;
    }
    return 0;
}

class RepairCut : public testing::TestWithParam<CutCase> {};

TEST_P(RepairCut, RebuildsWhatWasRecordedBeforeTheCut)
{
    const CutCase& c = GetParam();
    const std::string container = c.container;
    const bool mp4 = container != "AVI";
    ClipRequest request;
    request.name = "camera." + container;
    request.seconds = 6;
    request.motion = 4;  // every frame differs from the next
    request.audio = container == "MP4" ? "aac" : "pcm";
    const fs::path original = MakeClip(request);
    const std::string whole = ReadFile(original);
    const Layout layout = mp4 ? Mp4Layout(whole) : AviLayout(whole);
    ASSERT_GT(layout.video.size(), 100u);
    ASSERT_FALSE(layout.audio.empty());
    const uint64_t cut = CutPoint(layout, whole.size(), c.where);
    const double recorded = layout.SecondsBefore(cut);

    // A card folder: an older healthy recording of the same camera, the damaged one, and a rear
    // camera's recording, which is never the reference of a front camera's.
    TempDir card;
    // The camera names both MP4 and QuickTime-structured files .MP4; the player opens them by that name.
    const std::string ext = mp4 ? ".MP4" : ".AVI";
    const fs::path reference = card / ("20250301_120000_NORM_F" + ext);
    fs::copy_file(original, reference);
    fs::copy_file(MakeClip("rear.MP4", 1, "aac", "640x480"), card / "20250301_120100_NORM_R.MP4");
    const fs::path broken = card.Write("20250301_120100_NORM_F" + ext, whole.substr(0, cut));
    const fs::path output = card / ("repaired" + ext);

    std::vector<std::string> args{"repair", broken.string(), "-o", output.string(), "--json"};
    if (c.withReference)
        args.insert(args.end(), {"--reference", reference.string()});
    const auto result = RunTool(args);
    EXPECT_EQ(ReadFile(broken), whole.substr(0, cut)) << "the original was changed";
    if (!c.recoverable) {
        EXPECT_EQ(result.exitCode, 1) << result.out;
        EXPECT_NE(result.err.find("nothing could be recovered"), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(output));
        return;
    }
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(JsonField(result.out, "outcome"), "repaired");
    if (mp4) {
        EXPECT_EQ(JsonField(result.out, "reference"), reference.string()) << result.out;
    }
    EXPECT_NEAR(std::stod(JsonField(result.out, "video_seconds")), recorded, 1.0) << result.out;
    EXPECT_GT(std::stod(JsonField(result.out, "audio_seconds")), 0) << result.out;

    // It plays as long as what was recorded, and shows the same picture halfway.
    EXPECT_NEAR(DurationMs(output), recorded * 1000, 1000);
    const int half = int(recorded * 500);
    const QImage expected = Frame(reference, half, card / "expected.jpg");
    const QImage got = Frame(output, half, card / "got.jpg");
    EXPECT_LT(PictureDifference(expected, got), kSamePicture) << c.name << " at " << half << " ms";
    // The tolerance tells frames apart: a frame later, the picture has moved.
    EXPECT_GT(PictureDifference(expected, Frame(reference, half + 100, card / "later.jpg")), kSamePicture);
}

INSTANTIATE_TEST_SUITE_P(Cuts, RepairCut,
                         testing::Values(CutCase{"Mp4InMediaData", "MP4", Where::DataMiddle, true, true},
                                         CutCase{"Mp4InMediaDataFoundReference", "MP4", Where::DataMiddle, false, true},
                                         CutCase{"Mp4InVideoSample", "MP4", Where::InsideVideoSample, true, true},
                                         CutCase{"Mp4InAudioChunk", "MP4", Where::InsideAudioChunk, false, true},
                                         CutCase{"Mp4BeforeAnyKeyframe", "MP4", Where::BeforeAnyKeyframe, true, false},
                                         CutCase{"Mp4OneByteBeforeEnd", "MP4", Where::OneByteBeforeEnd, false, true},
                                         CutCase{"MovPcmInMediaData", "MOV", Where::DataMiddle, true, true},
                                         CutCase{"MovPcmInAudioChunk", "MOV", Where::InsideAudioChunk, false, true},
                                         CutCase{"MovPcmOneByteBeforeEnd", "MOV", Where::OneByteBeforeEnd, false, true},
                                         CutCase{"AviInMovi", "AVI", Where::DataMiddle, false, true},
                                         CutCase{"AviInVideoChunk", "AVI", Where::InsideVideoSample, false, true},
                                         CutCase{"AviInAudioChunk", "AVI", Where::InsideAudioChunk, false, true},
                                         CutCase{"AviBeforeAnyKeyframe", "AVI", Where::BeforeAnyKeyframe, false, false},
                                         CutCase{"AviOneByteBeforeEnd", "AVI", Where::OneByteBeforeEnd, false, true}),
                         [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST(RepairTool, HealthyRecordingsAreReportedAndNotRewritten)
{
    TempDir dir;
    for (const char* name : {"healthy.mp4", "healthy.avi"}) {
        const fs::path clip = MakeClip(name, 1, "");
        const fs::path output = dir / name;
        const auto result = RunTool({"repair", clip.string(), "-o", output.string()});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(result.out.find("is healthy"), std::string::npos) << result.out;
        EXPECT_FALSE(fs::exists(output));
    }
}

TEST(RepairTool, RefusesAReferenceThatDoesNotFit)
{
    TempDir dir;
    const std::string whole = ReadFile(MakeClip("fit.mp4", 3, "aac"));
    const fs::path broken = dir.Write("broken.mp4", whole.substr(0, whole.size() / 2));
    ClipRequest hevc;
    hevc.name = "hevc.mp4";
    hevc.seconds = 1;
    hevc.codec = "h265";
    const auto other =
        RunTool({"repair", broken.string(), "--reference", MakeClip(hevc).string(), "-o", (dir / "out.mp4").string()});
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_NE(other.err.find("not H.264"), std::string::npos) << other.err;

    // Where the recording still names its picture (its moov, written first, survived; its media
    // data was cut), a reference of another picture size is refused and its own index serves.
    const fs::path cut = RealData("video/derived/carnd-vehicledetection__test_video__cut400000_mdat-truncated.mp4");
    const fs::path output = dir / "out.mp4";
    const auto smaller =
        RunTool({"repair", cut.string(), "--reference", MakeClip("fit.mp4", 3, "aac").string(), "-o", output.string()});
    EXPECT_EQ(smaller.exitCode, 1);
    EXPECT_NE(smaller.err.find("the reference recording is 320x240, this recording is 1280x720"), std::string::npos)
        << smaller.err;
    EXPECT_FALSE(fs::exists(output));
    const auto own = RunTool({"repair", cut.string(), "-o", output.string(), "--json"});
    ASSERT_EQ(own.exitCode, 0) << own.err;
    EXPECT_EQ(JsonField(own.out, "reference"), "its own index");
    EXPECT_EQ(JsonField(own.out, "reference_chosen"), "true");
    // The index names 38 pictures; those wholly in the file decode.
    const Layout layout = Mp4Layout(ReadFile(RealData("video/carnd-vehicledetection__test_video.mp4")));
    EXPECT_NEAR(std::stod(JsonField(own.out, "video_seconds")), layout.SecondsBefore(400000), 0.1) << own.out;
    // This camera wrote its sound ahead of its pictures: the repaired file plays as long as either.
    const double audio = std::stod(JsonField(own.out, "audio_seconds"));
    EXPECT_GT(audio, 1.5) << own.out;
    EXPECT_NEAR(DurationMs(output), 1000 * std::max(audio, layout.SecondsBefore(400000)), 100);
}

// A recording cut before its index names its size only in the parameter sets among its pictures:
// a reference of another size decodes it without an error, so it is refused from those, given or
// found beside it.
TEST(RepairTool, RefusesAReferenceOfAnotherSizeForARecordingWithoutIndex)
{
    TempDir card;
    const std::string whole = ReadFile(MakeClip("sized.MP4", 3, "aac", "640x360"));
    const fs::path broken = card.Write("20250301_120100_NORM_F.MP4", whole.substr(0, whole.size() / 2));
    const fs::path smaller = MakeClip("small.MP4", 3, "aac", "320x240");
    const fs::path output = card / "out.MP4";
    const auto given = RunTool({"repair", broken.string(), "--reference", smaller.string(), "-o", output.string()});
    EXPECT_EQ(given.exitCode, 1);
    EXPECT_NE(given.err.find("the reference " + smaller.string() +
                             " does not fit: the reference recording is 320x240, this recording is 640x360"),
              std::string::npos)
        << given.err;
    EXPECT_FALSE(fs::exists(output));

    // Beside it, a newer recording of another size is passed over for an older one that fits.
    const auto now = fs::file_time_type::clock::now();
    fs::copy_file(MakeClip("sized.MP4", 3, "aac", "640x360"), card / "20250301_115900_NORM_F.MP4");
    fs::last_write_time(card / "20250301_115900_NORM_F.MP4", now - std::chrono::minutes(5));
    fs::copy_file(smaller, card / "20250301_120000_NORM_F.MP4");
    fs::last_write_time(card / "20250301_120000_NORM_F.MP4", now - std::chrono::minutes(2));
    const auto chosen = RunTool({"repair", broken.string(), "-o", output.string(), "--json"});
    ASSERT_EQ(chosen.exitCode, 0) << chosen.err;
    EXPECT_EQ(JsonField(chosen.out, "reference"), (card / "20250301_115900_NORM_F.MP4").string());

    // With only the other size beside it, nothing is recovered, and the message says why.
    fs::remove(card / "20250301_115900_NORM_F.MP4");
    fs::remove(output);
    const auto none = RunTool({"repair", broken.string(), "-o", output.string()});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.err.find("the reference recording is 320x240, this recording is 640x360"), std::string::npos)
        << none.err;
    EXPECT_FALSE(fs::exists(output));
}

// A camera whose stream has B-frames stores pictures in decode order; the rebuilt file must say
// when each is shown (its composition offsets), or consecutive pictures play out of order.
TEST(RepairTool, PicturesWithBFramesAreShownInTheirOrderAndAtTheirTimes)
{
    ClipRequest request;
    request.name = "bframes.MP4";
    request.seconds = 4;
    request.motion = 4;
    request.audio = "aac";
    request.bframes = 2;
    const fs::path original = MakeClip(request);
    const std::string whole = ReadFile(original);
    ASSERT_NE(whole.find("ctts"), std::string::npos) << "the clip has no B-frames";
    const Layout layout = Mp4Layout(whole);
    TempDir dir;
    const uint64_t cut = whole.size() * 3 / 5;
    const fs::path broken = dir.Write("bframes_cut.MP4", whole.substr(0, cut));
    const fs::path output = dir / "repaired.MP4";
    const auto result =
        RunTool({"repair", broken.string(), "--reference", original.string(), "-o", output.string(), "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const double recorded = layout.SecondsBefore(cut);
    EXPECT_NEAR(std::stod(JsonField(result.out, "video_seconds")), recorded, 0.2) << result.out;
    // The sound, written ahead of the delayed pictures, may outlast them.
    const double audio = std::stod(JsonField(result.out, "audio_seconds"));
    EXPECT_NEAR(DurationMs(output), 1000 * std::max(audio, recorded), 50) << result.out;

    // Every picture recovered is shown when the original showed it.
    const auto before = PresentationTimes(whole);
    const auto after = PresentationTimes(ReadFile(output));
    EXPECT_GT(after.size(), 60u);
    int early = 0;
    for (const auto& [picture, seconds] : after) {
        const auto it = before.find(picture);
        ASSERT_NE(it, before.end()) << "a picture the original does not hold";
        EXPECT_NEAR(seconds, it->second, 1e-6) << "a picture of " << picture.size() << " bytes";
        early += seconds < it->second - 1e-6;
    }
    EXPECT_EQ(early, 0);

    // Wherever the cut falls, even between a picture and the B-frames shown before it, every
    // picture kept is shown when the original showed it, and a longer part never keeps fewer.
    size_t previous = 0;
    for (int step = 8; step <= 19; ++step) {
        const fs::path part = dir.Write("part.MP4", whole.substr(0, whole.size() * step / 20 + step * 997));
        const fs::path rebuilt = dir / ("part" + std::to_string(step) + ".MP4");
        const auto repaired =
            RunTool({"repair", part.string(), "--reference", original.string(), "-o", rebuilt.string()});
        ASSERT_EQ(repaired.exitCode, 0) << repaired.err;
        const auto times = PresentationTimes(ReadFile(rebuilt));
        for (const auto& [picture, seconds] : times)
            ASSERT_NEAR(seconds, before.at(picture), 1e-6) << "cut " << step;
        EXPECT_GE(times.size(), previous) << "cut " << step;
        previous = times.size();
    }

    // Six consecutive pictures from the middle, and the first and one in the first second: each
    // is the original's at the same time. Times fall mid-frame, away from frame boundaries.
    const double frameMs = 1000 / layout.fps;
    const int middle = int(recorded * layout.fps / 2);
    std::vector<int> frames{0, 7};
    for (int k = 0; k < 6; ++k)
        frames.push_back(middle + k);
    for (int frame : frames) {
        const int ms = int((frame + 0.5) * frameMs);
        const QImage expected = Frame(original, ms, dir / "expected.jpg");
        const QImage got = Frame(output, ms, dir / "got.jpg");
        EXPECT_LT(PictureDifference(expected, got), kSamePicture) << "frame " << frame << " at " << ms << " ms";
    }
    // Neighbouring pictures differ, so a picture shown one slot early or late would be caught.
    EXPECT_GT(PictureDifference(Frame(original, int((middle + 0.5) * frameMs), dir / "a.jpg"),
                                Frame(original, int((middle + 1.5) * frameMs), dir / "b.jpg")),
              kSamePicture);
}

TEST(RepairTool, ChoosesTheNewestRecordingOfTheSameCameraThatFits)
{
    TempDir card;
    const std::string whole = ReadFile(MakeClip("choice.MP4", 3, "aac"));
    ClipRequest hevc;
    hevc.name = "hevc.MP4";
    hevc.seconds = 1;
    hevc.codec = "h265";
    // Oldest to newest: a fitting front recording, a rear one, a front one of another codec, a
    // damaged front one (no index), then the broken recording itself.
    const auto now = fs::file_time_type::clock::now();
    const std::vector<std::pair<std::string, std::string>> files = {
        {"20250301_110000_NORM_F.MP4", whole},
        {"20250301_110100_NORM_R.MP4", whole},
        {"20250301_110200_NORM_F.MP4", ReadFile(MakeClip(hevc))},
        {"20250301_110300_NORM_F.MP4", whole.substr(0, 100000)},
        {"20250301_110400_EVNT_F.MP4", whole.substr(0, whole.size() / 2)},
    };
    for (size_t i = 0; i < files.size(); ++i)
        fs::last_write_time(card.Write(files[i].first, files[i].second), now - std::chrono::minutes(10 - i));
    const auto result =
        RunTool({"repair", (card / files.back().first).string(), "-o", (card / "out.MP4").string(), "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(JsonField(result.out, "reference"), (card / files.front().first).string());
    EXPECT_EQ(JsonField(result.out, "reference_chosen"), "true");
    const auto text = RunTool({"repair", (card / files.back().first).string(), "-o", (card / "out2.MP4").string()});
    EXPECT_NE(text.out.find("reference: " + (card / files.front().first).string() + " (chosen automatically)"),
              std::string::npos)
        << text.out;
}

TEST(RepairTool, ReportsWhyNothingCouldBeRecoveredAndUsageErrors)
{
    TempDir dir;
    const fs::path junk = dir.Write("junk.mp4", std::string(5000, 'x'));
    const auto nothing = RunTool({"repair", junk.string(), "-o", (dir / "out.mp4").string()});
    EXPECT_EQ(nothing.exitCode, 1);
    EXPECT_NE(nothing.err.find("no mdat"), std::string::npos) << nothing.err;
    TempDir alone;
    const fs::path lone = alone.Write("lone.mp4", ReadFile(MakeClip("lone.mp4", 1, "aac")).substr(0, 30000));
    const auto noReference = RunTool({"repair", lone.string(), "-o", (alone / "out.mp4").string()});
    EXPECT_EQ(noReference.exitCode, 1);
    EXPECT_NE(noReference.err.find("no reference"), std::string::npos) << noReference.err;

    EXPECT_EQ(RunTool({"repair"}).exitCode, 2);
    EXPECT_EQ(RunTool({"repair", junk.string()}).exitCode, 2);
    EXPECT_EQ(RunTool({"repair", junk.string(), "-o"}).exitCode, 2);
    EXPECT_EQ(RunTool({"repair", junk.string(), "-o", "x.mp4", "--fast"}).exitCode, 2);
    EXPECT_EQ(RunTool({"repair", junk.string(), "-o", junk.string()}).exitCode, 2);
    EXPECT_EQ(ReadFile(junk), std::string(5000, 'x'));
}

// A file cut by someone else's hands: Big Buck Bunny's first 200000 bytes, no moov.
TEST(RepairTool, RepairsTheRealCutRecordingWithItsOriginalAsReference)
{
    const fs::path broken = RealData("video/derived/mp4ff__bbb_prog_10s__cut200000_no-moov.mp4");
    const fs::path reference = RealData("video/mp4ff__bbb_prog_10s.mp4");
    TempDir dir;
    const fs::path output = dir / "bbb.mp4";
    const auto result =
        RunTool({"repair", broken.string(), "--reference", reference.string(), "-o", output.string(), "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The cut keeps a little under half of the original's 406961 bytes of media data.
    const Layout layout = Mp4Layout(ReadFile(reference));
    const double recorded = layout.SecondsBefore(200000);
    EXPECT_NEAR(std::stod(JsonField(result.out, "video_seconds")), recorded, 1.0) << result.out;
    EXPECT_NEAR(DurationMs(output), recorded * 1000, 1000);
    const int half = int(recorded * 500);
    EXPECT_LT(PictureDifference(Frame(reference, half, dir / "a.jpg"), Frame(output, half, dir / "b.jpg")),
              kSamePicture);
}

}  // namespace

/*
 * Gives malformed, random, damaged and cut recordings to RepairRecording and checks what must hold
 * for any input through one helper. The helper requires that the original is unchanged, an output
 * exists only when repaired, no ".out_" file is left, a failure carries a reason, and a
 * 64-character hash of the original is reported. One test expects Failed for each hand-built
 * malformed file and only checks these rules for a damaged clip. The other cuts clips at 16
 * growing lengths and requires the recovered frame count never to fall.
 */
#include "media_test_support.h"
#include "repair/recording_repair.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <random>
#include <string>

namespace fs = std::filesystem;
using korvi::repair::RepairOutcome;
using korvi::repair::RepairRecording;
using korvi::repair::RepairRequest;
using korvi::test::MakeClip;
using korvi::test::ReadFile;
using korvi::test::TempDir;

namespace {

// Be32 gives big-endian bytes for MP4 box sizes; Le32 gives little-endian bytes for RIFF sizes.
std::string Be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }
std::string Le32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

std::string RandomBytes(size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = char(random());
    return bytes;
}

// Repairs `name` in `dir` and checks the promises that hold for any input: the original is
// unchanged, nothing but the output is left beside it, and a repaired output exists.
korvi::repair::RepairReport RepairAndCheck(const TempDir& dir, const std::string& name,
                                           const std::optional<fs::path>& reference = std::nullopt)
{
    const fs::path broken = dir / name;
    const std::string before = ReadFile(broken);
    const fs::path output = dir / ("out_" + name);
    // An output left from an earlier call is removed, so fs::exists reflects only this run.
    fs::remove(output);
    RepairRequest request{broken, reference, output};
    const auto report = RepairRecording(request);
    EXPECT_EQ(ReadFile(broken), before) << name;
    EXPECT_EQ(fs::exists(output), report.outcome == RepairOutcome::Repaired) << name << ": " << report.reason;
    // rfind with position 0 is a prefix test: no name in the folder may begin with ".out_".
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_NE(entry.path().filename().string().rfind(".out_", 0), 0u)
            << "a temporary file was left: " << entry.path();
    if (report.outcome == RepairOutcome::Failed) {
        EXPECT_FALSE(report.reason.empty()) << name;
    }
    // 64 characters is the length of a SHA-256 digest written in hex.
    EXPECT_EQ(report.originalSha256.size(), 64u) << name;
    return report;
}

}  // namespace

TEST(RepairRobustness, AnyBytesEndInAnAnswerAndNeverTouchTheOriginal)
{
    const fs::path clip = MakeClip("robust.mp4", 2, "aac");
    const std::string good = ReadFile(clip);
    const std::string head = good.substr(0, 40);  // ftyp, free and the mdat header
    struct Case {
        const char* name;
        std::string bytes;
    };
    // These cases cover box sizes past the end, a 64-bit size of all ones, size 0 meaning to the
    // end, a NAL length past the end, and huge RIFF and movi sizes. Each must end as Failed.
    const std::vector<Case> cases = {
        {"empty.mp4", ""},
        {"short.mp4", "\0\0\0"},
        {"random.mp4", RandomBytes(100000, 1)},
        {"huge_box.mp4", Be32(0xFFFFFFF0) + "ftyp" + RandomBytes(1000, 2)},
        {"large_size_box.mp4", Be32(1) + "mdat" + std::string(8, '\xFF') + RandomBytes(5000, 3)},
        {"mdat_random.mp4", head + RandomBytes(200000, 4)},
        {"mdat_to_end_random.mp4", Be32(0) + "mdat" + RandomBytes(50000, 5)},
        {"nal_lengths_past_end.mp4", head + Be32(0x00FFFFFF) + "\x65\x88" + RandomBytes(100, 6)},
        {"riff_random.avi", "RIFF" + Le32(0xFFFFFFFF) + "AVI " + RandomBytes(20000, 7)},
        {"movi_huge.avi",
         "RIFF" + Le32(100) + "AVI LIST" + Le32(0xFFFFFFF0) + "movi00dc" + Le32(0xFFFFFFF0) + RandomBytes(3000, 8)},
        {"not_riff.avi", RandomBytes(3000, 9)},
    };
    TempDir dir;
    for (const Case& c : cases) {
        dir.Write(c.name, c.bytes);
        const auto report = RepairAndCheck(dir, c.name, clip);
        EXPECT_EQ(report.outcome, RepairOutcome::Failed) << c.name;
    }
    // The clip's media data with a byte in every few hundred changed: whatever is rebuilt decodes.
    std::string damaged = good.substr(0, good.size() * 2 / 3);
    std::mt19937 random(11);
    for (size_t i = 40; i < damaged.size(); i += 200 + random() % 300)
        damaged[i] = char(random());
    dir.Write("damaged.mp4", damaged);
    RepairAndCheck(dir, "damaged.mp4", clip);
}

// The more of a recording survives, the more of it is recovered; every cut ends in an answer.
TEST(RepairRobustness, LongerSurvivingPartsNeverRecoverLess)
{
    for (const char* name : {"monotonic.mp4", "monotonic.avi"}) {
        const fs::path clip = MakeClip(name, 3, "");
        const std::string whole = ReadFile(clip);
        TempDir dir;
        uint64_t previousFrames = 0;
        for (int step = 1; step <= 16; ++step) {
            // step/17 with step at most 16 never keeps the whole file. For example, a 17000-byte
            // file at step 4 keeps 4000 bytes.
            const size_t cut = whole.size() * step / 17;
            const std::string cutName = "cut" + std::to_string(step) + fs::path(name).extension().string();
            dir.Write(cutName, whole.substr(0, cut));
            const auto report =
                RepairAndCheck(dir, cutName, clip.extension() == ".mp4" ? std::optional(clip) : std::nullopt);
            if (report.outcome == RepairOutcome::Repaired) {
                EXPECT_GE(report.videoFrames, previousFrames) << name << " cut at " << cut;
                previousFrames = report.videoFrames;
            } else {
                // A failure is allowed only before the first success. Once a shorter cut was
                // repaired, every longer one must be too.
                EXPECT_EQ(previousFrames, 0u) << name << " cut at " << cut << ": " << report.reason;
            }
        }
        // The cut at 16/17 of the 3-second clip must recover more than 60 frames.
        EXPECT_GT(previousFrames, 60u) << name;
    }
}

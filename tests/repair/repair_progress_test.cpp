// What the player asks of the repair before and while it runs: whether a file that does not play
// looks cut, how far a repair has gone, and that stopping it at any stage leaves nothing behind.
#include "media_test_support.h"
#include "repair/byte_view.h"
#include "repair/recording_repair.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using korvi::repair::LooksCut;
using korvi::repair::RepairOutcome;
using korvi::repair::RepairPhase;
using korvi::repair::RepairProgress;
using korvi::repair::RepairRecording;
using korvi::repair::RepairRequest;
using korvi::test::MakeClip;
using korvi::test::ReadFile;
using korvi::test::TempDir;

namespace {

// The seed fixes the bytes, so a failing case repeats exactly.
std::string RandomBytes(size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = char(random());
    return bytes;
}

// The same boxes with the moov moved in front of the media data, as cameras that reserve room for
// their index write them. Offsets are left as they were: only where they point matters here.
std::string MoovFirst(const std::string& mp4)
{
    const korvi::repair::ByteView view{reinterpret_cast<const uint8_t*>(mp4.data()), mp4.size()};
    std::string moov, rest;
    korvi::repair::Box box;
    // Each top-level box is copied in order, with moov boxes kept apart. The walk ends at an
    // unreadable box or one that does not advance.
    for (size_t offset = 0; korvi::repair::ReadBox(view, offset, &box) && box.end > offset; offset = box.end)
        (box.type == "moov" ? moov : rest) += mp4.substr(box.start, box.end - box.start);
    EXPECT_FALSE(moov.empty());
    // The moov is inserted at the mdat box's size field, four bytes before its tag.
    const size_t mdat = rest.find("mdat") - 4;
    return rest.substr(0, mdat) + moov + rest.substr(mdat);
}

std::vector<std::string> FilesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so names are sorted before two listings are compared.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(RepairLooksCut, TellsACutRecordingFromAHealthyOrAForeignFile)
{
    const std::string mp4 = ReadFile(MakeClip("looks.mp4", 2, "aac"));
    const std::string avi = ReadFile(MakeClip("looks.avi", 2, "pcm"));
    const std::string moovFirst = MoovFirst(mp4);
    const size_t idx1 = avi.rfind("idx1");
    ASSERT_NE(idx1, std::string::npos);
    struct Case {
        const char* name;
        std::string bytes;
        bool cut;
    };
    // Cutting at 3/5 loses the trailing moov, and dropping the last 40 bytes leaves it half
    // written. Random, empty, ftyp-only and movi-less files are not counted as cut.
    const Case cases[] = {
        {"healthy.mp4", mp4, false},
        {"moov_lost.mp4", mp4.substr(0, mp4.size() * 3 / 5), true},
        {"moov_half_written.mp4", mp4.substr(0, mp4.size() - 40), true},
        {"moov_first.mp4", moovFirst, false},
        {"moov_first_data_cut.mp4", moovFirst.substr(0, moovFirst.size() * 3 / 5), true},
        {"healthy.avi", avi, false},
        {"cut_in_movi.avi", avi.substr(0, avi.size() / 2), true},
        {"idx1_lost.avi", avi.substr(0, idx1), true},
        {"random.mp4", RandomBytes(100000, 1), false},
        {"random.avi", RandomBytes(100000, 2), false},
        {"riff_without_movi.avi", avi.substr(0, avi.find("LIST", 12) + 4), false},
        {"empty.mp4", "", false},
        {"ftyp_only.mp4", mp4.substr(0, 24), false},
    };
    TempDir dir;
    for (const Case& c : cases)
        EXPECT_EQ(LooksCut(dir.Write(c.name, c.bytes)), c.cut) << c.name;
    // A missing file and a directory both answer false.
    EXPECT_FALSE(LooksCut(dir / "missing.mp4"));
    EXPECT_FALSE(LooksCut(dir.path()));
}

class RepairProgressTest : public testing::Test {
protected:
    // A cut recording beside a healthy one of the same camera, which serves as its reference.
    void SetUp() override
    {
        // Both files use a date-time name one minute apart. The broken one keeps 3/5 of the
        // healthy bytes.
        const fs::path clip = MakeClip("progress.mp4", 4, "aac");
        fs::copy_file(clip, card / "20250301_120000_NOR_F.MP4");
        const std::string whole = ReadFile(clip);
        cut = whole.substr(0, whole.size() * 3 / 5);
        broken = card.Write("20250301_120100_NOR_F.MP4", cut);
    }
    TempDir card;
    std::string cut;
    fs::path broken;
};

TEST_F(RepairProgressTest, ReportsEachStageInOrderWithTheBytesWalked)
{
    std::vector<RepairProgress> seen;
    const auto report =
        RepairRecording(RepairRequest{broken, std::nullopt, card / "out.MP4"}, [&](const RepairProgress& progress) {
            seen.push_back(progress);
            return true;
        });
    ASSERT_EQ(report.outcome, RepairOutcome::Repaired) << report.reason;
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().phase, RepairPhase::Reading);
    // The first report's total is the size of the broken file.
    EXPECT_EQ(seen.front().total, cut.size());
    EXPECT_EQ(seen.back().phase, RepairPhase::Checking);
    std::vector<RepairPhase> phases;
    RepairProgress lastWalk;
    for (const RepairProgress& progress : seen) {
        EXPECT_LE(progress.done, progress.total);
        // Consecutive reports of one phase are collapsed, so phases holds the order of stages
        // entered.
        if (phases.empty() || phases.back() != progress.phase)
            phases.push_back(progress.phase);
        if (progress.phase == RepairPhase::Scanning)
            lastWalk = progress;
    }
    // The walk ends at the end of the media data, however short.
    EXPECT_GT(lastWalk.total, cut.size() / 2);
    EXPECT_EQ(lastWalk.done, lastWalk.total);
    // Each stage appears once, in this order, with no return to an earlier stage.
    EXPECT_EQ(phases, (std::vector<RepairPhase>{RepairPhase::Reading, RepairPhase::Scanning, RepairPhase::Writing,
                                                RepairPhase::Checking}));
}

// For each stage, the callback returns false at the first report of that stage, which should end
// the repair as Stopped.
TEST_F(RepairProgressTest, StoppingAtAnyStageWritesNothing)
{
    const std::vector<std::string> before = FilesIn(card.path());
    for (const RepairPhase stopAt :
         {RepairPhase::Reading, RepairPhase::Scanning, RepairPhase::Writing, RepairPhase::Checking}) {
        SCOPED_TRACE(static_cast<int>(stopAt));
        const auto report = RepairRecording(RepairRequest{broken, std::nullopt, card / "out.MP4"},
                                            [&](const RepairProgress& progress) { return progress.phase != stopAt; });
        EXPECT_EQ(report.outcome, RepairOutcome::Stopped);
        // Neither an output nor any other file may remain, and the broken file keeps its bytes.
        EXPECT_EQ(FilesIn(card.path()), before) << "a file was left";
        EXPECT_EQ(ReadFile(broken), cut);
    }
}

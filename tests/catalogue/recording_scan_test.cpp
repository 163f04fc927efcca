// A folder's recordings as the list shows them: which entries are read, their sizes and dates,
// what an unreadable folder gives, and the order of the rows.
#include "catalogue/recording_scan.h"
#include "catalogue/recording_texts.h"
#include "recording_fixtures.h"
#include "temp_dir.h"

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace korvi::catalogue;
using korvi::test::kMay2nd2013;
using korvi::test::MakeRecording;
using korvi::test::SeoulTime;
using korvi::test::TempDir;
namespace fs = std::filesystem;

namespace {

// Empty kind and camera with no day: the tests below show that such a filter lists every kind and
// both cameras of the kModelKX2 names, so it is used wherever only size, type or order matters.
const RecordingFilter kAll{"", "", kModelKX2, std::nullopt};

// Keeps only the raw names, in row order, so a whole listing, its order included, can be compared
// with one vector.
std::vector<std::string> Names(const std::vector<Recording>& rows)
{
    std::vector<std::string> names;
    for (const auto& row : rows)
        names.push_back(row.name);
    return names;
}

// Runs `count` in a child process without capabilities, where root too meets the permission
// bits; returns what it counted, or -1 when the child could not drop them.
template <typename Count>
int CountWithoutPrivileges(Count count)
{
    // Only the child drops its capabilities, so the test process keeps them. The count travels
    // back as the exit status, which holds only 0 to 255.
    const pid_t pid = fork();
    if (pid == 0) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        // A version 3 header with pid 0 names the calling process. Zeroed data empties its
        // effective, permitted and inheritable sets, so root too is held to the permission bits.
        // If capset fails, the child exits with 255, which the parent turns into -1.
        if (syscall(SYS_capset, &header, data) != 0)
            _exit(255);
        // Counts are capped at 254 so a real count never reads as the 255 failure code; 300 rows
        // would come back as 254.
        _exit(std::min(count(), 254));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal, or one that exited with 255, gives -1; any other exit status is
    // the count itself.
    return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
}

}  // namespace

// One event file is scanned under kind, camera and day filters. Each case either lists it, with
// the same path, size and date texts, or lists nothing.
TEST(ScanRecordingFolder, TheExampleEventUnderEachFilter)
{
    // Kept for the whole loop: DayText and DateText read local time, and the day cases' timestamps
    // are Seoul midnights.
    const SeoulTime seoul;
    TempDir card;
    MakeRecording(card / "Recordings", "20130502_101010_EVT_F.AVI", 2048000);
    // With false, the card root gets "Recordings" joined to it (see the last test), which is the
    // folder the file was made in.
    const std::string folder = RecordingsFolder(card.path().string(), false);

    const struct {
        int kind;
        const char* camera;
        std::optional<std::int64_t> day;  // a time on the chosen day
        bool listed;
    } cases[] = {
        {kKindAll, "", std::nullopt, true},        {kKindEvent, "", std::nullopt, true},
        {kKindNormal, "", std::nullopt, false},    {kKindMotion, "", std::nullopt, false},
        {kKindAll, "_F", std::nullopt, true},      {kKindAll, "_R", std::nullopt, false},
        {kKindEvent, "_F", std::nullopt, true},    {kKindEvent, "_R", std::nullopt, false},
        {kKindAll, "", kMay2nd2013, true},         {kKindAll, "", 1367420400, true},  // 2 May 00:00:00 in Seoul
        {kKindAll, "", 1367420400 + 86399, true},                                     // 2 May 23:59:59
        {kKindAll, "", 1367420400 - 1, false},                                        // 1 May
        {kKindAll, "", 1367420400 + 86400, false},                                    // 3 May
        {kKindEvent, "_F", kMay2nd2013, true},
    };
    for (const auto& c : cases) {
        // KindCode turns the case's kind constant into the filter's kind text; the camera text
        // goes in as it is.
        RecordingFilter filter{KindCode(c.kind), c.camera, kModelKX2, std::nullopt};
        // Only day cases set a day, as the DayText of one second inside it. 1367420400 + 86399 is
        // still 2 May in Seoul and lists the file; +86400 is 3 May and lists nothing.
        if (c.day)
            filter.day = DayText(*c.day);
        const auto rows = ScanRecordingFolder(folder, filter);
        // ASSERT ends the test before rows[0] could be read from an empty result.
        ASSERT_EQ(rows.size(), c.listed ? 1u : 0u)
            << "kind " << c.kind << " camera " << c.camera << " day " << filter.day.value_or("off");
        if (c.listed) {
            EXPECT_EQ(rows[0].path, (card / "Recordings" / "20130502_101010_EVT_F.AVI").string());
            // 2048000 bytes / 1024 = 2000 KiB, shown with a thousands comma.
            EXPECT_EQ(SizeText(rows[0].size), "2,000");
            EXPECT_EQ(DateText(rows[0].modified), "13.05.02");
            // Plain seconds, so the row keeps exactly the modification time MakeRecording set.
            EXPECT_EQ(FullDateText(rows[0].modified), "1367457010");
        }
    }
}

// The floor is one KiB: 1023 and 0 bytes are dropped, and 1024 bytes shows as "1".
TEST(ScanRecordingFolder, FilesFromOneKibibyteOn)
{
    TempDir dir;
    MakeRecording(dir.path(), "20130502_101010_NOR_F.MP4", 1023);
    MakeRecording(dir.path(), "20130502_101011_NOR_F.MP4", 1024);
    MakeRecording(dir.path(), "20130502_101012_NOR_F.MP4", 0);
    const auto rows = ScanRecordingFolder(dir.path().string(), kAll);
    ASSERT_EQ(Names(rows), std::vector<std::string>{"20130502_101011_NOR_F.MP4"});
    EXPECT_EQ(SizeText(rows[0].size), "1");
}

// Of all these entries only the plain file and the link to a regular file outside the folder are
// listed. Left out are: folders, whether named like recordings or not; files in subfolders; link
// loops; a dangling link; a FIFO; a link to a folder; and names without a recording extension.
TEST(ScanRecordingFolder, OnlyRegularFilesDirectlyInTheFolderOrLinkedFromIt)
{
    TempDir card;
    const fs::path folder = card / "Recordings";
    MakeRecording(folder, "20130502_101010_NOR_F.MP4", 4096);
    // MakeRecording creates the missing folder, so this is a directory named like a recording,
    // with a file inside that the scan must not reach.
    MakeRecording(folder / "20130502_101011_NOR_F.MP4", "20130502_101012_NOR_F.MP4", 4096);  // a folder so named
    MakeRecording(folder / "sub", "20130502_101013_NOR_F.MP4", 4096);
    // Beside the folder rather than in it, larger and 60 s newer than the others, so the link's
    // row can be shown to carry the target's size and date.
    MakeRecording(card.path(), "elsewhere.bin", 8192, kMay2nd2013 + 60);
    fs::create_symlink("20130502_101014_NOR_F.MP4", folder / "20130502_101014_NOR_F.MP4");  // a loop
    // This link and the next point at each other, a loop of two.
    fs::create_symlink("20130502_101016_NOR_F.MP4", folder / "20130502_101015_NOR_F.MP4");
    fs::create_symlink("20130502_101015_NOR_F.MP4", folder / "20130502_101016_NOR_F.MP4");
    fs::create_symlink("missing.MP4", folder / "20130502_101017_NOR_F.MP4");  // dangling
    // A FIFO under a recording name; it must be left out of the list.
    ASSERT_EQ(mkfifo((folder / "20130502_101018_NOR_F.MP4").c_str(), 0600), 0);
    fs::create_symlink("../elsewhere.bin", folder / "20130502_101019_NOR_F.MP4");
    fs::create_symlink("sub", folder / "20130502_101020_NOR_F.MP4");  // a link to a folder
    MakeRecording(folder, "20130502_101021_NOR_F.gps", 4096);
    MakeRecording(folder, "notes.txt", 4096);

    const auto rows = ScanRecordingFolder(folder.string(), kAll);
    // The two survivors come in name order.
    ASSERT_EQ(Names(rows), (std::vector<std::string>{"20130502_101010_NOR_F.MP4", "20130502_101019_NOR_F.MP4"}));
    // A link is listed under its own name and path, with its target's size and date.
    EXPECT_EQ(rows[1].path, (folder / "20130502_101019_NOR_F.MP4").string());
    EXPECT_EQ(rows[1].size, 8192u);
    EXPECT_EQ(rows[1].modified, kMay2nd2013 + 60);
}

// The row keeps the raw bytes in its name, and only DisplayName replaces the bad sequences. The
// path survives the trip through UTF-16 well enough for stat to find the 4096-byte file.
TEST(ScanRecordingFolder, NameThatIsNotUtf8IsShownReplacedAndItsPathKeepsItsBytes)
{
    TempDir dir;
    const std::string name = "20130502_101010_NOR_F_\xC3\x28\xFF.MP4";
    MakeRecording(dir.path(), name, 4096);
    // A real kind and camera filter still matches: the invalid bytes after the camera part do not
    // stop the name from being recognised.
    const auto rows = ScanRecordingFolder(dir.path().string(), RecordingFilter{"NOR", "_F", kModelKX2, std::nullopt});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, name);
    EXPECT_EQ(DisplayName(rows[0].name), "20130502_101010_NOR_F_\xEF\xBF\xBD(\xEF\xBF\xBD.MP4");
    // EscapedPath gives the window's UTF-16 form and UnescapedPath must restore the exact bytes,
    // or the file could not be opened again.
    const std::string back = UnescapedPath(EscapedPath(rows[0].path));
    EXPECT_EQ(back, (dir.path() / name).string());
    struct stat info {};
    EXPECT_EQ(stat(back.c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 4096);
}

// A missing folder, a path naming a file, an empty path, and folders the process may not read or
// search all give an empty list instead of an error.
TEST(ScanRecordingFolder, MissingOrUnreadableFolderGivesNothing)
{
    TempDir card;
    MakeRecording(card.path(), "20130502_101010_NOR_F.MP4", 4096);
    EXPECT_TRUE(ScanRecordingFolder((card / "Recordings").string(), kAll).empty());
    EXPECT_TRUE(ScanRecordingFolder((card / "20130502_101010_NOR_F.MP4").string(), kAll).empty());
    EXPECT_TRUE(ScanRecordingFolder("", kAll).empty());

    // Not readable at all, and readable without the right to look at its entries.
    for (const fs::perms mode : {fs::perms::none, fs::perms::owner_read}) {
        TempDir locked;
        MakeRecording(locked.path(), "20130502_101010_NOR_F.MP4", 4096);
        fs::permissions(locked.path(), mode);
        const std::string folder = locked.path().string();
        // Root would pass the permission bits, so the scan runs in a child without capabilities; a
        // -1 from a failed capset also fails this check.
        EXPECT_EQ(CountWithoutPrivileges([&] { return static_cast<int>(ScanRecordingFolder(folder, kAll).size()); }), 0)
            << static_cast<int>(mode);
        // Full owner rights again, so the second count can reach the file.
        fs::permissions(locked.path(), fs::perms::owner_all);
        // The same folder readable again lists the file: what failed was the permission.
        EXPECT_EQ(CountWithoutPrivileges([&] { return static_cast<int>(ScanRecordingFolder(folder, kAll).size()); }),
                  1);
    }
}

// Rows follow the UTF-16 order of the shown name, and every name starts with yyyymmdd, so days
// come in date order. Upper case sorts before lower case. The character outside the BMP sorts
// before U+FF21 because its first unit, 0xD83D, is smaller. A byte shown as U+FFFD sorts after
// both.
TEST(ScanRecordingFolder, RowsInUtf16OrderOfTheShownNameSoDaysComeInDateOrder)
{
    TempDir dir;
    const std::vector<std::string> sorted = {
        "20130501_235959_EVT_R.MP4",
        "20130502_120000_MOT_F.AVI",
        "20130502_120000_MOT_F_\xC3\xA9.MP4",          // U+00E9
        "20130502_120000_MOT_F_\xF0\x9F\x98\x80.MP4",  // U+1F600: 0xD83D 0xDE00
        "20130502_120000_MOT_F_\xEF\xBC\xA1.MP4",      // U+FF21
        "20130502_120000_MOT_F_\xFF.MP4",              // shown as U+FFFD
        "20130502_120000_mot_f.avi",
        "20130503_000000_NOR_F.MP4",
        "20131224_000000_NOR_F.MP4",
    };
    // Created in shuffled order, so the listed order cannot come from creation order.
    for (const size_t i : {4, 8, 0, 6, 2, 7, 1, 5, 3})
        MakeRecording(dir.path(), sorted[i], 2048);
    EXPECT_EQ(Names(ScanRecordingFolder(dir.path().string(), kAll)), sorted);
}

// A large folder must still give every long-enough file, in order, and the filter must still pick
// exactly one kind and camera.
TEST(ScanRecordingFolder, AHundredThousandEntries)
{
    TempDir dir;
    const char* kinds[] = {"NOR", "EVT", "MOT"};
    size_t listed = 0;
    for (int i = 0; i < 100000; ++i) {
        char name[64];
        // Month cycles 1 to 12 and day 1 to 28 with i. The six-digit i keeps every name unique, i
        // % 3 picks the kind, and odd i gets the rear camera "R".
        std::snprintf(name, sizeof name, "2013%02d%02d_%06d_%s_%s.MP4", 1 + (i * 7) % 12, 1 + (i * 13) % 28, i,
                      kinds[i % 3], i % 2 ? "R" : "F");
        // Every hundredth is too short to list.
        const bool tooShort = i % 100 == 99;
        // 1023 bytes is under the 1 KiB floor, so 1000 of the 100000 files are dropped and listed
        // ends at 99000.
        MakeRecording(dir.path(), name, tooShort ? 1023 : 1024);
        listed += tooShort ? 0 : 1;
    }
    const auto rows = ScanRecordingFolder(dir.path().string(), kAll);
    EXPECT_EQ(rows.size(), listed);
    // Raw byte order is checked; for these ASCII-only names it agrees with the UTF-16 order of the
    // shown name.
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(),
                               [](const Recording& a, const Recording& b) { return a.name < b.name; }));
    const auto events = ScanRecordingFolder(dir.path().string(), RecordingFilter{"EVT", "_R", kModelKX2, std::nullopt});
    // substr(16, 5) is the kind and camera part, such as "EVT_R" in "20130101_000001_EVT_R.MP4".
    EXPECT_TRUE(
        std::all_of(events.begin(), events.end(), [](const Recording& r) { return r.name.substr(16, 5) == "EVT_R"; }));
    // EVT with odd i means i % 6 == 1, about 16667 names before the too-short ones go, so more
    // than 10000 remain.
    EXPECT_GT(events.size(), 10000u);
}

// With false, "Recordings" is joined to the card root whether or not it ends in a slash, and "/"
// does not get a double slash. With true, the folder given is used as it is.
TEST(RecordingsFolder, RecordingsUnderTheCardRootOrTheFolderItself)
{
    EXPECT_EQ(RecordingsFolder("/media/u/CARD/", false), "/media/u/CARD/Recordings");
    EXPECT_EQ(RecordingsFolder("/media/u/CARD", false), "/media/u/CARD/Recordings");
    EXPECT_EQ(RecordingsFolder("/", false), "/Recordings");
    EXPECT_EQ(RecordingsFolder("/home/u/saved", true), "/home/u/saved");
}

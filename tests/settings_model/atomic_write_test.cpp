// A write that fails part-way, at the rename or on a full card leaves the card folder exactly
// as it was: the old complete file and nothing else.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include "settings_file_system.h"
#include "settings_info.h"
#include "settings_test_records.h"
#include "temp_dir.h"

namespace korvi::settings {
namespace {

using korvi::test::ReadFile;
using korvi::test::TempDir;

// The real file system, except that the new file takes only `budget` bytes before every further
// write fails as on a full card, and the rename can be made to fail.
class FailingFileSystem : public PosixSettingsFileSystem {
public:
    // budget is the total number of bytes the temporary file will accept. With failRename set,
    // every Rename reports failure.
    explicit FailingFileSystem(size_t budget, bool failRename = false) : budget_(budget), failRename_(failRename) {}

    // The base class creates the temporary beside the target. The real stream is then wrapped with
    // fopencookie, so every byte the writer sends passes through Write and closing the wrapper
    // closes the real file through Close. If the base class returns nullptr, that failure is
    // passed straight on.
    std::FILE* CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& created) override
    {
        std::FILE* real = PosixSettingsFileSystem::CreateTemporaryBeside(target, created);
        if (!real)
            return nullptr;
        // Each new temporary starts again from the full budget_. cookie_ lives in this object, so
        // the object must outlive the stream returned below.
        cookie_ = {real, budget_};
        // The read and seek callbacks are null, so the wrapped stream only writes, which matches
        // mode "w".
        return fopencookie(&cookie_, "w", {nullptr, &Write, nullptr, &Close});
    }

    // With failRename_ set, the real rename is never attempted, so the old target stays untouched
    // and the temporary is still in the folder when this returns.
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        return !failRename_ && PosixSettingsFileSystem::Rename(from, to);
    }

private:
    // State for the one wrapped stream: the real temporary and the bytes it may still take.
    struct Cookie {
        std::FILE* real;
        size_t budget;
    };

    // Accepts at most what remains of the budget and reports that count, so a write larger than
    // the remainder is cut short. Example: with 3 bytes left, a 10-byte write stores 3 and returns
    // 3; any later write finds the budget at 0 and fails.
    static ssize_t Write(void* c, const char* data, size_t size)
    {
        auto* cookie = static_cast<Cookie*>(c);
        const size_t taken = std::min(size, cookie->budget);
        // An exhausted budget fails the way a full card does: nothing is stored, errno is ENOSPC
        // and -1 is returned. With budget 0 this happens on the very first write.
        if (taken == 0) {
            errno = ENOSPC;
            return -1;
        }
        // The budget drops by what fwrite stored. The immediate flush puts those bytes in the real
        // temporary, so a later failure leaves a truly partial file that the writer has to remove.
        cookie->budget -= std::fwrite(data, 1, taken, cookie->real);
        std::fflush(cookie->real);
        return static_cast<ssize_t>(taken);
    }

    // The wrapped stream's fclose returns whatever closing the real temporary returns.
    static int Close(void* c) { return std::fclose(static_cast<Cookie*>(c)->real); }

    size_t budget_;
    bool failRename_;
    Cookie cookie_{};
};

// Lists the names of the folder's direct entries, sorted so the comparison does not depend on
// iteration order. A temporary left beside the target shows up as an extra name.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

// Writes EveryKeyRecord for KX1 with the default file system into a throwaway folder and returns
// the resulting bytes. This is the complete new file that the budgets and the later tests compare
// against.
std::string NewFileBytes()
{
    TempDir dir;
    CSettingsRecord record = test::EveryKeyRecord();
    EXPECT_TRUE(CSettingsInfo::WriteSettingsFile(DeviceUnit::KX1, record, dir / "setting.ini"));
    return ReadFile(dir / "setting.ini");
}

TEST(AtomicSettingsWrite, AWriteFailingPartWayKeepsTheOldFile)
{
    const std::string oldFile = test::kBom + "cw_device=KX2-F\r\ncw_lang=KO\r\n";
    const size_t fullSize = NewFileBytes().size();
    // The budgets below need the new file to be over 1000 bytes, so that 512 and half the size
    // fall strictly inside it.
    ASSERT_GT(fullSize, 1000u);
    // The failure lands at the very first write, within the first few bytes, at 512, midway, and
    // one byte before the end. Every budget is below fullSize, so every write must fail.
    for (size_t budget : {size_t{0}, size_t{1}, size_t{3}, size_t{4}, size_t{512}, fullSize / 2, fullSize - 1}) {
        SCOPED_TRACE(testing::Message() << "the card takes " << budget << " of " << fullSize << " bytes");
        TempDir card;
        const auto target = card.Write("Config/setting_pcm.ini", oldFile);
        CSettingsRecord record = test::EveryKeyRecord();
        FailingFileSystem full(budget);
        EXPECT_FALSE(CSettingsInfo::WriteSettingsFile(DeviceUnit::KX1, record, target, full));
        EXPECT_EQ(ReadFile(target), oldFile);
        EXPECT_EQ(FolderEntries(card / "Config"), std::vector<std::string>{"setting_pcm.ini"});
        // A failed write must also leave this flag in the caller's record at 0.
        EXPECT_EQ(record.cw_wifi_ap_pwd_encript, 0);
    }
}

TEST(AtomicSettingsWrite, ExactlyEnoughRoomWritesTheWholeFile)
{
    const std::string expected = NewFileBytes();
    TempDir card;
    const auto target = card.Write("Config/setting.ini", "old");
    CSettingsRecord record = test::EveryKeyRecord();
    // A budget equal to the file's size lets every byte fit. The write succeeds and the temporary
    // replaces the old file with nothing left over.
    FailingFileSystem exact(expected.size());
    EXPECT_TRUE(CSettingsInfo::WriteSettingsFile(DeviceUnit::KX1, record, target, exact));
    EXPECT_EQ(ReadFile(target), expected);
    EXPECT_EQ(FolderEntries(card / "Config"), std::vector<std::string>{"setting.ini"});
}

TEST(AtomicSettingsWrite, AFailedRenameKeepsTheOldFileAndLeavesNoTemporary)
{
    TempDir card;
    const auto target = card.Write("Config/setting.ini", "old");
    CSettingsRecord record = test::EveryKeyRecord();
    // 1 << 20 is 1048576 bytes of budget, far more than the file needs, so only the rename fails.
    FailingFileSystem renameFails(size_t{1} << 20, true);
    EXPECT_FALSE(CSettingsInfo::WriteSettingsFile(DeviceUnit::KX1, record, target, renameFails));
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(FolderEntries(card / "Config"), std::vector<std::string>{"setting.ini"});
}

TEST(AtomicSettingsWrite, WithoutAnOldFileAFailureLeavesNothing)
{
    TempDir card;
    std::filesystem::create_directory(card / "Config");
    CSettingsRecord record = test::EveryKeyRecord();
    // 100 bytes is below the over-1000-byte size checked in the first test, so the content write
    // fails while no target exists yet.
    FailingFileSystem full(100);
    EXPECT_FALSE(CSettingsInfo::WriteSettingsFile(DeviceUnit::KX1, record, card / "Config" / "setting.ini", full));
    EXPECT_TRUE(FolderEntries(card / "Config").empty());
}

// No seam: the real rename fails because a folder holds the target's name.
TEST(AtomicSettingsWrite, ATargetThatIsAFolderIsLeftAlone)
{
    TempDir card;
    // The file inside makes setting.ini a non-empty folder, which renaming a regular file onto it
    // cannot replace.
    card.Write("Config/setting.ini/keep", "x");
    CSettingsRecord record = test::EveryKeyRecord();
    EXPECT_FALSE(CSettingsInfo::WriteSettingsFile(DeviceUnit::KX1, record, card / "Config" / "setting.ini"));
    EXPECT_EQ(ReadFile(card / "Config" / "setting.ini" / "keep"), "x");
    EXPECT_EQ(FolderEntries(card / "Config"), std::vector<std::string>{"setting.ini"});
}

TEST(AtomicSettingsWrite, ReplacingKeepsTheOldFilesPermissions)
{
    TempDir card;
    const auto target = card.Write("setting.ini", "old");
    // The replacement is a new file created beside the target, so this exact mode survives only if
    // the writer carries it over.
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    CSettingsRecord record = test::EveryKeyRecord();
    ASSERT_TRUE(CSettingsInfo::WriteSettingsFile(DeviceUnit::KX1, record, target));
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

constexpr uid_t kNobody = 65534;
// The child exits with this code when it cannot drop privileges, and callers turn it into a skip.
// A body must therefore never return 77 itself.
constexpr int kCannotDropPrivileges = 77;

// Runs `body` in a child process as a user who is not root: as uid and gid 65534 (nobody) when the
// suite runs as root, as the suite's own user otherwise. Returns the child's exit code; when the
// privileges cannot be dropped, kCannotDropPrivileges with the reason in `why`.
int RunAsNonRoot(const std::function<int()>& body, std::string& why)
{
    // The pipe carries the reason for a failed privilege drop from the child to the parent.
    int message[2];
    if (pipe(message) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(message[0]);
        // Supplementary groups and the gid are dropped before the uid, because after setuid the
        // process may no longer change its groups.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            const std::string text = std::string("cannot setuid/setgid to 65534 (nobody): ") + std::strerror(errno);
            [[maybe_unused]] const ssize_t written = write(message[1], text.data(), text.size());
            // _exit keeps the forked copy of the test runner from running exit handlers or
            // flushing stdio buffers inherited from the parent.
            _exit(kCannotDropPrivileges);
        }
        _exit(body());
    }
    // The parent closes its write end so that read sees end-of-file once the child exits;
    // otherwise read would block forever after a successful body.
    close(message[1]);
    char text[256];
    // read blocks until the child writes its reason or exits. If fork failed, nothing is read.
    const ssize_t got = child > 0 ? read(message[0], text, sizeof text) : 0;
    close(message[0]);
    why.assign(text, got > 0 ? static_cast<size_t>(got) : 0);
    int status = 0;
    // Returns -1 when fork failed, the wait failed, or the child ended by a signal instead of
    // exiting.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Gives a file or folder to the user the child runs as.
void GiveToNobody(const std::filesystem::path& path)
{
    // Only root can give a file to another user. Run as anyone else, the child is the suite's own
    // user, who already owns these files.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0) << path;
    }
}

struct stat StatOf(const std::filesystem::path& path)
{
    // A failed stat is recorded as a non-fatal expectation, and the zeroed struct is still
    // returned.
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info;
}

// The owner of a file cannot have it replaced once it is read-only, nor write into a read-only
// folder; a writable file is replaced and keeps its permissions.
TEST(AtomicSettingsWrite, AsTheFilesOwnerReadOnlyIsNotReplaced)
{
    const std::string oldFile = "cw_device=KX2-F\r\n";
    const struct {
        const char* name;
        mode_t fileMode;  // 0: no old file
        mode_t folderMode;
        bool written;
    } cases[] = {
        {"a read-only file", 0444, 0755, false},
        {"a read-only file in a writable folder", 0400, 0777, false},
        {"a writable file in a read-only folder", 0644, 0555, false},
        {"no file in a read-only folder", 0, 0555, false},
        {"a writable file", 0640, 0755, true},
        {"no file", 0, 0755, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir card;
        const auto target = card / "Config" / "setting.ini";
        std::filesystem::create_directory(card / "Config");
        if (c.fileMode) {
            card.Write("Config/setting.ini", oldFile);
            GiveToNobody(target);
            ASSERT_EQ(chmod(target.c_str(), c.fileMode), 0);
        }
        // The temporary folders belong to the child's user too. That way only the modes, not
        // ownership, decide whether the child may write.
        GiveToNobody(card.path());
        GiveToNobody(card / "Config");
        // The folder mode is set last, because a 0555 folder would stop a non-root suite from
        // creating the old file above.
        ASSERT_EQ(chmod((card / "Config").c_str(), c.folderMode), 0);

        std::string why;
        // The body runs in the forked child and returns only 1 or 0, so its exit code is
        // WriteSettingsFile's result and never kCannotDropPrivileges.
        const int result = RunAsNonRoot(
            [&] {
                CSettingsRecord record = test::EveryKeyRecord();
                return CSettingsInfo::WriteSettingsFile(DeviceUnit::KX1, record, target) ? 1 : 0;
            },
            why);
        if (result == kCannotDropPrivileges)
            GTEST_SKIP() << why;
        ASSERT_EQ(result, c.written ? 1 : 0);
        // Restores write permission so the parent can inspect the folder and TempDir can delete
        // its contents.
        chmod((card / "Config").c_str(), 0755);
        if (!c.written) {
            EXPECT_EQ(FolderEntries(card / "Config"),
                      c.fileMode ? std::vector<std::string>{"setting.ini"} : std::vector<std::string>{});
            if (c.fileMode) {
                EXPECT_EQ(ReadFile(target), oldFile);
                // Masking with 07777 also compares the setuid, setgid and sticky bits, so the mode
                // must be unchanged exactly.
                EXPECT_EQ(StatOf(target).st_mode & 07777, c.fileMode);
            }
        } else {
            EXPECT_EQ(ReadFile(target), NewFileBytes());
            EXPECT_EQ(FolderEntries(card / "Config"), std::vector<std::string>{"setting.ini"});
            if (c.fileMode) {
                EXPECT_EQ(StatOf(target).st_mode & 07777, c.fileMode);
            }
        }
    }
}

// Root may write anything; replacing another user's file leaves it theirs, with its permissions.
TEST(AtomicSettingsWrite, RootReplacingAUsersFileKeepsItsOwner)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    TempDir card;
    const auto target = card.Write("setting.ini", "old");
    ASSERT_EQ(chown(target.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    CSettingsRecord record = test::EveryKeyRecord();
    // Root creates the temporary, so it belongs to root. These checks pass only if the old file's
    // owner, group and mode reach the replacement.
    ASSERT_TRUE(CSettingsInfo::WriteSettingsFile(DeviceUnit::KX1, record, target));
    const struct stat info = StatOf(target);
    EXPECT_EQ(info.st_uid, kNobody);
    EXPECT_EQ(info.st_gid, kNobody);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile(target), NewFileBytes());
}

}  // namespace
}  // namespace korvi::settings

// A write that fails part-way, at the rename or on a full card leaves the card folder exactly
// as it was: the old complete file and nothing else.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>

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
    explicit FailingFileSystem(size_t budget, bool failRename = false) : budget_(budget), failRename_(failRename) {}

    std::FILE* CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& created) override
    {
        std::FILE* real = PosixSettingsFileSystem::CreateTemporaryBeside(target, created);
        if (!real)
            return nullptr;
        cookie_ = {real, budget_};
        return fopencookie(&cookie_, "w", {nullptr, &Write, nullptr, &Close});
    }

    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        return !failRename_ && PosixSettingsFileSystem::Rename(from, to);
    }

private:
    struct Cookie {
        std::FILE* real;
        size_t budget;
    };

    static ssize_t Write(void* c, const char* data, size_t size)
    {
        auto* cookie = static_cast<Cookie*>(c);
        const size_t taken = std::min(size, cookie->budget);
        if (taken == 0) {
            errno = ENOSPC;
            return -1;
        }
        cookie->budget -= std::fwrite(data, 1, taken, cookie->real);
        std::fflush(cookie->real);
        return static_cast<ssize_t>(taken);
    }

    static int Close(void* c) { return std::fclose(static_cast<Cookie*>(c)->real); }

    size_t budget_;
    bool failRename_;
    Cookie cookie_{};
};

std::vector<std::string> FolderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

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
    ASSERT_GT(fullSize, 1000u);
    for (size_t budget : {size_t{0}, size_t{1}, size_t{3}, size_t{4}, size_t{512}, fullSize / 2, fullSize - 1}) {
        SCOPED_TRACE(testing::Message() << "the card takes " << budget << " of " << fullSize << " bytes");
        TempDir card;
        const auto target = card.Write("Config/setting_pcm.ini", oldFile);
        CSettingsRecord record = test::EveryKeyRecord();
        FailingFileSystem full(budget);
        EXPECT_FALSE(CSettingsInfo::WriteSettingsFile(DeviceUnit::KX1, record, target, full));
        EXPECT_EQ(ReadFile(target), oldFile);
        EXPECT_EQ(FolderEntries(card / "Config"), std::vector<std::string>{"setting_pcm.ini"});
        EXPECT_EQ(record.cw_wifi_ap_pwd_encript, 0);
    }
}

TEST(AtomicSettingsWrite, ExactlyEnoughRoomWritesTheWholeFile)
{
    const std::string expected = NewFileBytes();
    TempDir card;
    const auto target = card.Write("Config/setting.ini", "old");
    CSettingsRecord record = test::EveryKeyRecord();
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
    FailingFileSystem full(100);
    EXPECT_FALSE(CSettingsInfo::WriteSettingsFile(DeviceUnit::KX1, record, card / "Config" / "setting.ini", full));
    EXPECT_TRUE(FolderEntries(card / "Config").empty());
}

// No seam: the real rename fails because a folder holds the target's name.
TEST(AtomicSettingsWrite, ATargetThatIsAFolderIsLeftAlone)
{
    TempDir card;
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
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    CSettingsRecord record = test::EveryKeyRecord();
    ASSERT_TRUE(CSettingsInfo::WriteSettingsFile(DeviceUnit::KX1, record, target));
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

}  // namespace
}  // namespace korvi::settings

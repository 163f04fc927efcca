/*
 * Tests the registry that is backed by files. Each test makes a SystemSandbox whose directory
 * holds the current-user hive as user.reg and the machine hive as machine/registry.reg. Keys are
 * opened or created by paths that compare without case. Values are typed as strings or DWORDs and
 * are saved as text in the .reg form, and the reader skips any line it cannot parse.
 * WriteUsageValue stores a DWORD in the machine hive: it says nothing when the hive cannot be
 * written, and it does not save when the value is already there.
 */
#include "platform/sys/registry.h"
#include "system_sandbox.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <filesystem>

using korvi::test::ReadFile;
using korvi::test::SystemSandbox;

TEST(Registry, OpenNeverCreatesAndCreateOpensWhatExists)
{
    SystemSandbox sandbox;
    HKEY key = nullptr;
    // Opening a key that does not exist fails, sets the handle to null and creates no hive file.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\GNU\\ffdshow", KEY_ALL_ACCESS, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    EXPECT_FALSE(std::filesystem::exists(sandbox.dir() / "user.reg"));

    // The checks that follow rely on this key existing, so a failure here stops the test.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\KORVI\\Product", KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    // Paths compare without case, and a parent of an existing key exists too.
    for (const char* path : {"software\\korvi\\PRODUCT", "SOFTWARE\\KORVI"}) {
        ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, path, KEY_READ, &key), ERROR_SUCCESS) << path;
        RegCloseKey(key);
    }
    // KORV is a prefix of KORVI but not a whole path segment, so there is no such key.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\KORV", KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    // Each hive is separate: a key made under the current user is not found under the local
    // machine.
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\KORVI\\Product", KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST(Registry, ValuesRoundTripWithTheirTypes)
{
    SystemSandbox sandbox;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\KORVI\\Product", KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    // The quotes and the backslash check that strings are escaped on save and unescaped on read.
    EXPECT_EQ(RegSetStringValue(key, "language", "1042 \"quoted\" \\ back"), ERROR_SUCCESS);
    EXPECT_EQ(RegSetDwordValue(key, "modeltype", 2), ERROR_SUCCESS);
    EXPECT_EQ(RegSetDwordValue(key, "ModelType", 0xDEADBEEF), ERROR_SUCCESS);  // same value, other case
    RegCloseKey(key);

    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\KORVI\\Product", KEY_READ, &key), ERROR_SUCCESS);
    std::string text;
    DWORD number = 0;
    EXPECT_EQ(RegQueryStringValue(key, "LANGUAGE", &text), ERROR_SUCCESS);
    EXPECT_EQ(text, "1042 \"quoted\" \\ back");
    EXPECT_EQ(RegQueryDwordValue(key, "modeltype", &number), ERROR_SUCCESS);
    // The second write replaced the first because value names compare without case.
    EXPECT_EQ(number, 0xDEADBEEFu);
    // A value of the other type, or none at all, is not found.
    EXPECT_EQ(RegQueryDwordValue(key, "language", &number), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegQueryStringValue(key, "missing", &text), ERROR_FILE_NOT_FOUND);
    // A key opened for reading cannot be written.
    EXPECT_EQ(RegSetDwordValue(key, "modeltype", 1), ERROR_ACCESS_DENIED);
    RegCloseKey(key);

    // The hive file is read after the handle is closed. The DWORD is written in lowercase hex
    // after dword:.
    const std::string file = ReadFile(sandbox.dir() / "user.reg");
    EXPECT_NE(file.find("[HKEY_CURRENT_USER\\SOFTWARE\\KORVI\\Product]"), std::string::npos);
    EXPECT_NE(file.find("\"modeltype\"=dword:deadbeef"), std::string::npos);
}

TEST(Registry, ReadsAHandEditedFileAndSkipsWhatItCannotParse)
{
    SystemSandbox sandbox;
    // The file has CRLF line ends, a comment, a DWORD that is not a number, a line that is no
    // entry, a value with a broken quote, and a section of the machine hive.
    sandbox.dir().Write("user.reg",
                        "; edited by hand\r\n"
                        "[HKEY_CURRENT_USER\\SOFTWARE\\KORVI\\Product]\r\n"
                        "\"language\"=\"1049\"\r\n"
                        "\"modeltype\"=dword:zz\r\n"
                        "garbage line\r\n"
                        "\"broken=\"x\r\n"
                        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\r\n"
                        "\"x\"=dword:1\r\n");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\KORVI\\Product", KEY_READ, &key), ERROR_SUCCESS);
    std::string text;
    // Seeding the number with 7 shows that a failed query leaves its output alone.
    DWORD number = 7;
    EXPECT_EQ(RegQueryStringValue(key, "language", &text), ERROR_SUCCESS);
    EXPECT_EQ(text, "1049");
    // dword:zz does not parse, so that line is dropped and the value does not exist.
    EXPECT_EQ(RegQueryDwordValue(key, "modeltype", &number), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(number, 7u);
    RegCloseKey(key);
    // A section of the other hive in this file is not part of this hive.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\Other", KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST(Registry, MachineHiveThatCannotBeWrittenFailsQuietly)
{
    // Root can write to a folder even without write permission, so for root the hive cannot be
    // made unwritable.
    if (geteuid() == 0)
        GTEST_SKIP() << "root can write any folder";
    SystemSandbox sandbox;
    std::filesystem::create_directories(sandbox.dir() / "machine");
    // Mode 0555 allows reading and listing but not creating files, so the machine hive cannot be
    // saved.
    chmod((sandbox.dir() / "machine").c_str(), 0555);
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lumetra", KEY_ALL_ACCESS, &key), ERROR_ACCESS_DENIED);
    // WriteUsageValue returns nothing, so the only sign of its failure is that no hive file
    // appears.
    korvi::sys::WriteUsageValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lumetra", "usingDShow", 1);
    EXPECT_FALSE(std::filesystem::exists(sandbox.dir() / "machine" / "registry.reg"));
    // Write permission is given back, since without it nothing inside the folder could be removed
    // afterwards.
    chmod((sandbox.dir() / "machine").c_str(), 0755);
}

TEST(Registry, UsageValueIsWrittenWhereTheHiveIsWritable)
{
    SystemSandbox sandbox;
    // In a writable sandbox the machine hive file is created the first time a value is written.
    korvi::sys::WriteUsageValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lumetra", "usingRyxButton", 1);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lumetra", KEY_READ, &key), ERROR_SUCCESS);
    DWORD value = 0;
    EXPECT_EQ(RegQueryDwordValue(key, "usingRyxButton", &value), ERROR_SUCCESS);
    EXPECT_EQ(value, 1u);
    RegCloseKey(key);
}

TEST(Registry, UsageValueAlreadyThereLeavesTheHiveFileAlone)
{
    SystemSandbox sandbox;
    korvi::sys::WriteUsageValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lumetra", "usingRyxSlider", 1);
    const auto file = sandbox.dir() / "machine" / "registry.reg";
    // The inode identifies the file on disk. A save through a rename gives a new inode, so an
    // unchanged inode means nothing was saved.
    const auto inode = [&] {
        struct stat st {};
        stat(file.c_str(), &st);
        return st.st_ino;
    };
    const auto written = inode();  // every save replaces the file through a rename
    // The same value again must not cause a save.
    korvi::sys::WriteUsageValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lumetra", "usingRyxSlider", 1);
    EXPECT_EQ(inode(), written);
    // A different value must cause a save.
    korvi::sys::WriteUsageValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lumetra", "usingRyxSlider", 2);
    EXPECT_NE(inode(), written) << "a different value is written";
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lumetra", KEY_READ, &key), ERROR_SUCCESS);
    DWORD value = 0;
    EXPECT_EQ(RegQueryDwordValue(key, "usingRyxSlider", &value), ERROR_SUCCESS);
    EXPECT_EQ(value, 2u);
    RegCloseKey(key);
}

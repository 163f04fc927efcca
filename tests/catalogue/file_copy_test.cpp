// Copies for the Save command: whole and exact, or nothing under the destination's name, whether
// cancelled, failed part-way or refused; a batch counts what it did and names each failure once.
#include "catalogue/file_copy.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <random>

using korvi::catalogue::CopyBatch;
using korvi::catalogue::CopyFileAtomically;
using korvi::catalogue::CopyItem;
using korvi::catalogue::CopyStatus;
using korvi::test::ReadFile;
using korvi::test::TempDir;
namespace fs = std::filesystem;

namespace {

// More than one chunk, and not a multiple of one.
std::string Bytes(std::size_t size)
{
    std::string bytes(size, '\0');
    std::mt19937 random(7);
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FileCopy : public ::testing::Test {
protected:
    TempDir dir;
    const std::string content = Bytes((8u << 20) * 2 + 12345);
    const fs::path source = dir.Write("card/VIDEO.MP4", content);
    const fs::path target = dir.path() / "saved";
    void SetUp() override { fs::create_directories(target); }
};

TEST_F(FileCopy, CopiesExactlyAndReplacesWhatWasThere)
{
    const std::atomic<bool> cancel{false};
    std::vector<std::uint64_t> steps;
    for (int round = 0; round < 2; ++round) {  // the second replaces the first
        steps.clear();
        const auto result = CopyFileAtomically({source, target / "video.MP4"}, cancel,
                                               [&](std::uint64_t copied) { steps.push_back(copied); });
        EXPECT_EQ(result.status, CopyStatus::Copied) << result.error;
        EXPECT_TRUE(ReadFile(target / "video.MP4") == content);
        EXPECT_EQ(Names(target), std::vector<std::string>{"video.MP4"});
    }
    ASSERT_GE(steps.size(), 3u);
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    EXPECT_EQ(steps.back(), content.size());
    // An empty file is a file too.
    const auto empty = CopyFileAtomically({dir.Write("card/EMPTY.gps", ""), target / "empty.gps"}, cancel);
    EXPECT_EQ(empty.status, CopyStatus::Copied);
    EXPECT_TRUE(fs::is_regular_file(target / "empty.gps"));
}

TEST_F(FileCopy, CancelledOrFailedLeavesNothingUnderTheName)
{
    // Cancelled after the first chunk: no file, and an older one of that name stays as it was.
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "over an older file" : "new");
        const fs::path destination = target / (older ? "older.MP4" : "new.MP4");
        if (older)
            dir.Write("saved/older.MP4", "older");
        std::atomic<bool> cancel{false};
        const auto result = CopyFileAtomically({source, destination}, cancel, [&](std::uint64_t) { cancel = true; });
        EXPECT_EQ(result.status, CopyStatus::Cancelled);
        EXPECT_EQ(fs::exists(destination), older);
        if (older) {
            EXPECT_EQ(ReadFile(destination), "older");
        }
    }
    EXPECT_EQ(Names(target), std::vector<std::string>{"older.MP4"});

    // Refused before the first byte: the reason names the file.
    const std::atomic<bool> cancel{false};
    const auto missing = CopyFileAtomically({dir.path() / "card/GONE.MP4", target / "gone.MP4"}, cancel);
    EXPECT_EQ(missing.status, CopyStatus::Failed);
    EXPECT_NE(missing.error.find("GONE.MP4"), std::string::npos) << missing.error;
    const auto noFolder = CopyFileAtomically({source, target / "no/such/folder.MP4"}, cancel);
    EXPECT_EQ(noFolder.status, CopyStatus::Failed);
    EXPECT_NE(noFolder.error.find("folder.MP4"), std::string::npos) << noFolder.error;
    EXPECT_EQ(Names(target), std::vector<std::string>{"older.MP4"});
}

TEST_F(FileCopy, AWriteFailingHalfWayLeavesNothingUnderTheName)
{
    // The size limit fails the writes past 1 MiB, as a full disk would; in a child process, so the
    // limit stays there.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1u << 20, 1u << 20};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::atomic<bool> cancel{false};
        const auto result = CopyFileAtomically({source, target / "full.MP4"}, cancel);
        _exit(result.status == CopyStatus::Failed && result.error.find("full.MP4") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(Names(target).empty());
}

TEST_F(FileCopy, ABatchCopiesInOrderCountsAndNamesEachFailureOnce)
{
    const fs::path sidecar = dir.Write("card/VIDEO.gps", "gps");
    {
        CopyBatch batch({{source, target / "a.MP4"},
                         {dir.path() / "card/GONE.gsf", target / "a.gsf"},
                         {sidecar, target / "a.gps"}});
        batch.Start();
        EXPECT_EQ(batch.FileCount(), 3u);
        EXPECT_EQ(batch.TotalBytes(), content.size() + 3);
        while (!batch.Finished())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(batch.FilesDone(), 3u);
        EXPECT_EQ(batch.CopiedBytes(), content.size() + 3);
        ASSERT_EQ(batch.Failures().size(), 1u);
        EXPECT_EQ(batch.Failures()[0].item.destination, target / "a.gsf");
    }
    EXPECT_EQ(Names(target), (std::vector<std::string>{"a.MP4", "a.gps"}));

    // Cancelled before it started: nothing at all.
    {
        CopyBatch batch({{source, target / "c.MP4"}});
        batch.Cancel();
        batch.Start();
        while (!batch.Finished())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(batch.FilesDone(), 0u);
    }
    // Cancelled at once: whatever was under way is gone, nothing else is started.
    std::vector<CopyItem> many;
    for (int i = 0; i < 20; ++i)
        many.push_back({source, target / ("b" + std::to_string(i) + ".MP4")});
    {
        CopyBatch batch(many);
        batch.Start();
        batch.Cancel();
        while (!batch.Finished())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_LT(batch.FilesDone(), 20u);
        EXPECT_TRUE(batch.Failures().empty());
        EXPECT_EQ(Names(target).size(), 2 + batch.FilesDone());
    }
}

}  // namespace

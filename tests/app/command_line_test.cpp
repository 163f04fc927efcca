// korvi-player's command line: a card or card slot that is no folder ends the program at once with
// a message that names it, before any window opens.
#include "run_process.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <filesystem>

using korvi::test::RunProcess;
using korvi::test::TempDir;

TEST(PlayerCommandLine, ACardOrCardSlotThatIsNoFolderEndsWithStatus2AndNamesIt)
{
    TempDir dir;
    const std::string file = dir.Write("card.txt", "not a folder").string();
    const std::string missing = (dir / "missing").string();
    const struct {
        const char* option;
        std::string value;
    } cases[] = {{"--card", missing}, {"--card-slot", missing}, {"--card-slot", file}};
    for (const auto& c : cases) {
        const auto result = RunProcess("korvi-player", {c.option, c.value});
        EXPECT_EQ(result.exitCode, 2) << c.option << ' ' << c.value;
        // Qt may warn about the environment first; the program's own line is the last.
        const std::string line = "korvi-player: no such folder: " + c.value + "\n";
        EXPECT_TRUE(result.err.ends_with(line)) << c.option << ": " << result.err;
    }
}

TEST(PlayerCommandLine, TheCardSlotIsNotInTheHelp)
{
    const auto result = RunProcess("korvi-player", {"--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.out.find("--card <DIR>"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("card-slot"), std::string::npos) << result.out;
}

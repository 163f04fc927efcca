/*
 * Runs the tool's demo-card command to build a card folder for one model and recording length,
 * then reads the folder back with the gps, gsensor and settings commands, checking file names,
 * sample counts and setting values. A second test checks the exit codes for bad arguments.
 */
#include "run_process.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>

using korvi::test::RunTool;
using korvi::test::TempDir;

namespace {

// Counts newline characters only, so a last line without a line end is not counted.
int CountLines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

TEST(DemoCard, WritesRecordingsSidecarsAndSettingsAsTheCameraNamesThem)
{
    TempDir dir;
    const auto card = dir / "card";
    const auto result = RunTool({"demo-card", card.string(), "--model", "KX2", "--seconds", "3"});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    // Every recording has its two sidecars and they load: one fix a second, ten G samples a second.
    int recordings = 0;
    for (const auto& entry : std::filesystem::directory_iterator(card / "Recordings")) {
        const auto ext = entry.path().extension().string();
        if (ext != ".MP4" && ext != ".AVI")
            continue;
        ++recordings;
        const std::string name = entry.path().filename().string();
        // 8 + 1 + 6 + 1 + 3 + 1 + 1 + 4 = 25 characters, so the kind field here is three
        // characters long.
        EXPECT_EQ(name.size(), 25u) << name;  // YYYYMMDD_HHMMSS_KIND_C.EXT
        EXPECT_TRUE(name.find("_F.") != std::string::npos || name.find("_R.") != std::string::npos) << name;
        const auto gps = RunTool({"gps", "csv", entry.path().string()});
        EXPECT_EQ(gps.exitCode, 0) << gps.err;
        EXPECT_EQ(CountLines(gps.out), 1 + 4) << name;  // header and fixes at 0, 1, 2, 3 s
        const auto gsensor = RunTool({"gsensor", "csv", entry.path().string()});
        // Ten samples a second over 3 s, counting the samples at both 0 and 3 s, gives 31 rows
        // after the header.
        EXPECT_EQ(CountLines(gsensor.out), 1 + 31) << name;
        EXPECT_GT(std::filesystem::file_size(entry.path()), 10000u) << name;
    }
    EXPECT_EQ(recordings, 10);

    const auto settings = RunTool({"settings", "show", (card / "Config" / "setting.ini").string()});
    ASSERT_EQ(settings.exitCode, 0) << settings.err;
    EXPECT_NE(settings.out.find("cw_device=KX2-F\n"), std::string::npos);
    EXPECT_NE(settings.out.find("cw_wifi_ap_pwd=12345678\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(card / "Config" / "setting_pcm.ini"));
}

TEST(DemoCard, RefusesBadArguments)
{
    // Usage errors (no folder, an unknown model, zero seconds) exit with 2; a folder that cannot
    // be created exits with 1.
    EXPECT_EQ(RunTool({"demo-card"}).exitCode, 2);
    EXPECT_EQ(RunTool({"demo-card", "/tmp/x", "--model", "KX9"}).exitCode, 2);
    EXPECT_EQ(RunTool({"demo-card", "/tmp/x", "--seconds", "0"}).exitCode, 2);
    EXPECT_EQ(RunTool({"demo-card", "/proc/forbidden/card"}).exitCode, 1);
}

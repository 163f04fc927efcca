// Finding a recording's sidecars by name and loading them into the holder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "sidecar_fixtures.h"
#include "telemetry/sidecar_loader.h"
#include "telemetry/sidecar_names.h"
#include "temp_dir.h"

using namespace korvi::telemetry;
using namespace korvi::test;
namespace fs = std::filesystem;

// Whatever the last three characters are, with or without a dot, they become the extension, so
// "abc" turns into "gps".
TEST(SidecarNames, LastThreeCharactersReplaced)
{
    const struct {
        const char* recording;
        const char* sidecar;
    } cases[] = {
        {"/card/Recordings/20120715_031205_NOR_F.MP4", "/card/Recordings/20120715_031205_NOR_F.gps"},
        {"/card/x.avi", "/card/x.gps"},
        {"/card/abc", "/card/gps"},
        {"rel/name.mp4", "rel/name.gps"},
        {"/card/x.녹화본", "/card/x.gps"},  // characters, not bytes
    };
    for (const auto& c : cases)
        EXPECT_EQ(SidecarName(c.recording, kGpsExtension), fs::path(c.sidecar)) << c.recording;
    // A file name of fewer than three characters, or no name at all as after a trailing slash, has
    // nothing to replace and gives no sidecar.
    EXPECT_EQ(SidecarName("/card/ab", kGpsExtension), std::nullopt);
    EXPECT_EQ(SidecarName("/card/", kGpsExtension), std::nullopt);
}

// The lookup ignores case in both the name and the extension, and each extension is searched on
// its own.
TEST(SidecarNames, NameDifferingOnlyInCaseIsFound)
{
    TempDir dir;
    dir.Write("A_NOR_F.GPS", "x");
    dir.Write("a_nor_f.Gsf", "x");
    EXPECT_EQ(FindSidecar(dir / "A_NOR_F.MP4", kGpsExtension), dir / "A_NOR_F.GPS");
    EXPECT_EQ(FindSidecar(dir / "A_NOR_F.MP4", kGsfExtension), dir / "a_nor_f.Gsf");
    EXPECT_EQ(FindSidecar(dir / "B_NOR_F.MP4", kGpsExtension), std::nullopt);

    dir.Write("A_NOR_F.gps", "exact");  // the exact name wins over the case variant
    EXPECT_EQ(FindSidecar(dir / "A_NOR_F.MP4", kGpsExtension), dir / "A_NOR_F.gps");
    // A sidecar named on the command line in another case is found as well.
    EXPECT_EQ(ResolveSidecar(dir / "a_nor_f.GSF", kGsfExtension), dir / "a_nor_f.Gsf");
}

// A directory or a FIFO bearing the sidecar's name is passed over by both lookups.
TEST(SidecarNames, OnlyRegularFilesCount)
{
    TempDir dir;
    fs::create_directories(dir / "C.gps");
    // The FIFO must exist for the check to mean anything; mkfifo returns 0 on success.
    ASSERT_EQ(mkfifo((dir / "D.gps").c_str(), 0600), 0);  // reading it would block for ever
    EXPECT_EQ(FindSidecar(dir / "C.mp4", kGpsExtension), std::nullopt);
    EXPECT_EQ(FindSidecar(dir / "D.mp4", kGpsExtension), std::nullopt);
    EXPECT_EQ(ResolveSidecar(dir / "D.gps", kGpsExtension), std::nullopt);
}

// Each load starts from an empty holder: REC2 has only a .gsf, so the fixes from REC1 are gone,
// and a recording with no sidecars leaves both lists empty.
TEST(SidecarLoader, LoadsBothSidecarsAndForgetsThePreviousRecording)
{
    TempDir dir;
    dir.Write("REC1.GPS", GpsSidecar({kExampleLine}));
    dir.Write("REC1.GSF", GsfSidecar({{0, 1, 2, 3}, {50, 4, 5, 6}}));
    dir.Write("REC2.gsf", GsfSidecar({{0, 9, 9, 9}}));

    CTextData data;
    LoadSidecars(dir / "REC1.MP4", data);
    EXPECT_EQ(data.GpsSampleCount(), 1u);
    EXPECT_EQ(data.GSensorSamples().size(), 2u);

    // REC2.gsf is lower case while REC1's sidecars are upper case; both are found through the
    // case-insensitive lookup.
    LoadSidecars(dir / "REC2.AVI", data);
    EXPECT_EQ(data.GpsSampleCount(), 0u);
    ASSERT_EQ(data.GSensorSamples().size(), 1u);
    EXPECT_EQ(data.GSensorSamples()[0].x, 9);

    LoadSidecars(dir / "MISSING.MP4", data);
    EXPECT_EQ(data.GpsSampleCount(), 0u);
    EXPECT_TRUE(data.GSensorSamples().empty());
}

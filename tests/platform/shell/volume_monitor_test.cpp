// The volumes the program sees: GIO's monitor as it is on this machine, folders given as cards, and
// the two combined.
#include "platform/shell/volume_monitor.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <algorithm>
#include <filesystem>

using namespace korvi::shell;
using korvi::test::TempDir;

namespace {

bool SortedByRoot(const std::vector<Volume>& volumes)
{
    return std::is_sorted(volumes.begin(), volumes.end(),
                          [](const Volume& a, const Volume& b) { return a.root < b.root; });
}

std::vector<std::string> Roots(const std::vector<Volume>& volumes)
{
    std::vector<std::string> roots;
    for (const auto& v : volumes)
        roots.push_back(v.root);
    return roots;
}

}  // namespace

TEST(GioVolumeMonitor, ListsMountedFoldersByRootAndSurvivesBeingBuiltAgain)
{
    // Machines without udisks2 (this one) list nothing; where GIO sees mounts, each is a folder.
    for (int round = 0; round < 2; ++round) {
        auto monitor = CreateGioVolumeMonitor();
        ASSERT_NE(monitor, nullptr);
        monitor->SetListener([](DriveEvent, const std::string&) {});
        QCoreApplication::processEvents();  // GIO's signals arrive in this loop
        const auto volumes = monitor->Volumes();
        EXPECT_TRUE(SortedByRoot(volumes));
        for (const auto& v : volumes) {
            ASSERT_FALSE(v.root.empty());
            EXPECT_EQ(v.root.back(), '/') << v.root;
            EXPECT_TRUE(std::filesystem::is_directory(v.root)) << v.root;
        }
        RecordProperty("volumes", static_cast<int>(volumes.size()));
        monitor->SetListener(nullptr);
    }  // the first monitor's signal handlers must go with it, or the second round's signals reach freed memory
}

TEST(FolderAsCard, RootIsTheAbsoluteFolderWithOneTrailingSlashAndItsNameTheLabel)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "cards" / "KX1 CARD");
    const std::string expected = (dir.path() / "cards" / "KX1 CARD").string() + "/";
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const std::string spellings[] = {
        (dir.path() / "cards" / "KX1 CARD").string(),
        (dir.path() / "cards" / "KX1 CARD").string() + "/",
        (dir.path() / "cards" / "KX1 CARD").string() + "//",
        "cards/KX1 CARD",              // relative to the working folder
        "./cards/../cards/KX1 CARD/",  // dots resolved
    };
    for (const std::string& s : spellings) {
        const Volume card = FolderAsCard(s);
        EXPECT_EQ(card.root, expected) << s;
        EXPECT_EQ(card.label, "KX1 CARD") << s;
        EXPECT_TRUE(card.removable) << s;
    }
    std::filesystem::current_path(before);
    EXPECT_EQ(FolderAsCard("/").root, "/");
}

TEST(CombinedVolumeMonitor, AddsTheCardsToTheSystemVolumesInRootOrderAndForwardsItsEvents)
{
    auto owned = std::make_unique<ScriptedVolumeMonitor>();
    ScriptedVolumeMonitor& system = *owned;
    system.Add({"/media/user/USB/", "USB", true});
    system.Add({"/media/user/SHARED/", "MOUNTED", true});
    CombinedVolumeMonitor combined(
        std::move(owned),
        {FolderAsCard("/tmp"), {"/media/user/SHARED/", "AS CARD", true}, {"/home/user/card/", "card", true}});
    std::vector<std::pair<DriveEvent, std::string>> events;
    combined.SetListener([&](DriveEvent e, const std::string& root) { events.emplace_back(e, root); });

    auto volumes = combined.Volumes();
    EXPECT_EQ(Roots(volumes), (std::vector<std::string>{"/home/user/card/", "/media/user/SHARED/", "/media/user/USB/",
                                                        std::filesystem::canonical("/tmp").string() + "/"}));
    // A folder that is also a mounted volume is listed once, as the system knows it.
    EXPECT_EQ(volumes[1].label, "MOUNTED");

    // The system's volumes are read afresh; its events reach the listener, the cards have none.
    system.Add({"/media/user/CAM/", "CAM", true});
    system.Remove("/media/user/USB/");
    volumes = combined.Volumes();
    EXPECT_TRUE(SortedByRoot(volumes));
    EXPECT_EQ(volumes.size(), 4u);
    EXPECT_EQ(
        std::count_if(volumes.begin(), volumes.end(), [](const Volume& v) { return v.root == "/media/user/CAM/"; }), 1);
    EXPECT_EQ(events, (std::vector<std::pair<DriveEvent, std::string>>{{DriveEvent::Added, "/media/user/CAM/"},
                                                                       {DriveEvent::Removed, "/media/user/USB/"}}));
}

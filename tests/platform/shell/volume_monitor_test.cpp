// The volumes the program sees: GIO's monitor as it is on this machine, folders given as cards, and
// the two combined.
#include "platform/shell/volume_monitor.h"
#include "temp_dir.h"

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <filesystem>
#include <optional>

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

bool IsUtf8(const std::string& text) { return QString::fromUtf8(text).toUtf8().toStdString() == text; }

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

TEST(FolderAsCard, LabelIsTheFirstLineOfTheLabelFileMadeSafeToShow)
{
    const std::string x255(255, 'x');
    const struct {
        std::string file;
        std::string label;  // "=folder" for the folder's name
    } cases[] = {
        {"MY CARD", "MY CARD"},
        {"  KX2 CARD \t\r\nsecond line\n", "KX2 CARD"},
        {std::string("\xEF\xBB\xBF") + "CARD\n", "CARD"},            // a byte order mark is not part of it
        {"\xED\x95\x9C\xEA\xB8\x80\n", "\xED\x95\x9C\xEA\xB8\x80"},  // Hangul as written
        {"A\tB\x01Z", "A B Z"},                                      // control characters become spaces
        {std::string("A\0B", 3), "A B"},
        {"", "=folder"},
        {" \t \r\nSECOND\n", "=folder"},
        {"\nSECOND", "=folder"},
        {std::string(10000, 'x'), x255},
        {std::string(254, 'x') + "\xF0\x9F\x98\x80", std::string(254, 'x')},  // never half a surrogate pair
    };
    for (const auto& c : cases) {
        TempDir dir;
        std::filesystem::create_directories(dir / "CARD");
        dir.Write("CARD/.label", c.file);
        const Volume card = FolderAsCard((dir / "CARD").string());
        EXPECT_EQ(card.label, c.label == "=folder" ? "CARD" : c.label) << c.file.substr(0, 40);
    }

    // Bytes that are not UTF-8 do not pass through, wherever they are cut.
    const std::string broken[] = {
        "A\xFF\xFEZ",       "\x80", "\xC3", "AB\xF0\x9F\x98", std::string(300, '\xE9'), "\xED\xA0\x80 lone surrogate",
        "\xC0\xAF overlong"};
    for (const std::string& bytes : broken) {
        TempDir dir;
        std::filesystem::create_directories(dir / "CARD");
        dir.Write("CARD/.label", bytes);
        const std::string label = FolderAsCard((dir / "CARD").string()).label;
        EXPECT_TRUE(IsUtf8(label)) << label;
        EXPECT_FALSE(label.empty());
        EXPECT_LE(QString::fromUtf8(label).size(), static_cast<qsizetype>(kMaxLabelChars));
    }

    // The folder's own name when .label is no regular file; a FIFO must not block the start.
    TempDir dir;
    std::filesystem::create_directories(dir / "DIR LABEL" / ".label");
    EXPECT_EQ(FolderAsCard((dir / "DIR LABEL").string()).label, "DIR LABEL");
    std::filesystem::create_directories(dir / "FIFO LABEL");
    ASSERT_EQ(mkfifo((dir / "FIFO LABEL" / ".label").c_str(), 0600), 0);
    EXPECT_EQ(FolderAsCard((dir / "FIFO LABEL").string()).label, "FIFO LABEL");
    std::filesystem::create_directories(dir / std::string("NAME\xFF"));
    EXPECT_TRUE(IsUtf8(FolderAsCard((dir / std::string("NAME\xFF")).string()).label));
}

TEST(RemovableMountPath, BelowMediaOrRunMedia)
{
    const struct {
        const char* root;
        bool removable;
    } cases[] = {
        {"/media/user/CARD/", true},
        {"/run/media/user/CARD/", true},
        {"/media/CARD", true},
        {"//media//user/CARD", true},
        {"/media/", false},
        {"/media", false},
        {"/run/media/", false},
        {"/mediax/CARD/", false},
        {"/run/mediax/CARD/", false},
        {"/mnt/CARD/", false},
        {"/home/user/media/CARD/", false},
        {"/", false},
        {"", false},
        {"/media/../home/user/", false},
        {"media/CARD/", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsRemovableMountPath(c.root), c.removable) << c.root;
}

TEST(RemovableDrives, OnlyRemovableVolumesInRootOrderAndTheOneHoldingAPath)
{
    ScriptedVolumeMonitor monitor;
    monitor.Add({"/media/u/CARD2/", "B", true});
    monitor.Add({"/home/", "home", false});
    monitor.Add({"/media/u/CARD/", "A", true});
    monitor.Add({"/media/u/CARD/inner/", "nested", true});
    monitor.Add({"/", "system", false});
    EXPECT_EQ(Roots(RemovableDrives(monitor)),
              (std::vector<std::string>{"/media/u/CARD/", "/media/u/CARD/inner/", "/media/u/CARD2/"}));

    const struct {
        const char* path;
        const char* drive;  // nullptr: on no removable drive
    } cases[] = {
        {"/media/u/CARD/", "/media/u/CARD/"},
        {"/media/u/CARD", "/media/u/CARD/"},
        {"/media/u/CARD/Recordings/20130502_101010_EVT_F.AVI", "/media/u/CARD/"},
        {"/media/u//CARD/./Recordings", "/media/u/CARD/"},
        {"/media/u/CARD2/Recordings", "/media/u/CARD2/"},
        {"/media/u/CARD/../CARD2/x", "/media/u/CARD2/"},
        {"/media/u/CARD/inner/Recordings", "/media/u/CARD/inner/"},  // the longest root wins
        {"/media/u/CARD/innerX", "/media/u/CARD/"},
        {"/media/u/CARDX/", nullptr},  // a prefix, but not at a '/'
        {"/media/u/", nullptr},
        {"/home/user/videos", nullptr},  // a fixed disk
        {"/", nullptr},
        {"", nullptr},
        {"media/u/CARD/", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<Volume> drive = DriveHolding(monitor, c.path);
        EXPECT_EQ(drive ? drive->root : "none", c.drive ? c.drive : "none") << c.path;
    }

    // A whole file system given as a card holds what no other removable drive holds.
    monitor.Add(FolderAsCard("/"));
    EXPECT_EQ(DriveHolding(monitor, "/home/user/videos")->root, "/");
    EXPECT_EQ(DriveHolding(monitor, "/media/u/CARD/x")->root, "/media/u/CARD/");
}

TEST(ReadDiskSpace, AgreesWithTheFileSystemAndFailsOnAMissingRoot)
{
    TempDir dir;
    const DiskSpace space = ReadDiskSpace(dir.path().string() + "/");
    const std::filesystem::space_info expected = std::filesystem::space(dir.path());
    ASSERT_TRUE(space.ok);
    EXPECT_EQ(space.totalBytes, expected.capacity);
    EXPECT_LE(space.freeBytes, space.totalBytes);
    // Other processes write to the same disk meanwhile.
    const auto drift = space.freeBytes > expected.available ? space.freeBytes - expected.available
                                                            : expected.available - space.freeBytes;
    EXPECT_LT(drift, 256u << 20);

    for (const std::string& root : {(dir / "missing").string(), std::string()}) {
        const DiskSpace none = ReadDiskSpace(root);
        EXPECT_FALSE(none.ok) << root;
        EXPECT_EQ(none.freeBytes, 0u);
        EXPECT_EQ(none.totalBytes, 0u);
    }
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

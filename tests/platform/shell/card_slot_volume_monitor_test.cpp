// A folder as a card slot: real folders made, moved, linked and removed inside it while the event
// loop runs, as a user inserting and pulling cards would.
#include "platform/shell/volume_monitor.h"
#include "temp_dir.h"
#include "wait_until.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

using namespace korvi::shell;
using korvi::test::TempDir;
using korvi::test::WaitUntil;

namespace fs = std::filesystem;

namespace {

using Events = std::vector<std::pair<DriveEvent, std::string>>;

// Spells a folder's root the way FolderAsCard does, so expected roots match what the monitor
// reports without the test having to rebuild the spelling itself.
std::string Root(const fs::path& folder) { return FolderAsCard(folder.string()).root; }

template <typename T>
std::vector<T> Sorted(std::vector<T> items)
{
    std::sort(items.begin(), items.end());
    return items;
}
// A braced list cannot deduce T for the template above, so this overload turns it into a vector
// first. Sorted expectations mean Volumes() is expected in root order.
std::vector<std::string> Sorted(std::initializer_list<std::string> items) { return Sorted(std::vector(items)); }

std::vector<std::string> Roots(const std::vector<Volume>& volumes)
{
    std::vector<std::string> roots;
    for (const auto& v : volumes)
        roots.push_back(v.root);
    return roots;
}

// A slot with its monitor and what the monitor reported.
struct Slot {
    // Must stay declared before slot and outside, whose default initializers read it in
    // declaration order.
    TempDir dir;
    fs::path slot = dir / "slot";
    fs::path outside = dir / "outside";
    std::unique_ptr<VolumeMonitor> monitor;
    Events events;

    Slot()
    {
        // Both folders exist before Watch, because CreateCardSlotVolumeMonitor returns nullptr for
        // a folder that is missing.
        fs::create_directories(slot);
        fs::create_directories(outside);
    }
    void Watch()
    {
        monitor = CreateCardSlotVolumeMonitor(slot.string());
        ASSERT_NE(monitor, nullptr);
        // The listener captures this, so a Slot must not be moved or copied once Watch has run.
        monitor->SetListener([this](DriveEvent e, const std::string& root) { events.emplace_back(e, root); });
    }
    // Waits until `count` events in all have arrived, and a little longer for any that should not.
    Events Await(size_t count)
    {
        // The first wait ends as soon as count events are in, or at the 5000 limit. The second
        // always runs its full 150, because its predicate is never true, so surplus or duplicate
        // events show up in the equality checks. Await(0) is only that second wait.
        WaitUntil([&] { return events.size() >= count; }, 5000);
        WaitUntil([] { return false; }, 150);
        return events;
    }
};

}  // namespace

TEST(CardSlotVolumeMonitor, FoldersAndLinksToFoldersAlreadyInTheSlotAreRemovableCardsFilesAreNot)
{
    Slot s;
    fs::create_directories(s.slot / "B CARD");
    fs::create_directories(s.outside / "linked");
    s.dir.Write("slot/A file", "not a card");
    // The .label file's first line gives this card the label "KX2 CARD"; every other card takes
    // its folder's name.
    s.dir.Write("slot/A CARD/.label", "KX2 CARD\n");
    fs::create_directory_symlink(s.outside / "linked", s.slot / "link");
    // A link to a file, and the dangling link below, are not cards.
    fs::create_symlink(s.slot / "A file", s.slot / "link to a file");
    fs::create_directory_symlink(s.outside / "gone", s.slot / "dangling");
    s.Watch();

    const auto volumes = s.monitor->Volumes();
    // The linked card is listed under its target folder outside the slot, not under the link's
    // path.
    EXPECT_EQ(Roots(volumes), Sorted({Root(s.slot / "A CARD"), Root(s.slot / "B CARD"), Root(s.outside / "linked")}));
    for (const Volume& v : volumes) {
        EXPECT_TRUE(v.removable) << v.root;
        // A root ends in '/', so filename() alone would be empty; parent_path() drops the slash
        // first. For example ".../outside/linked/" gives "linked", not the link's own name "link".
        EXPECT_EQ(v.label, v.root == Root(s.slot / "A CARD") ? "KX2 CARD" : fs::path(v.root).parent_path().filename())
            << v.root;
    }
    EXPECT_TRUE(s.Await(0).empty());  // what was there at the start is no news
}

TEST(CardSlotVolumeMonitor, ReportsEachCardInsertedOnceAndEachCardPulledUnderTheRootItWasInsertedWith)
{
    Slot s;
    s.dir.Write("outside/prepared/.label", "PREPARED\n");
    fs::create_directories(s.outside / "target");
    s.Watch();
    // Roots are fixed before the changes. The link card is expected under its target's root.
    const std::string made = Root(s.slot / "made");
    const std::string prepared = Root(s.slot / "prepared");
    const std::string target = Root(s.outside / "target");

    fs::create_directory(s.slot / "made");
    EXPECT_EQ(s.Await(1), (Events{{DriveEvent::Added, made}}));
    // A folder filled elsewhere and moved in at once, and a link: one card each.
    fs::rename(s.outside / "prepared", s.slot / "prepared");
    fs::create_directory_symlink(s.outside / "target", s.slot / "link");
    // A file, a link to one and a folder inside a card are no cards.
    s.dir.Write("slot/notes.txt", "text");
    fs::create_symlink(s.slot / "notes.txt", s.slot / "notes link");
    // A folder inside a card adds no event; Await(3) would catch a fourth.
    fs::create_directories(s.slot / "made" / "Recordings");
    // Changes that arrive together are reported in root order.
    EXPECT_EQ(Sorted(s.Await(3)),
              Sorted(Events{{DriveEvent::Added, made}, {DriveEvent::Added, prepared}, {DriveEvent::Added, target}}));
    const auto volumes = s.monitor->Volumes();
    EXPECT_EQ(Roots(volumes), Sorted({made, prepared, target}));
    const auto moved =
        std::find_if(volumes.begin(), volumes.end(), [&](const Volume& v) { return v.root == prepared; });
    ASSERT_NE(moved, volumes.end());
    EXPECT_EQ(moved->label, "PREPARED");

    // Pulled: the link (its folder stays where it was), a folder moved out, a folder deleted.
    s.events.clear();
    fs::remove(s.slot / "link");
    fs::rename(s.slot / "prepared", s.outside / "prepared");
    fs::remove_all(s.slot / "made");
    // Removing a plain file must produce no event.
    fs::remove(s.slot / "notes.txt");
    EXPECT_EQ(
        Sorted(s.Await(3)),
        Sorted(Events{{DriveEvent::Removed, made}, {DriveEvent::Removed, prepared}, {DriveEvent::Removed, target}}));
    EXPECT_TRUE(s.monitor->Volumes().empty());
    EXPECT_TRUE(fs::is_directory(s.outside / "target"));
}

TEST(CardSlotVolumeMonitor, ARenameInsideTheSlotIsOneCardPulledAndAnotherInserted)
{
    Slot s;
    fs::create_directories(s.slot / "old");
    s.Watch();
    // Taken before the rename, while the folder still exists.
    const std::string oldRoot = Root(s.slot / "old");
    fs::rename(s.slot / "old", s.slot / "new");
    // Compared unsorted: the removal must come before the addition.
    EXPECT_EQ(s.Await(2), (Events{{DriveEvent::Removed, oldRoot}, {DriveEvent::Added, Root(s.slot / "new")}}));
}

TEST(CardSlotVolumeMonitor, NoMonitorWithoutAFolderToWatch)
{
    TempDir dir;
    dir.Write("file", "x");
    fs::create_directory_symlink(dir / "missing", dir / "dangling");
    // A missing folder, a file, a dangling link and an empty path all give no monitor.
    for (const fs::path& p : {dir / "missing", dir / "file", dir / "dangling", fs::path()})
        EXPECT_EQ(CreateCardSlotVolumeMonitor(p.string()), nullptr) << p;
}

TEST(CombinedVolumeMonitor, ASlotsCardsJoinTheSystemVolumesAndTheFixedCardsAndItsEventsReachTheListener)
{
    Slot s;
    fs::create_directories(s.outside / "fixed");
    auto owned = std::make_unique<ScriptedVolumeMonitor>();
    // The reference is kept because ownership moves into the combined monitor.
    ScriptedVolumeMonitor& system = *owned;
    system.Add({"/media/user/USB/", "USB", true});
    std::vector<std::unique_ptr<VolumeMonitor>> monitors;
    monitors.push_back(std::move(owned));
    monitors.push_back(CreateCardSlotVolumeMonitor(s.slot.string()));
    ASSERT_NE(monitors.back(), nullptr);
    CombinedVolumeMonitor combined(std::move(monitors), {FolderAsCard((s.outside / "fixed").string())});
    Events events;
    combined.SetListener([&](DriveEvent e, const std::string& root) { events.emplace_back(e, root); });

    fs::create_directory(s.slot / "card");
    // Slot events arrive asynchronously, so the test waits. The scripted Remove below is checked
    // right after the call with no wait, so its event is expected during that call.
    ASSERT_TRUE(WaitUntil([&] { return !events.empty(); }, 5000));
    system.Remove("/media/user/USB/");
    EXPECT_EQ(events, (Events{{DriveEvent::Added, Root(s.slot / "card")}, {DriveEvent::Removed, "/media/user/USB/"}}));
    // USB was removed, leaving the fixed card and the slot's card, in root order.
    EXPECT_EQ(Roots(combined.Volumes()), Sorted({Root(s.outside / "fixed"), Root(s.slot / "card")}));
}

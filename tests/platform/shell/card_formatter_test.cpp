// The udisks2 formatter on what this machine has: a plain folder is never a device, and where
// udisks2 runs and we are root, a FAT image of our own attached as a loop device is formatted.
#include "platform/shell/card_formatter.h"
#include "run_process.h"
#include "temp_dir.h"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

using korvi::shell::CreateUdisksCardFormatter;
using korvi::shell::FolderCardFormatter;
using korvi::shell::FormatOutcome;
using korvi::shell::FormatTarget;
using korvi::shell::TargetLookup;
using korvi::test::ReadFile;
using korvi::test::RunProcess;
using korvi::test::TempDir;

namespace {

// A folder given with a trailing slash and a path that does not exist must both come back as
// Folder.
TEST(UdisksCardFormatter, AFolderIsNoDevice)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "CARD");
    const auto formatter = CreateUdisksCardFormatter();
    EXPECT_EQ(formatter->Find((dir / "CARD").string() + "/").kind, TargetLookup::Kind::Folder);
    EXPECT_EQ(formatter->Find((dir / "missing").string()).kind, TargetLookup::Kind::Folder);
}

// Why the real format cannot run here; empty when it can.
std::string WhyNoRealFormat()
{
    // Checks run cheapest first and return the first reason met. An empty result means all of them
    // passed.
    if (geteuid() != 0)
        return "attaching a loop device needs root";
    for (const char* tool : {"/usr/bin/udisksctl", "/usr/sbin/mkfs.vfat"})
        if (!std::filesystem::exists(tool))
            return std::string(tool) + " is not installed";
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &error);
    if (!bus) {
        std::string why = "no system bus: " + std::string(error ? error->message : "");
        g_clear_error(&error);
        return why;
    }
    // The bus daemon is asked whether anyone owns the UDisks2 name, with a 5 second timeout. On
    // any error the reply is null, running stays FALSE and the test is skipped.
    GVariant* reply =
        g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                    "NameHasOwner", g_variant_new("(s)", "org.freedesktop.UDisks2"),
                                    G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    gboolean running = FALSE;
    if (reply) {
        g_variant_get(reply, "(b)", &running);
        g_variant_unref(reply);
    }
    g_object_unref(bus);
    return running ? "" : "udisks2 is not running on the system bus";
}

// Returns capture group 1 of the first match, or empty when nothing matches, so each pattern needs
// one group.
std::string Match(const std::string& text, const char* pattern)
{
    std::smatch match;
    return std::regex_search(text, match, std::regex(pattern)) ? match[1].str() : std::string();
}

TEST(UdisksCardFormatter, FormatsALoopImageOfOurOwn)
{
    if (const std::string why = WhyNoRealFormat(); !why.empty())
        GTEST_SKIP() << why;
    TempDir dir;
    const std::string image = (dir / "card.img").string();
    std::ofstream(image).close();
    // The empty file is grown to 32 << 20 = 33554432 bytes, and mkfs.vfat puts a FAT file system
    // labelled OLDCARD on it.
    std::filesystem::resize_file(image, 32u << 20);
    ASSERT_EQ(RunProcess("/usr/sbin/mkfs.vfat", {"-n", "OLDCARD", image}).exitCode, 0);
    const auto loop = RunProcess("/usr/bin/udisksctl", {"loop-setup", "--no-user-interaction", "-f", image});
    // The device path is taken from loop-setup's output, e.g. "/dev/loop3". Without it there is
    // nothing to clean up, so the test stops here.
    const std::string device = Match(loop.out, R"((/dev/loop\d+))");
    ASSERT_FALSE(device.empty()) << loop.out << loop.err;
    const auto mounted = RunProcess("/usr/bin/udisksctl", {"mount", "--no-user-interaction", "-b", device});
    const std::string root = Match(mounted.out, R"( at (/\S+))");
    std::string formattedRoot;
    // A failed mount skips the format steps but still falls through to the cleanup. The assertion
    // at the end reports the failure only after the loop device is gone.
    if (!root.empty()) {
        std::ofstream(root + "/old.txt") << "old";
        const auto formatter = CreateUdisksCardFormatter();
        const TargetLookup lookup = formatter->Find(root);
        ASSERT_EQ(lookup.kind, TargetLookup::Kind::Device) << lookup.detail;
        EXPECT_EQ(lookup.target.device, device);
        EXPECT_EQ(lookup.target.label, "OLDCARD");
        // The lookup target for this mounted loop device at this root must draw no refusal.
        EXPECT_EQ(korvi::shell::FormatRefusal(lookup.target, root), korvi::shell::Refusal::None);
        const auto result = formatter->Format(lookup.target, "VIGILARENTO");
        EXPECT_EQ(result.outcome, FormatOutcome::Formatted) << result.detail;
        formattedRoot = result.root;
        EXPECT_FALSE(formattedRoot.empty());
        // The root is joined to "old.txt" with no separator, so the formatter is expected to
        // return it ending in "/".
        EXPECT_FALSE(std::filesystem::exists(formattedRoot + "old.txt"));
        EXPECT_EQ(formatter->Find(formattedRoot).target.label, "VIGILARENTO");
    }
    // Cleanup runs whatever happened above, and its exit codes are ignored. Unmount may fail if
    // the formatter left the device unmounted; loop-delete still releases the device.
    RunProcess("/usr/bin/udisksctl", {"unmount", "--no-user-interaction", "-b", device});
    RunProcess("/usr/bin/udisksctl", {"loop-delete", "--no-user-interaction", "-b", device});
    ASSERT_FALSE(root.empty()) << mounted.out << mounted.err;
}

// The --card folders as cards on made-up devices: what the whole program formats under test.
TEST(FolderCardFormatter, EveryFolderIsARemovableCardWithTheLabelItsFolderGives)
{
    TempDir dir;
    // The label file's trailing newline is not part of the label "DASHCAM" expected below.
    dir.Write("named/.label", "DASHCAM\n");
    std::filesystem::create_directories(dir / "plain");
    std::filesystem::create_directories(dir / "other");
    // One folder is given without a trailing slash and looked up with one, the other the other way
    // round, so slashes must not matter. Device numbers follow the order given here: card0, card1.
    FolderCardFormatter formatter({(dir / "named").string(), (dir / "plain").string() + "/"});

    const struct {
        std::string root;
        std::string device;
        std::string label;
    } cards[] = {{(dir / "named").string() + "/", "/dev/korvi-card0", "DASHCAM"},
                 {(dir / "plain").string(), "/dev/korvi-card1", "plain"}};
    for (const auto& card : cards) {
        const TargetLookup lookup = formatter.Find(card.root);
        ASSERT_EQ(lookup.kind, TargetLookup::Kind::Device) << card.root;
        EXPECT_EQ(lookup.target.device, card.device);
        EXPECT_EQ(lookup.target.label, card.label);
        EXPECT_EQ(korvi::shell::FormatRefusal(lookup.target, card.root), korvi::shell::Refusal::None) << card.root;
    }
    // A folder not given to the constructor is a plain folder, not a card.
    EXPECT_EQ(formatter.Find((dir / "other").string()).kind, TargetLookup::Kind::Folder);
}

TEST(FolderCardFormatter, FormatErasesTheFolderAndKeepsTheNewLabel)
{
    TempDir dir;
    // A recording, a config file and a hidden file all have to go, hidden ones included.
    dir.Write("card/Recordings/20261211_081502_NOR.MP4", "video");
    dir.Write("card/Config/setting.ini", "cw_device=KX1\n");
    dir.Write("card/.hidden", "x");
    dir.Write("next/keep.txt", "kept");
    FolderCardFormatter formatter({(dir / "card").string(), (dir / "next").string()});
    const FormatTarget target = formatter.Find((dir / "card").string()).target;

    ASSERT_TRUE(formatter.SetLabel(target, "VIGILARENTO"));
    // SetLabel stores the label in .label with a trailing newline.
    EXPECT_EQ(ReadFile(dir / "card/.label"), "VIGILARENTO\n");
    EXPECT_EQ(formatter.Find((dir / "card").string()).target.label, "VIGILARENTO");

    const auto result = formatter.Format(target, "VIGILARENTO");
    EXPECT_EQ(result.outcome, FormatOutcome::Formatted) << result.detail;
    // The returned root carries a trailing slash even though the folder was given without one.
    EXPECT_EQ(result.root, (dir / "card").string() + "/");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "card"))
        left.push_back(entry.path().filename().string());
    // The label file alone survives the format, so the new label still shows.
    EXPECT_EQ(left, std::vector<std::string>{".label"});
    EXPECT_EQ(formatter.Find((dir / "card").string()).target.label, "VIGILARENTO");
    // Formatting one card leaves the other card's folder untouched.
    EXPECT_EQ(ReadFile(dir / "next/keep.txt"), "kept");

    // An empty label is no label: the folder's name shows again.
    ASSERT_TRUE(formatter.SetLabel(target, ""));
    // Clearing the label deletes .label, so the label falls back to the folder name "card".
    EXPECT_FALSE(std::filesystem::exists(dir / "card/.label"));
    EXPECT_EQ(formatter.Find((dir / "card").string()).target.label, "card");

    // A device that is none of the folders is neither renamed nor formatted.
    FormatTarget stranger = target;
    // "/dev/sdz1" matches none of the made-up /dev/korvi-cardN devices, so both calls must refuse
    // it.
    stranger.device = "/dev/sdz1";
    EXPECT_FALSE(formatter.SetLabel(stranger, "X"));
    EXPECT_EQ(formatter.Format(stranger, "X").outcome, FormatOutcome::Failed);
}

}  // namespace

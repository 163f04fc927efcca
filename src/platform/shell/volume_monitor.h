// Drives and volumes as the program sees them: a mounted volume's root is its mount point with a
// trailing '/', its label the volume label. The real monitor is GIO's (what file managers use);
// tests and machines without udisks2 use the scripted one. UI thread only: GIO delivers its
// signals in the GLib main loop that Qt's event loop runs.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvi::shell {

struct Volume {
    std::string root;   // "/media/user/CARD/"
    std::string label;  // may be empty
    bool removable = false;
};

enum class DriveEvent { Added, Removed };

class VolumeMonitor {
public:
    using Listener = std::function<void(DriveEvent event, const std::string& root)>;
    virtual ~VolumeMonitor() = default;
    // Every mounted volume, in a stable order (by root).
    virtual std::vector<Volume> Volumes() const = 0;
    // One listener; a new one replaces the old.
    virtual void SetListener(Listener listener) = 0;
};

// Watches mounts through GIO's volume monitor.
std::unique_ptr<VolumeMonitor> CreateGioVolumeMonitor();

// A card slot: every folder, or link to a folder, directly inside `dir` is a removable card as
// FolderAsCard makes it. A folder that appears in `dir` (made, moved or linked there) is reported
// Added once, one that goes is reported Removed under the root it was added with; a folder renamed
// inside `dir` is a card pulled and another inserted. Files are not cards. None when `dir` is no
// folder or cannot be watched. Changes arrive through GIO's file monitor in the GLib main loop.
std::unique_ptr<VolumeMonitor> CreateCardSlotVolumeMonitor(const std::string& dir);

// A monitor whose volumes a test or the --card option adds and removes.
class ScriptedVolumeMonitor : public VolumeMonitor {
public:
    std::vector<Volume> Volumes() const override;
    void SetListener(Listener listener) override { listener_ = std::move(listener); }
    void Add(const Volume& volume);
    void Remove(const std::string& root);

private:
    std::vector<Volume> volumes_;
    Listener listener_;
};

// The real monitor's volumes (and a card slot's) plus folders named on the command line, treated
// as removable cards. A root that several know is listed once, as the first monitor knows it; the
// monitors' events all reach the one listener, the fixed folders have none.
class CombinedVolumeMonitor : public VolumeMonitor {
public:
    CombinedVolumeMonitor(std::unique_ptr<VolumeMonitor> system, std::vector<Volume> extra);
    CombinedVolumeMonitor(std::vector<std::unique_ptr<VolumeMonitor>> monitors, std::vector<Volume> extra);
    std::vector<Volume> Volumes() const override;
    void SetListener(Listener listener) override;

private:
    std::vector<std::unique_ptr<VolumeMonitor>> monitors_;
    std::vector<Volume> extra_;
};

// A folder as a card volume: its absolute path with a trailing '/'. The label is the first line of
// the folder's ".label" file when it has one (a test card can name itself as a card's volume label
// would), else the folder's name. The label is always valid UTF-8 and at most kMaxLabelChars long.
Volume FolderAsCard(const std::string& folder);
constexpr size_t kMaxLabelChars = 255;

// Desktops mount removable media below /media/ and /run/media/; GIO does not always know the
// drive behind such a mount (a card reader on USB, a loop-mounted image).
bool IsRemovableMountPath(const std::string& root);

// The removable volumes, in root order: the drives a memory card can be in.
std::vector<Volume> RemovableDrives(const VolumeMonitor& monitor);

// The removable volume that holds `path`: the one whose root is the longest prefix of the path
// ending at a '/' (or the whole path). Paths are compared as written, after removing "." and
// ".." and repeated '/'; links are not followed. None when the path lies on no removable volume.
std::optional<Volume> DriveHolding(const VolumeMonitor& monitor, const std::string& path);

struct DiskSpace {
    std::uint64_t freeBytes = 0;  // available to this user, as the information page reports it
    std::uint64_t totalBytes = 0;
    bool ok = false;  // false when the volume could not be asked; the byte counts are 0 then
};

// The space of the file system that holds `root`.
DiskSpace ReadDiskSpace(const std::string& root);

}  // namespace korvi::shell

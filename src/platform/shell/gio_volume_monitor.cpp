// GIO's volume monitor behind the VolumeMonitor seam.
#include "platform/shell/volume_monitor.h"

#include <gio/gio.h>

#include <algorithm>

namespace korvi::shell {

namespace {

// Gives the mount's local path ending in one '/', so "/media/usb" becomes "/media/usb/". The
// result is empty when the root has no local path, because g_file_get_path returns null for it.
std::string MountRoot(GMount* mount)
{
    std::string root;
    if (GFile* file = g_mount_get_root(mount)) {
        if (char* path = g_file_get_path(file)) {
            root = path;
            g_free(path);
        }
        g_object_unref(file);
    }
    if (!root.empty() && root.back() != '/')
        root += '/';
    return root;
}

// Whether a card can be in it. Being able to unmount or eject says nothing: network shares and
// FUSE mounts can too, while a card reader's mount under /media/ may come without a drive.
bool IsRemovable(GMount* mount, const std::string& root)
{
    bool removable = IsRemovableMountPath(root);
    if (GDrive* drive = g_mount_get_drive(mount)) {
        removable = removable || g_drive_is_removable(drive) || g_drive_is_media_removable(drive);
        g_object_unref(drive);
    }
    return removable;
}

class GioVolumeMonitor : public VolumeMonitor {
public:
    // g_volume_monitor_get returns a reference owned here. The destructor disconnects both
    // handlers before dropping that reference, so no signal reaches a destroyed object.
    GioVolumeMonitor() : monitor_(g_volume_monitor_get())
    {
        added_ = g_signal_connect(monitor_, "mount-added", G_CALLBACK(&GioVolumeMonitor::OnAdded), this);
        removed_ = g_signal_connect(monitor_, "mount-removed", G_CALLBACK(&GioVolumeMonitor::OnRemoved), this);
    }
    ~GioVolumeMonitor() override
    {
        g_signal_handler_disconnect(monitor_, added_);
        g_signal_handler_disconnect(monitor_, removed_);
        g_object_unref(monitor_);
    }

    std::vector<Volume> Volumes() const override
    {
        std::vector<Volume> volumes;
        GList* mounts = g_volume_monitor_get_mounts(monitor_);
        for (GList* item = mounts; item; item = item->next) {
            auto* mount = G_MOUNT(item->data);
            const std::string root = MountRoot(mount);
            // Mounts without a local path are skipped, since they have no root to report or
            // compare.
            if (!root.empty()) {
                char* name = g_mount_get_name(mount);
                volumes.push_back(Volume{root, name ? name : "", IsRemovable(mount, root)});
                g_free(name);
            }
        }
        // The caller owns the list and a reference to each mount, so both are freed together.
        g_list_free_full(mounts, g_object_unref);
        // The volumes are ordered by root, the same order the scripted, card-slot and combined
        // monitors give.
        std::sort(volumes.begin(), volumes.end(), [](const Volume& a, const Volume& b) { return a.root < b.root; });
        return volumes;
    }

    void SetListener(Listener listener) override { listener_ = std::move(listener); }

private:
    static void OnAdded(GVolumeMonitor*, GMount* mount, gpointer self)
    {
        static_cast<GioVolumeMonitor*>(self)->Emit(DriveEvent::Added, mount);
    }
    static void OnRemoved(GVolumeMonitor*, GMount* mount, gpointer self)
    {
        static_cast<GioVolumeMonitor*>(self)->Emit(DriveEvent::Removed, mount);
    }
    void Emit(DriveEvent event, GMount* mount)
    {
        // Unlike Volumes, this passes the root on even when it is empty for a mount without a
        // local path.
        if (listener_)
            listener_(event, MountRoot(mount));
    }

    GVolumeMonitor* monitor_;
    gulong added_ = 0;
    gulong removed_ = 0;
    Listener listener_;
};

}  // namespace

std::unique_ptr<VolumeMonitor> CreateGioVolumeMonitor() { return std::make_unique<GioVolumeMonitor>(); }

}  // namespace korvi::shell

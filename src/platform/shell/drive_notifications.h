// The shell's change notification for drives: a registered window receives its message (1112 for
// the main window) whenever a volume is mounted or removed. wParam points to the DriveChange,
// which stays readable while the window handles the message; lParam is the event code.
#pragma once
#include "platform/shell/volume_monitor.h"
#include "platform/sys/win_types.h"

#include <deque>
#include <memory>
#include <string>

class CWnd;

namespace korvi::shell {

constexpr LONG SHCNE_DRIVEREMOVED = 0x00000080;
constexpr LONG SHCNE_DRIVEADD = 0x00000100;

struct DriveChange {
    LONG event = 0;    // SHCNE_DRIVEADD or SHCNE_DRIVEREMOVED
    std::string root;  // the volume's root, ending in '/'
};

class DriveNotifications {
public:
    explicit DriveNotifications(VolumeMonitor& monitor);
    ~DriveNotifications();

    // Posts `message` to `window` for the events in `eventMask`. Returns the registration id
    // (never 0); a new registration replaces the previous one.
    ULONG Register(CWnd* window, LONG eventMask, UINT message);
    // Ends the registration `id`; the window receives nothing more.
    void Deregister(ULONG id);

private:
    void Deliver(DriveEvent event, const std::string& root);

    VolumeMonitor& monitor_;
    CWnd* window_ = nullptr;
    LONG mask_ = 0;
    UINT message_ = 0;
    ULONG nextId_ = 1;
    ULONG currentId_ = 0;
    // Recent notifications; a handler reads its own long before it is dropped.
    std::deque<std::unique_ptr<DriveChange>> recent_;
};

}  // namespace korvi::shell

// What the main window is handed by the composition root instead of reaching for globals: the
// drives and their notifications. Tests hand it scripted ones.
#pragma once

namespace korvi::shell {
class VolumeMonitor;
class DriveNotifications;
}  // namespace korvi::shell

namespace korvi::app {

struct MainWindowServices {
    shell::VolumeMonitor* volumes = nullptr;
    shell::DriveNotifications* driveNotifications = nullptr;
};

}  // namespace korvi::app

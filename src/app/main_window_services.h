// The program's services as one set: built once by the composition root (main.cpp), handed to the
// application and through it to the main window and the windows it opens. Tests build their own.
//   system      the registry and the wave-out volume, which the Reg* and waveOut* calls reach through
//               the binding the application installs (platform/sys/system_services.h)
//   ui          the modal host and the language, carried by the application object (CWinAppEx)
//   drives      the volume monitor and its notifications, which the main window uses directly
//   connection  whether the map may ask for tiles
//   formatter   formats the card from the settings window; none: the card cannot be formatted
#pragma once
#include "platform/sys/system_services.h"
#include "platform/ui/app_services.h"

namespace korvi::shell {
class VolumeMonitor;
class DriveNotifications;
class CardFormatter;
}  // namespace korvi::shell

namespace korvi::web {
class IConnectionTest;
}

namespace korvi::app {

struct MainWindowServices {
    sys::SystemServices system;
    ui::AppServices ui;
    shell::VolumeMonitor* volumes = nullptr;
    shell::DriveNotifications* driveNotifications = nullptr;
    web::IConnectionTest* connection = nullptr;  // none: the system's, asked when a map opens
    shell::CardFormatter* formatter = nullptr;
};

}  // namespace korvi::app

// A test's own set of the program's services, built as main.cpp builds the real one: a registry in
// a temporary folder and a fresh wave-out volume (bound while the set lives), a scripted modal host,
// the language, scripted drives with their notifications, and no internet connection. Nothing is
// shared between tests.
#pragma once
#include "app/main_window_services.h"
#include "platform/shell/drive_notifications.h"
#include "platform/shell/volume_monitor.h"
#include "platform/ui/app_language.h"
#include "platform/ui/modal_host.h"
#include "platform/web/connection_test.h"
#include "system_sandbox.h"

namespace korvi::test {

struct TestServices {
    SystemSandbox system;
    ui::ScriptedModalHost modal;
    ui::AppLanguage language;
    shell::ScriptedVolumeMonitor volumes;
    shell::DriveNotifications driveNotifications{volumes};
    web::ScriptedConnectionTest connection{false};  // tests never ask a tile server

    app::MainWindowServices Set()
    {
        return {system.services(), {&modal, &language}, &volumes, &driveNotifications, &connection};
    }
};

}  // namespace korvi::test

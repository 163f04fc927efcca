// Dialog, control and message ids of the main window and its panels.
#pragma once
#include "platform/ui/win_messages.h"

namespace korvi::app {

constexpr UINT IDD_MAIN_WINDOW = 102;
constexpr UINT IDD_CONTROL_PANEL = 283;
constexpr UINT IDD_TITLE_PANEL = 284;
constexpr UINT IDD_FILE_LIST_PANEL = 291;

constexpr UINT IDI_MAIN_ICON = 128;
constexpr UINT IDB_MAIN_BACKGROUND = 129;

constexpr UINT UM_DRIVE_NOTIFY = WM_USER + 88;    // 1112
constexpr UINT UM_LOAD_SIDECARS = WM_USER + 90;   // 1114
constexpr UINT UM_STARTUP_SCAN = WM_USER + 92;    // 1116

constexpr int kMainWindowWidth = 1022;
constexpr int kMainWindowHeight = 682;

}  // namespace korvi::app

// Dialog, control, bitmap and message ids of the main window and its panels.
#pragma once
#include "platform/ui/win_messages.h"

namespace korvi::app {

constexpr UINT IDD_MAIN_WINDOW = 102;
constexpr UINT IDD_CONTROL_PANEL = 283;
constexpr UINT IDD_TITLE_PANEL = 284;
constexpr UINT IDD_FILE_LIST_PANEL = 291;

// --- controls of the main window
constexpr UINT IDC_MINIMIZE = 1000;
// Mapped to OnCloseButton, which sends WM_CLOSE, so this button and the window manager's close
// both end in OnClose: it stops the pointer timer, shows the pointer, stops playback and hides the
// panels.
constexpr UINT IDC_CLOSE = 1001;
constexpr UINT IDC_SETTINGS = 1002;
// Read as a check box: when OnDelete refills the list, its check state is passed to
// FillRecordingList along with the checked kind.
constexpr UINT IDC_CALENDAR = 1003;
// OnSave and OnDelete act on the rows whose check column holds "1", not on the selected row.
// OnDelete never removes the recording that is playing.
constexpr UINT IDC_SAVE = 1004;
constexpr UINT IDC_DELETE = 1005;
constexpr UINT IDC_FLIP = 1006;
constexpr UINT IDC_CAPTURE = 1007;
// Toggles between normal and extended mode. Going in saves the window rectangle, and coming back
// moves the window to that rectangle's top-left corner.
constexpr UINT IDC_EXTEND = 1008;
constexpr UINT IDC_KIND_ALL = 1009;
constexpr UINT IDC_KIND_NORMAL = 1010;
constexpr UINT IDC_KIND_EVENT = 1011;
constexpr UINT IDC_KIND_MOTION = 1012;
constexpr UINT IDC_REWIND = 1013;
constexpr UINT IDC_FORWARD = 1014;
constexpr UINT IDC_PLAY = 1015;
constexpr UINT IDC_PREV = 1016;
constexpr UINT IDC_NEXT = 1017;
// Mapped to OnMapFull, not the small map. It refuses with a message while the open recording has
// no GPS samples.
constexpr UINT IDC_MAP = 1018;
constexpr UINT IDC_MAP_CLOSE = 1019;
constexpr UINT IDC_POSITION_SLIDER = 1020;
constexpr UINT IDC_SPEED_SLIDER = 1021;
constexpr UINT IDC_VOLUME_SLIDER = 1022;
constexpr UINT IDC_BRIGHTNESS_SLIDER = 1023;
constexpr UINT IDC_DURATION = 1024;
constexpr UINT IDC_ELAPSED = 1025;
constexpr UINT IDC_MUTE = 1026;
constexpr UINT IDC_WEB_LINK = 1027;
constexpr UINT IDC_CAMERA_ALL = 1028;
constexpr UINT IDC_RECORDINGS_LIST = 1029;
constexpr UINT IDC_CAMERA_FRONT = 1030;
constexpr UINT IDC_CAMERA_REAR = 1031;
constexpr UINT IDC_MIRROR = 1033;
constexpr UINT IDC_MAP_VIEW = 1068;
constexpr UINT IDC_FILE_NAME = 1069;
constexpr UINT IDC_FOLDER = 1092;
constexpr UINT IDC_CHECK_ALL = 1093;
constexpr UINT IDC_MODEL_BOX = 10101;
constexpr UINT IDC_VIDEO_WINDOW = 0xFFFF;

// --- controls of the file list panel, each the twin of a main window control
constexpr UINT IDC_PANEL_LIST = 1083;          // 1029
constexpr UINT IDC_PANEL_KIND_ALL = 1084;      // 1009
constexpr UINT IDC_PANEL_KIND_NORMAL = 1085;   // 1010
constexpr UINT IDC_PANEL_KIND_EVENT = 1086;    // 1011
constexpr UINT IDC_PANEL_KIND_MOTION = 1087;   // 1012
constexpr UINT IDC_PANEL_CALENDAR = 1088;      // 1003
constexpr UINT IDC_PANEL_SAVE = 1089;          // 1004
constexpr UINT IDC_PANEL_DELETE = 1090;        // 1005
constexpr UINT IDC_PANEL_FOLDER = 1091;        // 1092
constexpr UINT IDC_PANEL_CAMERA_ALL = 1092;    // 1028
constexpr UINT IDC_PANEL_CAMERA_FRONT = 1093;  // 1030
constexpr UINT IDC_PANEL_CAMERA_REAR = 1094;   // 1031
constexpr UINT IDC_PANEL_CHECK_ALL = 1099;     // 1093

// --- controls of the control panel and the title panel that follow the main window's playback
constexpr UINT IDC_PANEL_POSITION_SLIDER = 1067;  // 1020
constexpr UINT IDC_PANEL_PLAY = 1073;             // 1015
constexpr UINT IDC_PANEL_MUTE = 1076;             // 1026
constexpr UINT IDC_PANEL_ELAPSED = 1079;          // 1025
constexpr UINT IDC_PANEL_DURATION = 1080;         // 1024
constexpr UINT IDC_TITLE_FILE_NAME = 1082;        // 1069

// --- bitmaps the main window draws itself
constexpr UINT IDI_MAIN_ICON = 128;
constexpr UINT IDB_MAIN_BACKGROUND = 129;
constexpr UINT IDB_MAP_STRIP = 279;

// Private messages above WM_USER, so they do not collide with the system's own window messages.
constexpr UINT UM_DRIVE_NOTIFY = WM_USER + 88;   // 1112
constexpr UINT UM_LOAD_SIDECARS = WM_USER + 90;  // 1114
constexpr UINT UM_STARTUP_SCAN = WM_USER + 92;   // 1116

// Normal mode pins the widget to this size through FixWindowSize(true). Extended mode lifts both
// limits so that full screen can take the screen's geometry.
constexpr int kMainWindowWidth = 1022;
constexpr int kMainWindowHeight = 682;

}  // namespace korvi::app

// The control panel of extended mode: transport, volume, settings and file list along the bottom edge.
// Created hidden by the main window as its child; every command is carried out by the main window.
#pragma once
#include "app/main_window_ids.h"
#include "platform/ui/cdialog.h"

class CControlPanelDlg : public CDialog {
public:
    explicit CControlPanelDlg(CWnd* parent = nullptr) : CDialog(korvi::app::IDD_CONTROL_PANEL, parent) {}
};

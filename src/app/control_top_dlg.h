// The title panel of extended mode: the open recording's name and the button that leaves the mode.
// Created hidden by the main window as its child; every command is carried out by the main window.
#pragma once
#include "app/main_window_ids.h"
#include "platform/ui/cdialog.h"

class CControlTopDlg : public CDialog {
public:
    explicit CControlTopDlg(CWnd* parent = nullptr) : CDialog(korvi::app::IDD_TITLE_PANEL, parent) {}
};

// The file list panel of extended mode: a twin of the main window's recordings list with its filters.
// Created hidden by the main window as its child; every command is carried out by the main window.
#pragma once
#include "app/main_window_ids.h"
#include "platform/ui/cdialog.h"

class CControlFileListDlg : public CDialog {
public:
    explicit CControlFileListDlg(CWnd* parent = nullptr) : CDialog(korvi::app::IDD_FILE_LIST_PANEL, parent) {}
};

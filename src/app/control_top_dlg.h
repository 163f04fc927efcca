// The title panel of extended mode: the open recording's name and the button that leaves the mode.
// Created hidden by the main window as its child; every command is carried out by the main window.
#pragma once
#include "app/main_window_ids.h"
#include "platform/ui/cdialog.h"
#include "platform/ui/gdi_objects.h"
#include "skin/ryx_skin_button.h"
#include "skin/ryx_static_trans.h"

class CControlTopDlg : public CDialog {
public:
    explicit CControlTopDlg(CWnd* parent = nullptr);

    CRyxStaticTrans m_staticFileName;
    CRyxSkinButton m_btnExtend;

    // Places the controls for the panel's present width.
    void LayoutTitlePanel();

protected:
    // The main window's keys work over the panel too: Escape leaves extended mode, Space plays.
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;
    void DoDataExchange() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnPaint() override;

private:
    void OnExtend();

    CBitmap m_bmpBackground;
};

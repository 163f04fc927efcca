// The file list panel of extended mode: a twin of the main window's recordings list with its
// filter and file buttons. Created hidden by the main window as its child. It holds no state
// beyond its controls: each command goes to the main window as the twin control's command, and
// the main window keeps both sets of controls in step.
#pragma once
#include "app/main_window_ids.h"
#include "platform/ui/cdialog.h"
#include "platform/ui/gdi_objects.h"
#include "skin/config_list_ctrl.h"
#include "skin/ryx_skin_button.h"

class CControlFileListDlg : public CDialog {
public:
    explicit CControlFileListDlg(CWnd* parent = nullptr);

    CConfigListCtrl m_listFiles;
    CRyxSkinButton m_btnFolder;
    CRyxSkinButton m_btnCalendar;
    CRyxSkinButton m_btnSave;
    CRyxSkinButton m_btnDelete;
    CRyxSkinButton m_btnKindAll;
    CRyxSkinButton m_btnKindNormal;
    CRyxSkinButton m_btnKindEvent;
    CRyxSkinButton m_btnKindMotion;
    CRyxSkinButton m_btnCameraAll;
    CRyxSkinButton m_btnCameraFront;
    CRyxSkinButton m_btnCameraRear;
    CRyxSkinButton m_btnCheckAll;

    // The panel's button that is the twin of the main window's control `mainId`; null for none.
    CRyxSkinButton* TwinOf(UINT mainId);

protected:
    // The main window's keys work over the panel too: Escape leaves extended mode, Space plays.
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;
    void DoDataExchange() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnPaint() override;

private:
    void OnTwinCommand(UINT id);
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnListDblClk(NMHDR* header, LRESULT* result);

    // The main window's background, of which the panel shows the file list's part.
    CBitmap m_bmpBackground;
};

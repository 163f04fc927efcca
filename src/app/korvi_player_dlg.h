// CKorviPlayerDlg: the program's one main window, a fixed 1022 x 682 caption-less skinned dialog
// (template 102). It owns the player, the telemetry, the settings model, the panels and every
// skinned control, and is the hub the other windows ask for the language.
#pragma once
#include "app/control_file_list_dlg.h"
#include "app/control_panel_dlg.h"
#include "app/control_top_dlg.h"
#include "app/main_window_ids.h"
#include "app/main_window_services.h"
#include "platform/ui/app_language.h"
#include "platform/ui/cdialog.h"
#include "platform/ui/gdi_objects.h"
#include "settings_model/settings_info.h"

#include <QString>
#include <cstdint>

class CKorviPlayerDlg : public CDialog, public korvi::ui::LanguageProvider {
public:
    explicit CKorviPlayerDlg(korvi::app::MainWindowServices services, CWnd* parent = nullptr);
    ~CKorviPlayerDlg() override;

    LANGID GetLanguage() const override { return m_language; }
    QString LoadLangString(UINT id) const;

    // Window mode and map state, read by the panels and the layouts.
    enum { kWindowNormal = 1, kWindowExtended = 2 };
    enum { kMapNone = 0, kMapSmall = 4, kMapFull = 8 };

    // --- state, in declaration order
    int m_nModelType = 0;
    LANGID m_language = 1033;
    int m_nWindowMode = kWindowNormal;
    int m_nMapState = kMapNone;
    CRect m_rcNormal;
    ULONG m_driveNotifyId = 0;
    int m_nCurrentRow = -1;
    QString m_strRootPath;
    BYTE m_bFolderMode = 0;
    std::int64_t m_dateFilter = 0;
    korvi::settings::CSettingsInfo m_settings;
    BYTE m_bFlip = 0;
    BYTE m_bMirror = 0;
    CBitmap m_icon;
    CControlPanelDlg m_controlPanel;
    CControlTopDlg m_titlePanel;
    CControlFileListDlg m_fileListPanel;
    QString m_strLastCopyFolder;
    QString m_strLastCaptureFolder;

    // Start-up steps that other parts of the window fill in.
    void InitSkinControls();
    void ArrangeControls(int mode);

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // Creates the three extended-mode panels hidden; true when all three exist.
    virtual bool CreatePanels();

    korvi::app::MainWindowServices m_services;

private:
    void WriteDecoderValues();
};

// The main window's life: construction, the start-up sequence, the language it speaks, teardown.
#include "app/korvi_player_dlg.h"

#include "app/app_log.h"
#include "app/language_choice.h"
#include "platform/shell/drive_notifications.h"
#include "platform/sys/registry.h"
#include "platform/ui/string_table.h"

using namespace korvi::app;

// Maps the command groups and the sidecar and map-close handlers, then loads the icon and bitmaps.
// The settings dialog, panels and map view are set up later, in OnInitDialog.
CKorviPlayerDlg::CKorviPlayerDlg(MainWindowServices services, CWnd* parent)
    : CDialog(IDD_MAIN_WINDOW, parent), m_dlgSelectMonth(this), m_mapView(services.connection), m_services(services)
{
    MapCatalogueCommands();
    MapTransportCommands();
    MapPictureCommands();
    MapFileCommands();
    MapFrameCommands();
    MapMessage(UM_LOAD_SIDECARS, &CKorviPlayerDlg::OnLoadSidecars);
    MapCommand(IDC_MAP_CLOSE, &CKorviPlayerDlg::OnMapSmall);
    m_icon.LoadBitmap(IDI_MAIN_ICON);
    m_bmpBackground.LoadBitmap(IDB_MAIN_BACKGROUND);
    m_bmpMapStrip.LoadBitmap(IDB_MAP_STRIP);
}

CKorviPlayerDlg::~CKorviPlayerDlg()
{
    // The settings dialog is released first. Drive notifications are deregistered only when the
    // service exists and a registration id was stored.
    m_pSettingsDlg.reset();
    if (m_services.driveNotifications && m_driveNotifyId)
        m_services.driveNotifications->Deregister(m_driveNotifyId);
}

QString CKorviPlayerDlg::LoadLangString(UINT id) const { return korvi::ui::LoadResourceString(id, m_language); }

bool CKorviPlayerDlg::WriteDecoderValues()
{
    HKEY key = nullptr;
    // Failure is logged and reported as false; OnInitDialog goes on either way.
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kDecoderKey, KEY_WRITE, &key) != ERROR_SUCCESS) {
        qCWarning(lcApp) << "cannot write the decoder's settings under" << kDecoderKey;
        return false;
    }
    RegSetDwordValue(key, "multipleInstances", 0);
    RegSetDwordValue(key, "h264", 1);
    RegCloseKey(key);
    return true;
}

BOOL CKorviPlayerDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcon(m_icon, TRUE);
    SetIcon(m_icon, FALSE);

    SetWindowText(QStringLiteral("KORVI Vigilarento KX1-KX2"));
    WriteDecoderValues();

    CRect rect;
    GetWindowRect(&rect);
    // The window keeps its position but is set to the fixed main size.
    MoveWindow(rect.left, rect.top, kMainWindowWidth, kMainWindowHeight);
    FixWindowSize(true);

    // The language is chosen and shared before the skin controls, map view and panels are built.
    m_language = ReadLanguageChoice();
    if (m_services.ui.language)
        m_services.ui.language->Set(m_language);  // what every other window's GetLanguage answers
    m_nModelType = ReadStoredModelType();

    InitSkinControls();
    CreateMapView();
    ArrangeControls(kWindowNormal);

    // Drive add and remove events come back to this window as UM_DRIVE_NOTIFY.
    if (m_services.driveNotifications)
        m_driveNotifyId = m_services.driveNotifications->Register(
            this, korvi::shell::SHCNE_DRIVEADD | korvi::shell::SHCNE_DRIVEREMOVED, UM_DRIVE_NOTIFY);

    // If any panel fails to be created, OnInitDialog returns FALSE.
    if (!CreatePanels())
        return FALSE;
    // Posted, not called, so the start-up scan runs from the message loop after this method has
    // returned.
    PostMessage(UM_STARTUP_SCAN, 0, 0);
    return TRUE;
}

bool CKorviPlayerDlg::CreatePanels()
{
    // All three panels are created before the results are combined, so a failure does not skip the
    // ones after it.
    const bool control = m_controlPanel.Create(IDD_CONTROL_PANEL, this);
    const bool title = m_titlePanel.Create(IDD_TITLE_PANEL, this);
    const bool fileList = m_fileListPanel.Create(IDD_FILE_LIST_PANEL, this);
    return control && title && fileList;
}

BOOL CKorviPlayerDlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN) {
        switch (msg->wParam) {
        case VK_RETURN: return TRUE;  // neither Enter nor Escape closes the main window
        // Escape is always swallowed, and it leaves extended mode only when that mode is on.
        case VK_ESCAPE:
            if (m_nWindowMode == kWindowExtended)
                OnExtend();
            return TRUE;
        case VK_SPACE: OnPlayPause(); return TRUE;
        case VK_LEFT: OnRewind(); return TRUE;
        case VK_RIGHT: OnForward(); return TRUE;
        default: break;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

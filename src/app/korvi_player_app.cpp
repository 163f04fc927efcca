#include "app/korvi_player_app.h"

#include "app/korvi_player_dlg.h"

BOOL CKorviPlayerApp::InitInstance()
{
    // Qt needs no common-control or control-container initialisation: every control class and
    // the embedded browser are available once the QApplication exists.
    CKorviPlayerDlg dialog(services_);
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}

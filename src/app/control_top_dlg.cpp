/*
 * Builds the extended-mode title panel, which shows the open recording's name in white and has an
 * Extend button. The panel's only command is resent to the parent as a click on the main window's
 * IDC_EXTEND. LayoutTitlePanel places the button from the client's right edge and must be called
 * once the panel has its width.
 */
#include "app/control_top_dlg.h"

#include "platform/ui/cdc.h"
#include "skin/blit.h"

using namespace korvi::app;

namespace {

constexpr UINT IDC_TITLE_EXTEND = 1081;
constexpr UINT IDB_TITLE_PANEL_BACKGROUND = 270;

}  // namespace

CControlTopDlg::CControlTopDlg(CWnd* parent) : CDialog(IDD_TITLE_PANEL, parent)
{
    MapCommand(IDC_TITLE_EXTEND, &CControlTopDlg::OnExtend);
}

void CControlTopDlg::DoDataExchange()
{
    m_staticFileName.SubclassDlgItem(IDC_TITLE_FILE_NAME, this);
    m_btnExtend.SubclassDlgItem(IDC_TITLE_EXTEND, this);
}

BOOL CControlTopDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bmpBackground.LoadBitmap(IDB_TITLE_PANEL_BACKGROUND);
    m_staticFileName.m_crText = RGB(255, 255, 255);
    m_staticFileName.m_crBackground = CRyxStaticTrans::kTransparent;
    m_staticFileName.SetWindowText(QString());
    m_btnExtend.SetBitmaps(285, 287, 286, 285, 285);
    m_btnExtend.SetTooltipText(QStringLiteral("Extend"));
    m_btnExtend.SetWindowText(QString());
    return TRUE;
}

void CControlTopDlg::LayoutTitlePanel()
{
    CRect client;
    GetClientRect(&client);
    // For a client 1024 wide, the button sits at x 968, 7 pixels down.
    m_btnExtend.MoveWindow(client.Width() - 56, 7, 37, 28);
    m_staticFileName.MoveWindow(28, 11, 300, 15);
}

BOOL CControlTopDlg::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    const CSize size = m_bmpBackground.GetSize();
    // The title bitmap is stretched across the full width at its own height, anchored at the top.
    korvi::skin::StretchBitmap(*dc, 0, 0, client.Width(), size.cy, m_bmpBackground, 0, 0, size.cx, size.cy);
    return TRUE;
}

void CControlTopDlg::OnPaint() { CPaintDC dc(this); }

void CControlTopDlg::OnExtend()
{
    if (CWnd* main = GetParent())
        main->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_EXTEND, BN_CLICKED), 0);
}

BOOL CControlTopDlg::PreTranslateMessage(MSG* msg)
{
    // The parent sees each message first, so its keys work over this panel too.
    if (CWnd* main = GetParent(); main && main->PreTranslateMessage(msg))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

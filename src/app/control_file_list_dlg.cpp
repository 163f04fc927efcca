/*
 * Builds the extended-mode file list panel as a mirror of the main window's recordings list and
 * its twelve filter and file buttons. The kTwins table pairs each panel button with the main
 * window's control and with the member that holds it. The constructor, DoDataExchange,
 * OnInitDialog, TwinOf and OnTwinCommand all walk that table, so adding a twin needs only a new
 * row. Button commands, list clicks and key presses are passed on to the parent window, which does
 * the work. The panel paints only its slice of the main background.
 */
#include "app/control_file_list_dlg.h"

#include "app/main_window_button_looks.h"
#include "app/panel_host.h"
#include "app/twin_lists.h"
#include "catalogue/recording_row.h"
#include "platform/ui/cdc.h"
#include "skin/blit.h"

#include <iterator>

using namespace korvi::app;

namespace {

// One row of the twin table: the panel's control id, the main window's control id, and a pointer
// to the member button that the panel id is subclassed into.
struct Twin {
    UINT panelId;
    UINT mainId;
    CRyxSkinButton CControlFileListDlg::*button;
    // A check button whose own state the main window's handler reads from the main twin.
    bool copiesCheck;
};

// panelId and mainId are each unique here, since both lookups return the first match.
const Twin kTwins[] = {
    {IDC_PANEL_FOLDER, IDC_FOLDER, &CControlFileListDlg::m_btnFolder, true},
    {IDC_PANEL_CALENDAR, IDC_CALENDAR, &CControlFileListDlg::m_btnCalendar, true},
    {IDC_PANEL_SAVE, IDC_SAVE, &CControlFileListDlg::m_btnSave, false},
    {IDC_PANEL_DELETE, IDC_DELETE, &CControlFileListDlg::m_btnDelete, false},
    {IDC_PANEL_KIND_ALL, IDC_KIND_ALL, &CControlFileListDlg::m_btnKindAll, false},
    {IDC_PANEL_KIND_NORMAL, IDC_KIND_NORMAL, &CControlFileListDlg::m_btnKindNormal, false},
    {IDC_PANEL_KIND_EVENT, IDC_KIND_EVENT, &CControlFileListDlg::m_btnKindEvent, false},
    {IDC_PANEL_KIND_MOTION, IDC_KIND_MOTION, &CControlFileListDlg::m_btnKindMotion, false},
    {IDC_PANEL_CAMERA_ALL, IDC_CAMERA_ALL, &CControlFileListDlg::m_btnCameraAll, false},
    {IDC_PANEL_CAMERA_FRONT, IDC_CAMERA_FRONT, &CControlFileListDlg::m_btnCameraFront, false},
    {IDC_PANEL_CAMERA_REAR, IDC_CAMERA_REAR, &CControlFileListDlg::m_btnCameraRear, false},
    {IDC_PANEL_CHECK_ALL, IDC_CHECK_ALL, &CControlFileListDlg::m_btnCheckAll, true},
};

// Linear search by panel id. It returns null for an id not in the table, and OnTwinCommand then
// ignores the command.
const Twin* TwinByPanelId(UINT id)
{
    for (const Twin& twin : kTwins) {
        if (twin.panelId == id)
            return &twin;
    }
    return nullptr;
}

// The file list's part of the main window's background.
const CRect kBackgroundPart(CPoint(693, 47), CSize(326, 587));

}  // namespace

// Each panel id is mapped as a one-id range, so every twin reaches the same handler together with
// its own id.
CControlFileListDlg::CControlFileListDlg(CWnd* parent) : CDialog(IDD_FILE_LIST_PANEL, parent)
{
    for (const Twin& twin : kTwins)
        MapCommandRange(twin.panelId, twin.panelId, &CControlFileListDlg::OnTwinCommand);
    MapNotify(IDC_PANEL_LIST, NM_CLICK, &CControlFileListDlg::OnListClick);
    MapNotify(IDC_PANEL_LIST, NM_DBLCLK, &CControlFileListDlg::OnListDblClk);
}

// Dereferences the member pointer on this panel. For example, IDC_SAVE gives &m_btnSave; any main
// id without a twin gives null.
CRyxSkinButton* CControlFileListDlg::TwinOf(UINT mainId)
{
    for (const Twin& twin : kTwins) {
        if (twin.mainId == mainId)
            return &(this->*twin.button);
    }
    return nullptr;
}

void CControlFileListDlg::DoDataExchange()
{
    m_listFiles.SubclassDlgItem(IDC_PANEL_LIST, this);
    for (const Twin& twin : kTwins)
        (this->*twin.button).SubclassDlgItem(twin.panelId, this);
}

BOOL CControlFileListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const Twin& twin : kTwins) {
        // The main window's look is copied by value, so clearing the tooltip below leaves the main
        // window's own Check All look unchanged.
        ButtonLook look = *MainWindowButtonLook(twin.mainId);
        if (twin.panelId == IDC_PANEL_CHECK_ALL)
            look.tooltip = nullptr;
        DressButton(this->*twin.button, look);
    }
    m_bmpBackground.LoadBitmap(IDB_MAIN_BACKGROUND);
    // Fixed place inside the panel's 326 by 587 background slice.
    m_listFiles.MoveWindow(2, 79, 308, 508);
    korvi::catalogue::InsertRecordingColumns(m_listFiles);
    // The columns are inserted before the scrollbar is created and the layout is updated.
    m_listFiles.CreateVerticalScrollbar();
    m_listFiles.UpdateLayout();
    return TRUE;
}

BOOL CControlFileListDlg::OnEraseBkgnd(CDC* dc)
{
    const int w = kBackgroundPart.Width();
    const int h = kBackgroundPart.Height();
    // Source and destination have the same size, so the slice at (693, 47) is copied one to one to
    // the panel's origin.
    korvi::skin::StretchBitmap(*dc, 0, 0, w, h, m_bmpBackground, kBackgroundPart.left, kBackgroundPart.top, w, h);
    return TRUE;
}

// Only validates the update region; the background comes from OnEraseBkgnd and the controls paint
// themselves.
void CControlFileListDlg::OnPaint() { CPaintDC dc(this); }

void CControlFileListDlg::OnTwinCommand(UINT id)
{
    const Twin* twin = TwinByPanelId(id);
    CWnd* main = GetParent();
    if (!twin || !main)
        return;
    // The main handler reads the check state from its own button, so the panel's state must be
    // copied across before the click is sent.
    if (twin->copiesCheck) {
        if (CWnd* mainButton = main->GetDlgItem(twin->mainId))
            mainButton->SendMessage(BM_SETCHECK, static_cast<WPARAM>((this->*twin->button).GetCheck()));
    }
    // lParam 0 with BN_CLICKED makes the main window handle this as a click on its own twin
    // control.
    main->SendMessage(WM_COMMAND, MAKEWPARAM(twin->mainId, BN_CLICKED), 0);
}

void CControlFileListDlg::OnListClick(NMHDR* header, LRESULT*)
{
    CWnd* main = GetParent();
    // The dynamic_cast yields null if the main window's item is not a CConfigListCtrl, and the
    // click is then dropped.
    if (auto* mainList = main ? dynamic_cast<CConfigListCtrl*>(main->GetDlgItem(IDC_RECORDINGS_LIST)) : nullptr)
        FollowRowClick(m_listFiles, *mainList, reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem);
}

void CControlFileListDlg::OnListDblClk(NMHDR* header, LRESULT*)
{
    if (auto* main = dynamic_cast<PanelHost*>(GetParent()))
        main->PlayFileListRow(reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem);
}

BOOL CControlFileListDlg::PreTranslateMessage(MSG* msg)
{
    // The parent gets the key first, so its Escape, Space and arrow keys also work while the panel
    // has focus.
    if (CWnd* main = GetParent(); main && main->PreTranslateMessage(msg))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

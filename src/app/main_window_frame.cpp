// The main window as a window: minimise, close and the web link, the fixed size it tells the
// window manager, dragging it by its background, and extended mode with its floating panels and
// the pointer that hides while a recording plays.
#include "app/korvi_player_dlg.h"

#include "platform/ui/modal_host.h"
#include "playback/dshow_graph.h"

#include <QScreen>
#include <QWidget>

using namespace korvi::app;

namespace {

constexpr int kTitleZoneHeight = 40;
constexpr int kControlZoneHeight = 44;
constexpr int kZoneEdges = 21;
constexpr int kZoneMiddle = 22;
constexpr UINT kPointerIdleMs = 3000;
constexpr UINT IDC_PANEL_FILE_LIST = 1081;

}  // namespace

void CKorviPlayerDlg::MapFrameCommands()
{
    MapCommand(IDC_MINIMIZE, &CKorviPlayerDlg::OnMinimize);
    MapCommand(IDC_CLOSE, &CKorviPlayerDlg::OnCloseButton);
    MapCommand(IDC_EXTEND, &CKorviPlayerDlg::OnExtend);
    MapCommand(IDC_MAP, &CKorviPlayerDlg::OnMapFull);
    MapCommand(IDC_WEB_LINK, &CKorviPlayerDlg::OnWebLink);
}

void CKorviPlayerDlg::OnMinimize() { ShowWindow(SW_MINIMIZE); }

// The button asks for the window to close as the window manager does; OnClose does the rest.
void CKorviPlayerDlg::OnCloseButton() { SendMessage(WM_CLOSE); }

void CKorviPlayerDlg::OnClose()
{
    KillTimer(kPointerTimer);
    ShowPointer(true);
    m_transport.Stop();
    HidePanels();
    m_fileListPanel.ShowWindow(SW_HIDE);
    CDialog::OnClose();  // WM_CLOSE ends the modal loop
}

void CKorviPlayerDlg::OnWebLink() { korvi::ui::Modal().OpenInBrowser(QString::fromLatin1(kWebSite)); }

void CKorviPlayerDlg::FixWindowSize(bool fixed)
{
    if (fixed) {
        Widget()->setFixedSize(kMainWindowWidth, kMainWindowHeight);
    } else {
        Widget()->setMinimumSize(0, 0);
        Widget()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

LRESULT CKorviPlayerDlg::OnNcHitTest(CPoint screenPoint)
{
    const LRESULT hit = CDialog::OnNcHitTest(screenPoint);
    if (m_nWindowMode == kWindowExtended)
        return hit;
    return hit == HTCLIENT ? HTCAPTION : hit;  // the caption-less window moves by any free point
}

void CKorviPlayerDlg::OnLButtonDown(UINT flags, CPoint point)
{
    CPoint screen;
    GetCursorPos(&screen);
    if (SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) != HTCAPTION) {
        CDialog::OnLButtonDown(flags, point);
        return;
    }
    CRect window;
    GetWindowRect(&window);
    m_bDragging = true;
    m_dragPointerStart = screen;
    m_dragWindowStart = window.TopLeft();
    SetCapture();
}

void CKorviPlayerDlg::OnLButtonUp(UINT flags, CPoint point)
{
    if (!m_bDragging) {
        CDialog::OnLButtonUp(flags, point);
        return;
    }
    m_bDragging = false;
    ReleaseCapture();
}

void CKorviPlayerDlg::OnMouseMove(UINT flags, CPoint point)
{
    if (m_bDragging) {
        CPoint screen;
        GetCursorPos(&screen);
        Widget()->move(m_dragWindowStart.x + screen.x - m_dragPointerStart.x,
                       m_dragWindowStart.y + screen.y - m_dragPointerStart.y);
        return;
    }
    if (m_nWindowMode == kWindowNormal) {
        // The full-window map keeps its own few controls.
        if (m_nMapState != kMapFull && m_listRecordings.Widget()->isHidden())
            ShowNormalControls();
        CDialog::OnMouseMove(flags, point);
        return;
    }
    ShowPointer(true);
    RestartPointerTimer();
    CRect client;
    GetClientRect(&client);
    const bool edge = point.y < kTitleZoneHeight || point.y >= client.Height() - kControlZoneHeight;
    const int zone = edge ? kZoneEdges : kZoneMiddle;
    if (zone != m_nHoverZone) {
        m_nHoverZone = zone;
        HideControls(zone == kZoneEdges ? &m_btnExtend : nullptr);
        if (CDShowGraph* graph = m_player.GetGraph())
            graph->RepaintVideo();
        if (zone == kZoneEdges) {
            ShowPanels();
        } else {
            HidePanels();
            if (m_fileListPanel.IsWindowVisible())
                m_fileListPanel.ShowWindow(SW_HIDE);
            m_controlPanel.m_btnFileList.SetCheck(0);
        }
    }
    CDialog::OnMouseMove(flags, point);
}

void CKorviPlayerDlg::OnExtend()
{
    if (m_nWindowMode == kWindowNormal) {
        GetWindowRect(&m_rcNormal);
        ShowWindow(SW_HIDE);
        m_nWindowMode = kWindowExtended;
        HidePanels();
        m_fileListPanel.ShowWindow(SW_HIDE);
        m_controlPanel.m_btnFileList.SetCheck(0);
        // Full screen on the screen the window was on: without a window manager the geometry
        // given here is all there is, with one it is what full screen comes to anyway.
        FixWindowSize(false);
        if (QScreen* screen = Widget()->screen())
            Widget()->setGeometry(screen->geometry());
        Widget()->showFullScreen();
    } else {
        m_videoWindow.ShowWindow(SW_HIDE);
        m_nWindowMode = kWindowNormal;
        KillTimer(kPointerTimer);
        ShowPointer(true);
        Widget()->showNormal();
        FixWindowSize(true);
        MoveWindow(m_rcNormal.left, m_rcNormal.top, kMainWindowWidth, kMainWindowHeight);
        HidePanels();
        m_fileListPanel.ShowWindow(SW_HIDE);
        m_controlPanel.m_btnFileList.SetCheck(0);
    }
    m_nHoverZone = 0;
    ArrangeControls(m_nWindowMode);
    Invalidate();
}

void CKorviPlayerDlg::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    if (m_nWindowMode != kWindowExtended)
        return;
    // Full screen arrives from the window manager after the request: the video follows the size
    // the window really has, and the panels are placed afresh and shown again by the next move.
    ArrangeExtended();
    PlacePanels();
    m_nHoverZone = 0;
}

void CKorviPlayerDlg::PlacePanels()
{
    CRect window;
    GetWindowRect(&window);
    if (m_controlPanel.IsWindow()) {
        m_controlPanel.ShowWindow(SW_HIDE);
        m_controlPanel.MoveWindow(window.left, window.bottom - kControlZoneHeight, window.Width(), kControlZoneHeight);
        m_controlPanel.LayoutControlPanel();
    }
    if (m_titlePanel.IsWindow()) {
        m_titlePanel.ShowWindow(SW_HIDE);
        m_titlePanel.MoveWindow(window.left, window.top, window.Width(), kTitleZoneHeight);
        m_titlePanel.LayoutTitlePanel();
    }
}

void CKorviPlayerDlg::ShowPanels()
{
    CRect window;
    GetWindowRect(&window);
    if (m_controlPanel.IsWindow() && !m_controlPanel.IsWindowVisible()) {
        m_controlPanel.MoveWindow(window.left, window.bottom - kControlZoneHeight, window.Width(), kControlZoneHeight);
        m_controlPanel.LayoutControlPanel();
        m_controlPanel.ShowWindow(SW_SHOW);
    }
    if (m_titlePanel.IsWindow() && !m_titlePanel.IsWindowVisible()) {
        m_titlePanel.MoveWindow(window.left, window.top, window.Width(), kTitleZoneHeight);
        m_titlePanel.LayoutTitlePanel();
        m_titlePanel.ShowWindow(SW_SHOW);
    }
}

void CKorviPlayerDlg::HidePanels()
{
    if (m_controlPanel.IsWindowVisible())
        m_controlPanel.ShowWindow(SW_HIDE);
    if (m_titlePanel.IsWindowVisible())
        m_titlePanel.ShowWindow(SW_HIDE);
}

void CKorviPlayerDlg::RestartPointerTimer() { SetTimer(kPointerTimer, kPointerIdleMs); }

void CKorviPlayerDlg::OnTimer(UINT_PTR id)
{
    if (id != kPointerTimer) {
        CDialog::OnTimer(id);
        return;
    }
    KillTimer(kPointerTimer);
    if (m_nWindowMode == kWindowExtended && m_transport.State() == CDShowGraph::kRunning)
        ShowPointer(false);
}

void CKorviPlayerDlg::ShowPointer(bool shown)
{
    if (shown == !m_bPointerHidden || !IsWindow())
        return;
    m_bPointerHidden = !shown;
    if (shown)
        Widget()->unsetCursor();
    else
        Widget()->setCursor(Qt::BlankCursor);
}

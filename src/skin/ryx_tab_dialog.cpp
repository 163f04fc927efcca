/*
 * Hosts up to kMaxPages pages and their buttons in two maps keyed by the order they were added. It
 * positions the buttons and pages, and switches pages on button commands. Hit tests and clicks it
 * receives are also sent to the owner.
 */
#include "skin/ryx_tab_dialog.h"

#include "skin/usage_mark.h"

CRyxTabDialog::CRyxTabDialog(CWnd* owner) : CDialog(IDD, owner), owner_(owner)
{
    m_brush.CreateStockObject(NULL_BRUSH);
    MapMessage(WM_NCLBUTTONDOWN, &CRyxTabDialog::OnNcLButtonDown);
    korvi::skin::MarkLibraryUse("usingRyxTabDlg");
}

BOOL CRyxTabDialog::AddPage(CDialog* page, CButton* button)
{
    if (m_nPageCount >= kMaxPages)
        return FALSE;
    m_pages[m_nPageCount] = page;
    m_buttons[m_nPageCount] = button;
    ++m_nPageCount;
    return TRUE;
}

void CRyxTabDialog::LayoutButtons()
{
    for (int i = 0; i < m_nPageCount; ++i) {
        CButton* button = m_buttons[i];
        if (!button)
            continue;
        // Each button is moved to the owner's coordinates, keeping its size: the third goes to x =
        // 2 + 133 = 135, y = 48.
        button->SetWindowPos(nullptr, m_nFirstButtonX + m_nButtonOffset[i], m_nButtonY, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    }
}

void CRyxTabDialog::ShowPages()
{
    for (int i = 0; i < m_nPageCount; ++i) {
        CDialog* page = m_pages[i];
        if (!page)
            continue;
        // Every page gets the same position and size, but only the first is shown and brought
        // forward.
        page->SetWindowPos(nullptr, 2, 0, 593, 519, SWP_NOZORDER);
        if (i == 0) {
            page->ShowWindow(SW_SHOW);
            page->SetForegroundWindow();
        }
    }
}

void CRyxTabDialog::HideAllPages()
{
    for (int i = 0; i < m_nPageCount; ++i) {
        if (CDialog* page = m_pages[i])
            page->ShowWindow(SW_HIDE);
    }
}

BOOL CRyxTabDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only commands with notification code 0 are taken as page selection; all others go to the
    // base class.
    if (HIWORD(wParam) != 0)
        return CDialog::OnCommand(wParam, lParam);
    const auto* control = reinterpret_cast<const CWnd*>(lParam);
    for (int i = 0; i < m_nPageCount; ++i) {
        // A null control never matches, so a code-0 command without a control handle returns
        // FALSE.
        if (!control || m_buttons[i] != control)
            continue;
        if (CDialog* page = m_pages[i]) {
            HideAllPages();
            page->ShowWindow(SW_SHOW);
            return TRUE;
        }
    }
    return FALSE;
}

CBrush* CRyxTabDialog::OnCtlColor(CDC* dc, CWnd* child, UINT ctlColor)
{
    // The base call still applies its settings to the context, but the hollow brush it returns is
    // used instead.
    CDialog::OnCtlColor(dc, child, ctlColor);
    return &m_brush;
}

LRESULT CRyxTabDialog::OnNcHitTest(CPoint screenPoint)
{
    // The owner hears of the hit test, but its answer is ignored; the host returns its own.
    if (owner_)
        owner_->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screenPoint.x, screenPoint.y));
    return CDialog::OnNcHitTest(screenPoint);
}

void CRyxTabDialog::OnLButtonDown(UINT flags, CPoint point)
{
    // The host's own client point goes to the owner untranslated.
    if (owner_)
        owner_->SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
    CDialog::OnLButtonDown(flags, point);
}

LRESULT CRyxTabDialog::OnNcLButtonDown(WPARAM hitTest, LPARAM screenPoint)
{
    if (owner_)
        owner_->SendMessage(WM_NCLBUTTONDOWN, hitTest, screenPoint);
    // Default lets the host handle the click after the owner has seen it.
    return Default();
}

/*
 * Turns a combo box into an owner-drawn control with a bitmap face. One of three face bitmaps is
 * chosen by two flags, and both the face and the list items show their text in a bold font. Mouse
 * tracking sets m_bHover on hover and clears it on leave. A click and the CBN_DROPDOWN and
 * CBN_CLOSEUP notifications keep m_bDropped in step with the list. Each flag change invalidates
 * the box, so the next paint picks the matching face.
 */
#include "skin/ryx_combo_box_model.h"

#include "platform/ui/cdc.h"
#include "platform/ui/system_metrics.h"
#include "skin/blit.h"
#include "skin/library_font.h"

CRYXComboBoxModel::CRYXComboBoxModel()
{
    paintsItself_ = true;
    m_bmpNormal.LoadBitmap(kFaceNormal);
    m_bmpDropped.LoadBitmap(kFaceDropped);
    m_bmpHover.LoadBitmap(kFaceHovered);
    m_bmpItem.LoadBitmap(kItemBackground);
    m_brush.CreateSolidBrush(RGB(0x30, 0x30, 0x30));
    korvi::skin::CreateLibraryFont(m_font, 16, FW_BOLD, HANGEUL_CHARSET);
}

void CRYXComboBoxModel::PreSubclassWindow()
{
    // The box is owner-drawn fixed with strings whichever template made it.
    ModifyStyle(0, CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
    CComboBox::PreSubclassWindow();
    SetFont(&m_font, FALSE);
}

void CRYXComboBoxModel::DrawFace(CDC& dc)
{
    // Dropped wins over hover, so an open list keeps its face while the mouse moves over it. All
    // three faces are blitted at the normal face's size.
    CBitmap* face = m_bDropped ? &m_bmpDropped : (m_bHover ? &m_bmpHover : &m_bmpNormal);
    const CSize size = m_bmpNormal.GetSize();
    korvi::skin::BlitBitmap(dc, 0, 0, size.cx, size.cy, *face);
    const int selection = GetCurSel();
    if (selection < 0)
        return;
    QString text;
    GetLBText(selection, text);
    CRect client;
    GetClientRect(&client);
    // The text rectangle runs from 18 pixels in to 30 short of the right, down to row 26. On the
    // 92-wide face that is columns 18 to 62, clear of the marker.
    CRect rect(client.left + 18, client.top + 2, client.right - 30, 26);
    CFont* previous = dc.SelectObject(&m_font);
    dc.SetTextColor(IsWindowEnabled() ? m_crText : RGB(0x6D, 0x6D, 0x6D));
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(text, &rect, DT_VCENTER | DT_SINGLELINE);
    dc.SelectObject(previous);
}

void CRYXComboBoxModel::OnPaint()
{
    CPaintDC dc(this);
    DrawFace(dc);
}

void CRYXComboBoxModel::DrawItem(LPDRAWITEMSTRUCT item)
{
    // The box's edit part arrives here as an item flagged ODS_COMBOBOXEDIT and gets the same face
    // as a normal paint.
    if (item->itemState & ODS_COMBOBOXEDIT) {
        DrawFace(*item->hDC);
        return;
    }
    CDC& dc = *item->hDC;
    CRect rect = item->rcItem;
    // The highlight needs both the selected state and a draw-entire or select action, so a
    // focus-only action is painted as unselected.
    const bool selected = (item->itemState & ODS_SELECTED) && (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT));
    if (selected) {
        // The skin's own highlight, not the desktop's: white on the deep accent reads at 5 : 1.
        dc.FillSolidRect(rect, kSelectedItem);
        dc.SetTextColor(RGB(255, 255, 255));
    } else {
        CBrush pattern;
        pattern.CreatePatternBrush(&m_bmpItem);
        // The pattern brush tiles bitmap 481 across the item and 2 pixels past its right and
        // bottom edges.
        dc.FillRect(CRect(rect.left, rect.top, rect.right + 2, rect.bottom + 2), &pattern);
        dc.SetTextColor(m_crText);
    }
    QString text;
    GetLBText(static_cast<int>(item->itemID), text);
    CRect textRect(rect.left + 17, rect.top + 2, rect.right - 30, rect.bottom - 2);
    CFont* previous = dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(text, &textRect, DT_VCENTER | DT_SINGLELINE);
    dc.SelectObject(previous);
}

void CRYXComboBoxModel::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    // An itemID of -1 asks for the edit part's height, which is 27. Each list item is 22.
    item->itemHeight = item->itemID == static_cast<UINT>(-1) ? 27 : 22;
}

void CRYXComboBoxModel::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_bTracking) {
        TRACKMOUSEEVENT track;
        track.dwFlags = TME_HOVER | TME_LEAVE;
        track.hwndTrack = this;
        // A 1 ms hover time makes the hover message arrive almost as soon as the mouse rests on
        // the box, so the face switches promptly.
        track.dwHoverTime = 1;
        // If the request fails, m_bTracking stays 0 and the next move tries again. OnMouseLeave
        // clears it because leave tracking ends there.
        m_bTracking = TrackMouseEvent(&track) ? 1 : 0;
    }
    CComboBox::OnMouseMove(flags, point);
}

void CRYXComboBoxModel::OnMouseHover(UINT, CPoint)
{
    m_bHover = 1;
    Invalidate(FALSE);
}

void CRYXComboBoxModel::OnMouseLeave()
{
    m_bHover = 0;
    m_bTracking = 0;
    Invalidate(FALSE);
}

void CRYXComboBoxModel::OnLButtonDown(UINT, CPoint)
{
    // The list opens through CB_SHOWDROPDOWN alone; handing the press to the box as well would
    // open it a second time.
    SetFocus();
    // The face is marked as dropped and UpdateWindow repaints it at once, before the list opens.
    m_bDropped = 1;
    Invalidate(FALSE);
    UpdateWindow();
    ShowDropDown(TRUE);
}

BOOL CRYXComboBoxModel::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Only opening and closing the list change the face; every other notification passes through
    // untouched.
    if (message == WM_COMMAND) {
        switch (HIWORD(wParam)) {
        case CBN_DROPDOWN:
            m_bDropped = 1;
            Invalidate(FALSE);
            break;
        case CBN_CLOSEUP:
            m_bDropped = 0;
            Invalidate(FALSE);
            break;
        default: break;
        }
        return FALSE;  // the parent hears of them too
    }
    return CComboBox::OnChildNotify(message, wParam, lParam, result);
}

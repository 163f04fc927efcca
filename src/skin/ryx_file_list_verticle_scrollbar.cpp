/*
 * Draws a vertical scroll bar from skin bitmaps and moves a CMFCListCtrl through its Scroll method
 * rather than keeping its own scroll position. Refresh reads the list's scroll limit, position,
 * item count and page size to size and place the thumb, and runs after each scroll the bar makes.
 * m_dPixelsPerLine links thumb pixels to list lines, both in Refresh and while dragging. A press
 * sets one of three flags: dragging, up arrow or down arrow. Timers repeat arrow scrolling while
 * an arrow is held, and the release scrolls, clears the flags and refreshes.
 */
#include "skin/ryx_file_list_verticle_scrollbar.h"

#include "platform/ui/cmfclistctrl.h"
#include "skin/blit.h"
#include "skin/skin_mem_dc.h"

#include <algorithm>

CRyxFileListVerticleScrollbar::CRyxFileListVerticleScrollbar()
{
    m_bmpUp.LoadBitmap(kUpArrow);
    m_bmpDown.LoadBitmap(kDownArrow);
    m_bmpThumb.LoadBitmap(kThumb);
    m_bmpTrack.LoadBitmap(kTrackRow);
}

void CRyxFileListVerticleScrollbar::LimitThumb(int height)
{
    // Keeps the thumb between the arrows: first no lower than height - 16 - thumb height, then no
    // higher than row 16. On a bar too short for the thumb, the top arrow's edge wins.
    m_nThumbTop = std::min(m_nThumbTop, height - kArrowHeight - m_nThumbHeight);
    m_nThumbTop = std::max(m_nThumbTop, kArrowHeight);
}

void CRyxFileListVerticleScrollbar::Refresh()
{
    if (!m_pList || !IsWindow())
        return;
    CRect client;
    GetClientRect(&client);
    const int h = client.Height();
    const int limit = m_pList->GetScrollLimit(SB_VERT);
    const int pos = m_pList->GetScrollPos(SB_VERT);
    const int count = m_pList->GetItemCount();
    // A list its window has hidden takes its scroll bar with it.
    if (limit > 0 && count > 0 && !m_pList->Widget()->isHidden()) {
        // Thumb height is the visible share of items times the track, which is the height less the
        // two 16-pixel arrows. For example, 10 of 40 items on a 232-pixel bar gives 0.25 * 200 =
        // 50 pixels. The minimum is 20.
        m_nThumbHeight = static_cast<int>(static_cast<double>(m_pList->GetCountPerPage()) / count * (h - 32));
        m_nThumbHeight = std::max(m_nThumbHeight, 20);
        ShowWindow(SW_SHOW);
    } else {
        m_nThumbHeight = 50;
        ShowWindow(SW_HIDE);
    }
    // With nothing to scroll there are no pixels per line: the thumb rests at the top.
    m_dPixelsPerLine = limit > 0 ? static_cast<double>(h - m_nThumbHeight - 32) / limit : 0;
    // For example, with a 200-pixel track, a 50-pixel thumb and a limit of 30 lines there are 5
    // pixels per line, so position 6 puts the thumb top at 30 + 16 = 46.
    m_nThumbTop = static_cast<int>(m_dPixelsPerLine * pos) + kArrowHeight;
    LimitThumb(h);
    Invalidate(FALSE);
}

void CRyxFileListVerticleScrollbar::ScrollList(int pixels)
{
    if (m_pList)
        m_pList->Scroll(CSize(0, pixels));
}

void CRyxFileListVerticleScrollbar::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int h = client.Height();
    CSkinMemDC mem(&dc, client);
    // The memory context covers the whole client area, so every pixel is repainted: background,
    // arrows, track, and last the thumb over the track.
    mem.FillSolidRect(client, RGB(13, 14, 15));
    korvi::skin::BlitBitmap(mem, 1, 0, 17, kArrowHeight, m_bmpUp);
    // Bitmap 239 is one row of the track: every row between the arrows is a copy of it.
    if (h - 2 * kArrowHeight > 0)
        korvi::skin::StretchBitmap(mem, 0, kArrowHeight, 18, h - 2 * kArrowHeight, m_bmpTrack, 0, 0, 18, 1);
    korvi::skin::BlitBitmap(mem, 1, h - kArrowHeight, 17, kArrowHeight, m_bmpDown);
    // The 16 by 26 thumb bitmap is stretched to the computed thumb height.
    korvi::skin::StretchBitmap(mem, 1, m_nThumbTop, 16, m_nThumbHeight, m_bmpThumb, 0, 0, 16, 26);
}

void CRyxFileListVerticleScrollbar::OnLButtonDown(UINT, CPoint point)
{
    SetCapture();
    CRect client;
    GetClientRect(&client);
    const int h = client.Height();
    // A press inside the thumb's 17-pixel column starts a drag. A press on an arrow starts a 250
    // ms delay before repeating. A press anywhere else only takes capture, and any paging waits
    // for the release.
    if (point.x >= 0 && point.x < 17 && point.y >= m_nThumbTop && point.y < m_nThumbTop + m_nThumbHeight) {
        m_bDragging = 1;
        m_ptDragStart = point;
    } else if (OnDownArrow(point, h)) {
        m_bDownPressed = 1;
        SetTimer(kDelayTimer, 250);
    } else if (OnUpArrow(point, h)) {
        m_bUpPressed = 1;
        SetTimer(kDelayTimer, 250);
    }
}

void CRyxFileListVerticleScrollbar::OnTimer(UINT_PTR id)
{
    if (id == kDelayTimer) {
        // The delay timer fires once. The 50 ms repeat timer replaces it only if an arrow is still
        // held.
        KillTimer(kDelayTimer);
        if (m_bUpPressed || m_bDownPressed)
            SetTimer(kRepeatTimer, 50);
        return;
    }
    if (id == kRepeatTimer && (m_bUpPressed || m_bDownPressed)) {
        // Each repeat scrolls kLineStep (21) pixels and then re-reads the list to move the thumb.
        ScrollList(m_bDownPressed ? kLineStep : -kLineStep);
        Refresh();
    }
}

void CRyxFileListVerticleScrollbar::OnMouseMove(UINT, CPoint point)
{
    if (!m_bDragging || !m_pList)
        return;
    CRect client;
    GetClientRect(&client);
    const int h = client.Height();
    const int limit = m_pList->GetScrollLimit(SB_VERT);
    // The drag centres the thumb on the pointer, turns its offset below the top arrow into a line
    // and scrolls by the difference from the current line. With 5 pixels per line, a thumb top of
    // 46 maps to line (46 - 16) / 5 = 6.
    m_nThumbTop = point.y - m_nThumbHeight / 2;
    m_dPixelsPerLine = limit > 0 ? static_cast<double>(h - m_nThumbHeight - 32) / limit : 0;
    if (m_dPixelsPerLine > 0) {
        const int line = static_cast<int>((m_nThumbTop - kArrowHeight) / m_dPixelsPerLine);
        ScrollList((line - m_pList->GetScrollPos(SB_VERT)) * 20);
    }
    LimitThumb(h);
    Invalidate(FALSE);
}

void CRyxFileListVerticleScrollbar::OnLButtonUp(UINT, CPoint point)
{
    // Refreshing first sets m_nThumbTop from the list's current position, and the paging decision
    // below compares against it.
    Refresh();
    // The delay timer goes too: a release before it fires must leave no timer behind.
    KillTimer(kRepeatTimer);
    KillTimer(kDelayTimer);
    ReleaseCapture();
    CRect client;
    GetClientRect(&client);
    const int h = client.Height();
    // A release over an arrow scrolls one more line, but only if that arrow was pressed. A release
    // elsewhere without a drag pages by the visible items times 21 pixels, toward the pointer's
    // side of the thumb.
    if (OnUpArrow(point, h) || OnDownArrow(point, h)) {
        if (m_bDownPressed)
            ScrollList(kLineStep);
        else if (m_bUpPressed)
            ScrollList(-kLineStep);
    } else if (!m_bDragging && m_pList) {
        const int page = m_pList->GetCountPerPage() * kLineStep;
        ScrollList(point.y > m_nThumbTop ? page : -page);
    }
    // All flags are cleared before the final Refresh, so the bar is redrawn in its idle state.
    m_bUpPressed = m_bDownPressed = m_bDragging = 0;
    Refresh();
}

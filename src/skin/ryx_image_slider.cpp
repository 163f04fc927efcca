/*
 * Paints a slider from five bitmaps and replaces its mouse and arrow-key handling, while the
 * control itself keeps the range, position, line size and page size. Draw computes the thumb's x
 * from the position, stretches the channel across the width and the filled channel up to the
 * thumb, then puts the thumb on top. OnPaint draws through CMyMemDC with white keyed out, and
 * Redraw draws at once through a client context. The mouse and key handlers set the position with
 * TBM_SETPOS, redraw, and post WM_HSCROLL to the parent with a TB_ code and the position.
 */
#include "skin/ryx_image_slider.h"

#include "platform/ui/cdc.h"
#include "skin/blit.h"
#include "skin/my_mem_dc.h"
#include "skin/usage_mark.h"

#include <algorithm>

CRyxImageSlider::CRyxImageSlider()
{
    paintsItself_ = true;
    korvi::skin::MarkLibraryUse("usingRyxSlider");
}

void CRyxImageSlider::PreSubclassWindow()
{
    CSliderCtrl::PreSubclassWindow();
    // The line size of 1 and page size of 10 set here are read back by OnKeyDown for the arrow and
    // page keys.
    SendMessage(TBM_SETLINESIZE, 0, 1);
    SendMessage(TBM_SETPAGESIZE, 0, 10);
}

void CRyxImageSlider::SetBitmaps(UINT channel, UINT filled, UINT thumb, UINT pressedThumb, UINT focusedThumb)
{
    m_bmpChannel.LoadBitmap(channel);
    m_bmpChannelActive.LoadBitmap(filled);
    m_bmpThumb.LoadBitmap(thumb);
    m_bmpThumbActive.LoadBitmap(pressedThumb);
    m_bmpThumbFocus.LoadBitmap(focusedThumb);
    // Draw relies on the thumb and channel sizes read here. The thumb's vertical place is fixed
    // once, centred in the client height.
    m_nThumbWidth = m_bmpThumb.GetSize().cx;
    m_nThumbHeight = m_bmpThumb.GetSize().cy;
    m_sizeChannel = m_bmpChannel.GetSize();
    m_sizeChannelActive = m_bmpChannelActive.GetSize();
    m_nMargin = 0;
    m_nThumbX = m_nMargin;
    CRect client;
    GetClientRect(&client);
    m_nThumbY = client.Height() / 2 - m_nThumbHeight / 2;
    Invalidate();
}

void CRyxImageSlider::Draw(CDC& dc, bool immediate)
{
    const int min = GetRangeMin();
    const int max = GetRangeMax();
    const int pos = GetPos();
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    // An empty range keeps the thumb at the start.
    m_nThumbX = m_nMargin;
    if (max != min)
        m_nThumbX +=
            static_cast<int>(static_cast<double>(w - 2 * m_nMargin - m_nThumbWidth) / (max - min) * (pos - min));

    const int channelTop = (h - m_sizeChannel.cy) / 2;
    korvi::skin::StretchBitmap(dc, 0, channelTop, w, h, m_bmpChannel, 0, 0, m_sizeChannel.cx, m_sizeChannel.cy);
    // The filled strip reaches 5 pixels past the thumb's left edge. The source width is capped at
    // the bitmap's width, so the bitmap is stretched only when the strip is wider than it.
    const int filledWidth = m_nThumbX + 5;
    const int filledTop = (h - m_sizeChannelActive.cy) / 2;
    // Redraw draws the band at the bitmap's own height, while OnPaint gives it the whole client
    // height.
    korvi::skin::StretchBitmap(dc, 0, filledTop, filledWidth, immediate ? m_sizeChannelActive.cy : h,
                               m_bmpChannelActive, 0, 0, std::min(m_sizeChannelActive.cx, filledWidth),
                               m_sizeChannelActive.cy);

    CBitmap* thumb = &m_bmpThumb;
    // The pressed thumb outranks the focused one; otherwise an enabled slider with focus shows the
    // focus thumb.
    if (m_bPressed)
        thumb = &m_bmpThumbActive;
    else if (IsWindowEnabled() && GetFocus() == this)
        thumb = &m_bmpThumbFocus;
    // Immediate drawing copies the thumb with its white corners. Painting keys out white so the
    // channel shows around the round thumb.
    if (immediate)
        korvi::skin::BlitBitmap(dc, m_nThumbX, m_nThumbY, m_nThumbWidth, m_nThumbHeight, *thumb);
    else
        korvi::skin::TransparentBitmap(dc, m_nThumbX, m_nThumbY, m_nThumbWidth, m_nThumbHeight, *thumb, 0, 0,
                                       m_nThumbWidth, m_nThumbHeight, RGB(255, 255, 255));
}

void CRyxImageSlider::OnPaint()
{
    CPaintDC dc(this);
    CMyMemDC mem(&dc);
    Draw(mem, false);
}

void CRyxImageSlider::Redraw()
{
    if (!IsWindow())
        return;
    CClientDC dc(this);
    CMyMemDC mem(&dc);
    Draw(mem, true);
}

bool CRyxImageSlider::SetPositionFromPoint(CPoint point)
{
    const int min = GetRangeMin();
    const int max = GetRangeMax();
    CRect client;
    GetClientRect(&client);
    // The pointer is taken as the thumb's centre, and the proportion maps 0..span to min..max+1.
    // For example, span 185, range 0..100 and x = 74 give 0 + 101 / 185 * 74 = 40.
    const int x = point.x - m_nThumbWidth / 2 - m_nMargin;
    m_nThumbX = x;
    const int span = client.Width() - 2 * m_nMargin - m_nThumbWidth - client.left;
    if (span <= 0)
        return false;
    int pos = min + static_cast<int>(static_cast<double>(max + 1 - min) / span * x);
    pos = std::clamp(pos, min, max + 1);
    // The control keeps its position within min..max: a point past the end is no change.
    const int before = GetPos();
    // An unchanged position sends nothing. The result reports whether the control really moved, so
    // callers notify only for real moves.
    if (pos == before)
        return false;
    SendMessage(TBM_SETPOS, TRUE, pos);
    return GetPos() != before;
}

void CRyxImageSlider::Notify(UINT code)
{
    // The position travels in the high word of wParam and the slider's window in lParam. Because
    // the message is posted, the parent handles it after this handler returns.
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_HSCROLL, MAKELONG(static_cast<WORD>(code), static_cast<WORD>(GetPos())),
                            reinterpret_cast<LPARAM>(this));
}

void CRyxImageSlider::OnLButtonDown(UINT flags, CPoint point)
{
    if (m_bPressed) {
        CSliderCtrl::OnLButtonDown(flags, point);
        return;
    }
    m_bPressed = 1;
    m_bMoved = 0;
    // Capture keeps move and release messages coming while the button is held outside the control.
    SetCapture();
    SetFocus();
    // m_bMoved records whether any TB_THUMBTRACK went out during the press, so the release sends
    // TB_THUMBPOSITION only after a real move.
    if (SetPositionFromPoint(point)) {
        m_bMoved = 1;
        Notify(TB_THUMBTRACK);
    }
    Redraw();
}

void CRyxImageSlider::OnMouseMove(UINT, CPoint point)
{
    if (!m_bPressed)
        return;
    if (SetPositionFromPoint(point)) {
        m_bMoved = 1;
        Notify(TB_THUMBTRACK);
        Redraw();
    }
}

void CRyxImageSlider::OnLButtonUp(UINT, CPoint point)
{
    if (!m_bPressed)
        return;
    m_bPressed = 0;
    ReleaseCapture();
    // A last move at the release point is notified before TB_THUMBPOSITION.
    if (SetPositionFromPoint(point)) {
        Notify(TB_THUMBTRACK);
        m_bMoved = 1;
    }
    if (m_bMoved) {
        Notify(TB_THUMBPOSITION);
        m_bMoved = 0;
    }
    Redraw();
}

void CRyxImageSlider::OnKillFocus(CWnd* newFocus)
{
    // Losing focus drops the pressed state, so the pressed thumb is not drawn afterwards.
    m_bPressed = 0;
    CSliderCtrl::OnKillFocus(newFocus);
}

BOOL CRyxImageSlider::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    // Returning FALSE leaves the wheel unhandled while m_bWheelEnabled is off.
    if (!m_bWheelEnabled)
        return FALSE;
    CSliderCtrl::OnMouseWheel(flags, delta, point);
    Invalidate(FALSE);
    return TRUE;
}

void CRyxImageSlider::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    const int min = GetRangeMin();
    const int max = GetRangeMax();
    const int line = GetLineSize();
    const int page = GetPageSize();
    const int pos = GetPos();
    int target = pos;
    UINT code = 0;
    // Each handled key maps to a target and a TB_ code. For example, position 40 with page 10 and
    // Page Up gives 30 and TB_PAGEUP, and Left never goes below min.
    switch (key) {
    case VK_PRIOR:
        target = std::max(pos - page, min);
        code = TB_PAGEUP;
        break;
    case VK_NEXT:
        target = std::min(pos + page, max + 1);
        code = TB_PAGEDOWN;
        break;
    case VK_END:
        target = max + 1;
        code = TB_BOTTOM;
        break;
    case VK_HOME:
        target = min;
        code = TB_TOP;
        break;
    case VK_LEFT:
        target = std::max(pos - line, min);
        code = TB_LINEUP;
        break;
    case VK_RIGHT:
        target = std::min(pos + line, max + 1);
        code = TB_LINEDOWN;
        break;
    default: CSliderCtrl::OnKeyDown(key, repeat, flags); return;
    }
    SendMessage(TBM_SETPOS, TRUE, target);
    Redraw();
    Notify(code);
}

void CRyxImageSlider::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    // Releasing any handled navigation key ends the scroll with TB_ENDSCROLL; other keys go to the
    // base handler.
    switch (key) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_RIGHT: Notify(TB_ENDSCROLL); return;
    default: CSliderCtrl::OnKeyUp(key, repeat, flags);
    }
}

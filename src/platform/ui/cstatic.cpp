/*
 * Paints a label from its style's type bits: a black rectangle, a bitmap at the top left, or
 * wrapped text aligned left, centred or right. The background is the brush the colour request
 * returns, or the button-face colour if no brush comes back. Clicks become STN_CLICKED
 * notifications only with SS_NOTIFY.
 */
#include "platform/ui/cstatic.h"

#include "platform/ui/cdc.h"
#include "platform/ui/system_metrics.h"

#include <QWidget>

// Default() runs DefWindowProc for Qt input too, so mouse clicks reach the handling below instead
// of the Qt widget.
CStatic::CStatic() { defaultInFramework_ = true; }

BOOL CStatic::Create(const QString& text, DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    return CreateEx(style | WS_CHILD, rect, parent, id, text);
}

void CStatic::SetBitmap(const CBitmap* bitmap)
{
    bitmap_ = bitmap;
    // The pointer is kept and not copied, so the bitmap must outlive its use here.
    Invalidate();
}

LRESULT CStatic::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (style_ & SS_NOTIFY)
            NotifyParent(STN_CLICKED);
        // Clicks are consumed whether or not SS_NOTIFY is set.
        return 0;
    case WM_SETTEXT: {
        const LRESULT r = CWnd::DefWindowProc(message, wParam, lParam);
        // The base stores the text; repainting afterwards shows it.
        Invalidate();
        return r;
    }
    default: return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

void CStatic::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const DWORD type = style_ & SS_TYPEMASK;
    // A black rectangle ignores the colour request and draws no text.
    if (type == SS_BLACKRECT) {
        dc.FillSolidRect(client, RGB(0, 0, 0));
        return;
    }
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc.SetBkColor(GetSysColor(COLOR_BTNFACE));
    CBrush* brush = QueryCtlColor(&dc, WM_CTLCOLORSTATIC);
    if (!brush) {
        // Made once, on the first paint that gets no brush, and kept for the program's life.
        static CBrush face(GetSysColor(COLOR_BTNFACE));
        brush = &face;
    }
    dc.FillRect(client, brush);
    if (type == SS_BITMAP) {
        if (bitmap_)
            dc.DrawBitmap(0, 0, *bitmap_);
        return;
    }
    UINT format = DT_WORDBREAK | DT_NOPREFIX;
    if (type == SS_CENTER)
        format |= DT_CENTER;
    else if (type == SS_RIGHT)
        format |= DT_RIGHT;
    if (style_ & SS_CENTERIMAGE)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    dc.DrawText(GetWindowText(), &client, format);
}

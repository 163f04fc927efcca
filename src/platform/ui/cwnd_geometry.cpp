// CWnd's geometry, style bits, visibility and enabled state, text, font, icon and region.
#include "platform/ui/cwnd.h"

#include "platform/ui/gdi_objects.h"

#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

// Takes the stored style_ and replaces the visible, disabled, minimized and maximized bits with
// the widget's live state, so setting those bits through ModifyStyle does not show here. Without a
// widget, those bits are cleared.
DWORD CWnd::GetStyle() const
{
    DWORD style = style_ & ~(WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE);
    if (widget_) {
        if (widget_->isVisible())
            style |= WS_VISIBLE;
        if (!widget_->isEnabled())
            style |= WS_DISABLED;
        if (widget_->isMinimized())
            style |= WS_MINIMIZE;
        if (widget_->isMaximized())
            style |= WS_MAXIMIZE;
    }
    return style;
}

// Changes only the stored bits, never the widget. Bits are removed before they are added, so a bit
// in both masks ends up set. Returns whether anything changed.
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT)
{
    const DWORD before = style_;
    style_ = (style_ & ~remove) | add;
    return before != style_;
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    if (!widget_)
        return;
    widget_->setGeometry(x, y, width, height);
    if (repaint)
        widget_->update();
}

void CWnd::MoveWindow(const CRect& rect, BOOL repaint)
{
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), repaint);
}

// HWND_TOP is the only insertAfter value that acts. Show runs before hide, so passing both flags
// leaves the window hidden.
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if (!widget_)
        return FALSE;
    if (!(flags & SWP_NOMOVE))
        widget_->move(x, y);
    if (!(flags & SWP_NOSIZE))
        widget_->resize(cx, cy);
    if (!(flags & SWP_NOZORDER) && insertAfter == HWND_TOP)
        widget_->raise();
    if (flags & SWP_SHOWWINDOW)
        widget_->show();
    if (flags & SWP_HIDEWINDOW)
        widget_->hide();
    return TRUE;
}

void CWnd::GetClientRect(CRect* rect) const
{
    // The client origin is always 0,0; without a widget the rect is empty.
    if (rect)
        *rect = widget_ ? CRect(0, 0, widget_->width(), widget_->height()) : CRect();
}

void CWnd::GetWindowRect(CRect* rect) const
{
    if (!rect)
        return;
    if (!widget_) {
        *rect = CRect();
        return;
    }
    // A top-level window uses pos(); a child widget maps its origin to global coordinates.
    const QPoint topLeft = widget_->isWindow() ? widget_->pos() : widget_->mapToGlobal(QPoint(0, 0));
    *rect = CRect(CPoint(topLeft), CSize(widget_->width(), widget_->height()));
}

void CWnd::GetRectInParent(CRect* rect) const
{
    GetWindowRect(rect);
    // Without a parent, the rect stays in screen coordinates.
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(rect);
}

void CWnd::ClientToScreen(CPoint* point) const
{
    if (point && widget_)
        *point = CPoint(widget_->mapToGlobal(point->ToQt()));
}

void CWnd::ClientToScreen(CRect* rect) const
{
    if (!rect || !widget_)
        return;
    CPoint tl = rect->TopLeft();
    ClientToScreen(&tl);
    // Moves the rect by how far its top-left corner moved, keeping width and height.
    rect->OffsetRect(tl.x - rect->left, tl.y - rect->top);
}

void CWnd::ScreenToClient(CPoint* point) const
{
    if (point && widget_)
        *point = CPoint(widget_->mapFromGlobal(point->ToQt()));
}

void CWnd::ScreenToClient(CRect* rect) const
{
    if (!rect || !widget_)
        return;
    CPoint tl = rect->TopLeft();
    ScreenToClient(&tl);
    rect->OffsetRect(tl.x - rect->left, tl.y - rect->top);
}

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    if (!widget_)
        return;
    QRect area;
    // Centres on the alternate owner if one is given, then on the parent of a top-level window,
    // and otherwise on the screen's available area.
    CWnd* owner = alternateOwner ? alternateOwner : (widget_->isWindow() ? GetParent() : nullptr);
    if (owner && owner->widget_) {
        CRect r;
        owner->GetWindowRect(&r);
        area = r.ToQt();
    } else if (QScreen* screen = widget_->screen()) {
        area = screen->availableGeometry();
    }
    if (!area.isValid())
        return;
    // Example: an area centred at (960,540) with a 400x300 widget gives a top-left corner of
    // (760,390).
    const QPoint topLeft(area.center().x() - widget_->width() / 2, area.center().y() - widget_->height() / 2);
    // A child widget converts the point through parentWidget, which must exist.
    widget_->move(widget_->isWindow() ? topLeft : widget_->parentWidget()->mapFromGlobal(topLeft));
}

BOOL CWnd::ShowWindow(int command)
{
    if (!widget_)
        return FALSE;
    const BOOL wasVisible = widget_->isVisible();
    switch (command) {
    case SW_HIDE: widget_->hide(); break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED: widget_->showMinimized(); break;
    case SW_MAXIMIZE: widget_->showMaximized(); break;
    case SW_RESTORE: widget_->showNormal(); break;
    default: widget_->show(); break;
    }
    // Returns the visibility before the call. Unlisted commands fall to show().
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const { return widget_ && widget_->isVisible(); }

BOOL CWnd::EnableWindow(BOOL enable)
{
    if (!widget_)
        return FALSE;
    const BOOL wasDisabled = !widget_->isEnabled();
    widget_->setEnabled(enable != FALSE);
    widget_->update();
    // The two values are equal only when the state actually changes, so WM_ENABLE goes out once
    // per real change.
    if (wasDisabled == (enable != FALSE))
        SendMessage(WM_ENABLE, enable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const { return widget_ && widget_->isEnabled(); }

BOOL CWnd::IsIconic() const { return widget_ && widget_->isMinimized(); }

BOOL CWnd::IsZoomed() const { return widget_ && widget_->isMaximized(); }

void CWnd::SetWindowText(const QString& text)
{
    QString copy = text;
    // Going through WM_SETTEXT lets a mapped handler intercept the text. The local copy lives
    // through the synchronous call.
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(&copy));
}

// Returns the stored text, not the widget's title.
QString CWnd::GetWindowText() const { return text_; }

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    // The pointer is stored even when null; a null font leaves the widget's font as it was.
    font_ = font;
    if (widget_ && font) {
        widget_->setFont(font->Font());
        if (redraw)
            widget_->update();
    }
}

void CWnd::SetIcon(const CBitmap& icon, BOOL)
{
    if (widget_ && !icon.Image().isNull())
        widget_->setWindowIcon(QIcon(QPixmap::fromImage(icon.Image())));
}

BOOL CWnd::SetForegroundWindow()
{
    if (!widget_)
        return FALSE;
    widget_->raise();
    widget_->activateWindow();
    return TRUE;
}

void CWnd::BringWindowToTop()
{
    if (widget_)
        widget_->raise();
}

int CWnd::SetWindowRgn(CRgn* region, BOOL redraw)
{
    if (!widget_)
        return 0;
    // A null or empty region clears the mask. The function returns 1 whenever a widget exists.
    region_ = region ? region->Region() : QRegion();
    if (region_.isEmpty())
        widget_->clearMask();
    else
        widget_->setMask(region_);
    if (redraw)
        widget_->update();
    return 1;
}

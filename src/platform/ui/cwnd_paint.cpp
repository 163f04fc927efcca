// CWnd's painting: invalidation, the Qt paint event turned into WM_ERASEBKGND and WM_PAINT, the
// retained surface shown over them, and the contexts bound to a window (CPaintDC, CClientDC).
// Those contexts are built here, from the window's widget, font, paint box and surface, so that
// cdc.cpp draws without knowing any window.
#include "platform/ui/cwnd.h"

#include "platform/ui/cdc.h"

#include <QWidget>

void CWnd::Invalidate(BOOL)
{
    if (!widget_)
        return;
    invalidRegion_ = QRegion(widget_->rect());
    surface_.ForgetAll();
    widget_->update();
}

void CWnd::InvalidateRect(const CRect* rect, BOOL erase)
{
    if (!rect) {
        Invalidate(erase);
        return;
    }
    if (!widget_)
        return;
    invalidRegion_ += rect->ToQt();
    surface_.Forget(rect->ToQt());
    widget_->update(rect->ToQt());
}

void CWnd::UpdateWindow()
{
    if (widget_ && widget_->isVisible())
        widget_->repaint(invalidRegion_.isEmpty() ? QRegion() : invalidRegion_);
}

void CWnd::HandlePaintFromQt(const QRegion& region)
{
    // Pixels a client-area context drew stay on the window until the program invalidates them, as
    // on screen; a paint that only shows such pixels needs no handler.
    const bool surfaceOnly = invalidRegion_.isEmpty() && surface_.Covers(region);
    if (!surfaceOnly) {
        paintBox_ = region.boundingRect();
        {
            CPaintDC eraseDc(this);  // clipped to paintBox_
            DispatchFromQt(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&eraseDc), 0);
        }
        DispatchFromQt(WM_PAINT, 0, 0);
        invalidRegion_ -= region;
    }
    surface_.PaintOnto(widget_, region);
}

void CWnd::OnPaint()
{
    // A window without its own painting shows its background only.
    CPaintDC dc(this);
}

BOOL CWnd::OnEraseBkgnd(CDC* dc)
{
    if (widget_ && dc) {
        CRect r;
        GetClientRect(&r);
        dc->FillSolidRect(r, korvi::ui::ColorRefFromQt(widget_->palette().color(QPalette::Window)));
    }
    return TRUE;
}

// --- the contexts bound to a window

CPaintDC::CPaintDC(CWnd* wnd)
{
    QWidget* widget = wnd ? wnd->Widget() : nullptr;
    if (widget && widget->testAttribute(Qt::WA_WState_InPaintEvent)) {
        Begin(widget, wnd->paintBox_.isEmpty() ? widget->rect() : wnd->paintBox_);
        if (CFont* font = wnd->GetFont())
            SelectObject(font);
        else if (Painter())
            Painter()->setFont(widget->font());
    }
}

CPaintDC::~CPaintDC() = default;

CClientDC::CClientDC(CWnd* wnd) : wnd_(wnd)
{
    if (wnd_ && wnd_->Widget()) {
        QImage& surface = wnd_->surface_.Image(wnd_->Widget()->size());
        Begin(&surface, surface.rect());
        if (CFont* font = wnd->GetFont())
            SelectObject(font);
        else if (Painter())
            Painter()->setFont(wnd_->Widget()->font());
    }
}

CClientDC::~CClientDC()
{
    End();
    if (wnd_ && wnd_->Widget() && !drawn_.isEmpty()) {
        wnd_->surface_.Drawn(drawn_);
        wnd_->Widget()->update(drawn_);
    }
}

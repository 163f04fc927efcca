#include "platform/ui/cwnd.h"

#include "platform/ui/cdc.h"
#include "platform/ui/cwinappex.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/wnd_event_bridge.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <vector>

CWnd* CWnd::capture_ = nullptr;

namespace {

const char* const kWndProperty = "korvi_cwnd";

// The key event the framework already handled, so that Qt's propagation of an ignored key event
// to the parent widget does not run it through the parent's handlers a second time. The event is
// stamped too, because a later event may be built at the same address.
const QKeyEvent* handledKeyEvent = nullptr;
quint64 handledKeyStamp = 0;

}  // namespace

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    for (auto& [id, timer] : timers_)
        delete timer;
    timers_.clear();
    if (capture_ == this)
        capture_ = nullptr;
    QWidget* widget = widget_;
    const bool owned = ownsWidget_;
    DetachWidget();
    if (widget && owned) {
        widget->hide();
        widget->deleteLater();
    }
}

CWnd* CWnd::FromWidget(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    return static_cast<CWnd*>(widget->property(kWndProperty).value<void*>());
}

QWidget* CWnd::MakeWidget(QWidget* parent, DWORD)
{
    return new QWidget(parent);
}

void CWnd::AttachWidget(QWidget* widget, bool owned)
{
    DetachWidget();
    widget_ = widget;
    ownsWidget_ = owned;
    bridge_ = std::make_unique<korvi::ui::WndEventBridge>(this);
    widget->installEventFilter(bridge_.get());
    widget->setProperty(kWndProperty, QVariant::fromValue(static_cast<void*>(this)));
    widget->setObjectName(QString::number(id_));
    widget->setMouseTracking(true);
}

void CWnd::DetachWidget()
{
    if (widget_) {
        if (bridge_)
            widget_->removeEventFilter(bridge_.get());
        if (FromWidget(widget_) == this)
            widget_->setProperty(kWndProperty, QVariant());
    }
    bridge_.reset();
    widget_ = nullptr;
    ownsWidget_ = false;
}

BOOL CWnd::CreateEx(DWORD style, const CRect& rect, CWnd* parent, UINT id, const QString& text)
{
    if (widget_)
        return FALSE;
    QWidget* parentWidget = parent ? parent->Widget() : nullptr;
    style_ = style;
    id_ = id;
    QWidget* widget = MakeWidget(parentWidget, style);
    if (!widget)
        return FALSE;
    if (!(style & WS_CHILD)) {
        Qt::WindowFlags flags = parentWidget ? Qt::Tool : Qt::Window;
        if (!(style & WS_CAPTION))
            flags |= Qt::FramelessWindowHint;
        widget->setWindowFlags(flags);
    }
    AttachWidget(widget, true);
    widget->setGeometry(rect.ToQt());
    if (style & WS_DISABLED)
        widget->setEnabled(false);
    if (!text.isEmpty())
        SetWindowText(text);
    PreSubclassWindow();
    // Qt shows every child of a window that is shown unless it was hidden itself.
    if (style & WS_VISIBLE)
        widget->show();
    else
        widget->hide();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    CWnd* existing = parent ? parent->GetDlgItem(id) : nullptr;
    if (!existing || existing == this || !existing->widget_)
        return FALSE;
    QWidget* widget = existing->widget_;
    const bool owned = existing->ownsWidget_;
    id_ = id;
    style_ = existing->style_;
    text_ = existing->text_;
    font_ = existing->font_;
    existing->ownsWidget_ = false;
    existing->DetachWidget();
    AttachWidget(widget, owned);
    PreSubclassWindow();
    return TRUE;
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* control, BOOL previous) const
{
    if (!widget_ || !control)
        return nullptr;
    std::vector<CWnd*> children;
    for (QObject* child : widget_->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (CWnd* wnd = FromWidget(w); wnd && !w->isWindow())
            children.push_back(wnd);
    }
    const auto at = std::find(children.begin(), children.end(), control);
    if (at == children.end())
        return nullptr;
    // The group runs from the nearest WS_GROUP control at or before `control` to the next one.
    auto first = at;
    while (first != children.begin() && !((*first)->style_ & WS_GROUP))
        --first;
    auto last = at + 1;
    while (last != children.end() && !((*last)->style_ & WS_GROUP))
        ++last;
    const auto size = last - first;
    const auto start = at - first;
    for (std::ptrdiff_t step = 1; step < size; ++step) {
        const std::ptrdiff_t offset = previous ? (start - step + size) % size : (start + step) % size;
        CWnd* candidate = *(first + offset);
        QWidget* w = candidate->widget_;
        if (w && !w->isHidden() && w->isEnabled())
            return candidate;
    }
    return control;
}

BOOL CWnd::DestroyWindow()
{
    if (!widget_)
        return FALSE;
    WindowProc(WM_DESTROY, 0, 0);
    for (auto& [id, timer] : timers_)
        delete timer;
    timers_.clear();
    if (capture_ == this)
        ReleaseCapture();
    QWidget* widget = widget_;
    const bool owned = ownsWidget_;
    DetachWidget();
    widget->hide();
    if (owned)
        widget->deleteLater();  // never delete a widget from inside its own event
    return TRUE;
}

void CWnd::SetDlgCtrlID(UINT id)
{
    id_ = id;
    if (widget_)
        widget_->setObjectName(QString::number(id));
}

CWnd* CWnd::GetParent() const
{
    return widget_ ? FromWidget(widget_->parentWidget()) : nullptr;
}

CWnd* CWnd::GetDlgItem(UINT id) const
{
    if (!widget_)
        return nullptr;
    for (QObject* child : widget_->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        CWnd* wnd = FromWidget(w);
        if (wnd && wnd->id_ == id && !w->isWindow())
            return wnd;
    }
    return nullptr;
}

CWnd* CWnd::GetTopLevelParent() const
{
    const CWnd* wnd = this;
    while (wnd->widget_ && !wnd->widget_->isWindow() && wnd->GetParent())
        wnd = wnd->GetParent();
    return const_cast<CWnd*>(wnd);
}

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
    const QPoint topLeft = widget_->isWindow() ? widget_->pos() : widget_->mapToGlobal(QPoint(0, 0));
    *rect = CRect(CPoint(topLeft), CSize(widget_->width(), widget_->height()));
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
    const QPoint topLeft(area.center().x() - widget_->width() / 2, area.center().y() - widget_->height() / 2);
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
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    return widget_ && widget_->isVisible();
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    if (!widget_)
        return FALSE;
    const BOOL wasDisabled = !widget_->isEnabled();
    widget_->setEnabled(enable != FALSE);
    widget_->update();
    if (wasDisabled == (enable != FALSE))
        SendMessage(WM_ENABLE, enable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    return widget_ && widget_->isEnabled();
}

BOOL CWnd::IsIconic() const
{
    return widget_ && widget_->isMinimized();
}

BOOL CWnd::IsZoomed() const
{
    return widget_ && widget_->isMaximized();
}

void CWnd::SetWindowText(const QString& text)
{
    QString copy = text;
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(&copy));
}

QString CWnd::GetWindowText() const
{
    return text_;
}

void CWnd::SetFont(CFont* font, BOOL redraw)
{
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
    region_ = region ? region->Region() : QRegion();
    if (region_.isEmpty())
        widget_->clearMask();
    else
        widget_->setMask(region_);
    if (redraw)
        widget_->update();
    return 1;
}

void CWnd::Invalidate(BOOL)
{
    if (!widget_)
        return;
    invalidRegion_ = QRegion(widget_->rect());
    surfaceRegion_ = QRegion();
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
    surfaceRegion_ -= rect->ToQt();
    widget_->update(rect->ToQt());
}

void CWnd::UpdateWindow()
{
    if (widget_ && widget_->isVisible())
        widget_->repaint(invalidRegion_.isEmpty() ? QRegion() : invalidRegion_);
}

CWnd* CWnd::SetCapture()
{
    CWnd* previous = capture_;
    capture_ = this;
    if (widget_ && widget_->isVisible() && QApplication::platformName() != QLatin1String("offscreen"))
        widget_->grabMouse();
    return previous;
}

BOOL CWnd::ReleaseCapture()
{
    if (capture_ && capture_->widget_)
        capture_->widget_->releaseMouse();
    capture_ = nullptr;
    return TRUE;
}

CWnd* CWnd::GetCapture()
{
    return capture_;
}

CWnd* CWnd::SetFocus()
{
    CWnd* previous = GetFocus();
    if (widget_)
        widget_->setFocus(Qt::OtherFocusReason);
    return previous;
}

CWnd* CWnd::GetFocus()
{
    return FromWidget(QApplication::focusWidget());
}

BOOL CWnd::TrackMouseEvent(TRACKMOUSEEVENT* request)
{
    if (!request || !request->hwndTrack || !request->hwndTrack->widget_)
        return FALSE;
    CWnd* wnd = request->hwndTrack;
    const bool cancel = request->dwFlags & TME_CANCEL;
    if (request->dwFlags & TME_LEAVE)
        wnd->trackLeave_ = !cancel;
    if (request->dwFlags & TME_HOVER) {
        wnd->trackHover_ = !cancel;
        if (!wnd->hoverTimer_) {
            wnd->hoverTimer_ = new QTimer(wnd->widget_);
            wnd->hoverTimer_->setSingleShot(true);
            QObject::connect(wnd->hoverTimer_, &QTimer::timeout, wnd->widget_, [wnd] {
                if (!wnd->trackHover_ || !wnd->widget_)
                    return;
                wnd->trackHover_ = false;
                const QPoint p = wnd->widget_->mapFromGlobal(QCursor::pos());
                wnd->WindowProc(WM_MOUSEHOVER, 0, MAKELPARAM(p.x(), p.y()));
            });
        }
        if (cancel)
            wnd->hoverTimer_->stop();
        else
            wnd->hoverTimer_->start(request->dwHoverTime == HOVER_DEFAULT ? 400 : static_cast<int>(request->dwHoverTime));
    }
    return TRUE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!widget_)
        return FALSE;
    QCoreApplication::postEvent(widget_, new korvi::ui::PostedMessageEvent(message, wParam, lParam));
    return TRUE;
}

LRESULT CWnd::SendDlgItemMessage(UINT id, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* item = GetDlgItem(id);
    return item ? item->SendMessage(message, wParam, lParam) : 0;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, void*)
{
    if (!widget_)
        return 0;
    QTimer*& timer = timers_[id];
    if (!timer) {
        timer = new QTimer();
        QObject::connect(timer, &QTimer::timeout, [this, id] { WindowProc(WM_TIMER, id, 0); });
    }
    timer->start(static_cast<int>(elapseMs));
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    auto it = timers_.find(id);
    if (it == timers_.end())
        return FALSE;
    delete it->second;
    timers_.erase(it);
    return TRUE;
}

int CWnd::MessageBox(const QString& text, const QString& caption, UINT type)
{
    return korvi::ui::Modal().MessageBox(this, text, caption, type);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::Default()
{
    if (!current_)
        return 0;
    if (current_->fromQt && current_->message != WM_CLOSE && !defaultInFramework_) {
        current_->defaultRequested = true;
        return 0;
    }
    return DefWindowProc(current_->message, current_->wParam, current_->lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT:
        text_ = *reinterpret_cast<const QString*>(lParam);
        if (widget_) {
            widget_->setWindowTitle(text_);
            widget_->update();
        }
        return TRUE;
    case WM_SETREDRAW:
        return 0;
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_NCHITTEST:
        return HTCLIENT;
    default:
        return 0;
    }
}

bool CWnd::DispatchFromQt(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    CurrentMessage current{true, false, message, wParam, lParam};
    CurrentMessage* outer = current_;
    current_ = &current;
    const LRESULT r = WindowProc(message, wParam, lParam);
    current_ = outer;
    if (result)
        *result = r;
    return !current.defaultRequested;
}

bool CWnd::HandleKeyFromQt(QKeyEvent* event)
{
    if (event == handledKeyEvent && event->timestamp() == handledKeyStamp)
        return false;  // propagated from a child that already ran it
    static quint64 serial = 0;
    handledKeyEvent = event;
    handledKeyStamp = 0xC0DE000000000000ull + ++serial;
    event->setTimestamp(handledKeyStamp);
    const UINT vk = korvi::ui::VirtualKeyFromQt(event->key());
    QPointer<QWidget> guard = widget_;
    if (vk) {
        // The message loop offers a key to the window and then to each of its parents first.
        MSG msg{this, WM_KEYDOWN, vk, 1};
        for (CWnd* wnd = this; wnd; wnd = wnd->GetParent()) {
            if (wnd->PreTranslateMessage(&msg))
                return true;
            if (wnd->widget_ && wnd->widget_->isWindow())
                break;
        }
        if (!guard)
            return true;
        if (DispatchFromQt(WM_KEYDOWN, vk, 1))
            return true;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).unicode() >= 0x20 && guard) {
        if (DispatchFromQt(WM_CHAR, text.at(0).unicode(), 1))
            return true;
    }
    if (guard && (vk == VK_RETURN || vk == VK_ESCAPE)) {
        // Dialog keys: Enter is OK and Escape is Cancel for the dialog that holds the focus window.
        CWnd* dialog = GetTopLevelParent();
        if (dialog && dialog->IsDialog()) {
            dialog->SendMessage(WM_COMMAND, vk == VK_RETURN ? IDOK : IDCANCEL, 0);
            return true;
        }
    }
    return false;
}

void CWnd::HandlePaintFromQt(const QRegion& region)
{
    // Pixels a client-area context drew stay on the window until the program invalidates them, as
    // on screen; a paint that only shows such pixels needs no handler.
    const bool surfaceOnly = surface_ && invalidRegion_.isEmpty() && (region - surfaceRegion_).isEmpty();
    if (!surfaceOnly) {
        paintBox_ = region.boundingRect();
        {
            CPaintDC eraseDc(this);
            eraseDc.SetClipBox(paintBox_);
            DispatchFromQt(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&eraseDc), 0);
        }
        DispatchFromQt(WM_PAINT, 0, 0);
        invalidRegion_ -= region;
    }
    if (surface_ && !surfaceRegion_.isEmpty()) {
        QPainter painter(widget_);
        painter.setClipRegion(surfaceRegion_ & region);
        painter.drawImage(0, 0, *surface_);
    }
}

QImage& CWnd::ClientSurface()
{
    const QSize size = widget_ ? widget_->size() : QSize(1, 1);
    if (!surface_ || surface_->size() != size) {
        surface_ = std::make_unique<QImage>(size, QImage::Format_ARGB32_Premultiplied);
        surface_->fill(Qt::transparent);
        surfaceRegion_ = QRegion();
    }
    return *surface_;
}

void CWnd::SurfaceDrawn(const QRegion& region)
{
    surfaceRegion_ += region;
    if (widget_)
        widget_->update(region);
}

// --- named handlers: the framework's defaults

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

void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    Default();
    return FALSE;
}
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnDestroy() { Default(); }

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM)
{
    const UINT id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (code != BN_CLICKED)
        return FALSE;
    auto it = commandMap_.find(id);
    if (it == commandMap_.end())
        return FALSE;
    it->second();
    return TRUE;
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return FALSE;
    auto it = notifyMap_.find({header->idFrom, header->code});
    if (it == notifyMap_.end())
        return FALSE;
    it->second(header, result);
    return TRUE;
}

LRESULT CWnd::OnNcHitTest(CPoint)
{
    return Default();
}

CBrush* CWnd::OnCtlColor(CDC*, CWnd*, UINT)
{
    return nullptr;
}

CBrush* CWnd::CtlColor(CDC*, UINT)
{
    return nullptr;
}

namespace {

UINT CtlColorKind(UINT message)
{
    switch (message) {
    case WM_CTLCOLOREDIT: return CTLCOLOR_EDIT;
    case WM_CTLCOLORLISTBOX: return CTLCOLOR_LISTBOX;
    case WM_CTLCOLORBTN: return CTLCOLOR_BTN;
    case WM_CTLCOLORDLG: return CTLCOLOR_DLG;
    case WM_CTLCOLORSTATIC: return CTLCOLOR_STATIC;
    default: return 0;
    }
}

}  // namespace

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT* result)
{
    if (const UINT kind = CtlColorKind(message)) {
        if (CBrush* brush = CtlColor(reinterpret_cast<CDC*>(wParam), kind)) {
            *result = reinterpret_cast<LRESULT>(brush);
            return TRUE;
        }
    }
    return FALSE;
}

CBrush* CWnd::QueryCtlColor(CDC* dc, UINT message)
{
    if (CWnd* parent = GetParent())
        return reinterpret_cast<CBrush*>(parent->SendMessage(message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(this)));
    LRESULT reflected = 0;
    return OnChildNotify(message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(this), &reflected)
               ? reinterpret_cast<CBrush*>(reflected)
               : nullptr;
}

void CWnd::NotifyParent(WORD code)
{
    const WPARAM w = MAKELONG(static_cast<WORD>(id_), code);
    if (CWnd* parent = GetParent()) {
        parent->SendMessage(WM_COMMAND, w, reinterpret_cast<LPARAM>(this));
    } else {
        LRESULT ignored = 0;
        OnChildNotify(WM_COMMAND, w, reinterpret_cast<LPARAM>(this), &ignored);
    }
}

LRESULT CWnd::NotifyParent(NMHDR* header)
{
    header->hwndFrom = this;
    header->idFrom = id_;
    if (CWnd* parent = GetParent())
        return parent->SendMessage(WM_NOTIFY, id_, reinterpret_cast<LPARAM>(header));
    LRESULT result = 0;
    OnChildNotify(WM_NOTIFY, id_, reinterpret_cast<LPARAM>(header), &result);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    const UINT flags = static_cast<UINT>(wParam);
    CurrentMessage sent{false, false, message, wParam, lParam};
    CurrentMessage* outer = current_;
    // A sent message's Default() runs DefWindowProc for it; Qt input keeps its own record.
    if (!current_ || current_->message != message || current_->wParam != wParam || current_->lParam != lParam)
        current_ = &sent;
    struct Restore {
        CWnd* wnd;
        CurrentMessage* outer;
        ~Restore() { wnd->current_ = outer; }
    } restore{this, outer};
    // A sent message's Default() is answered through DefWindowProc within the handler; the
    // result of WindowProc is then the handler's, so report the message as handled.
    *result = 0;

    if (auto it = messageMap_.find(message); it != messageMap_.end()) {
        *result = it->second(wParam, lParam);
        return TRUE;
    }
    switch (message) {
    case WM_PAINT: OnPaint(); return TRUE;
    case WM_ERASEBKGND: *result = OnEraseBkgnd(reinterpret_cast<CDC*>(wParam)); return TRUE;
    case WM_TIMER: OnTimer(wParam); return TRUE;
    case WM_LBUTTONDOWN: OnLButtonDown(flags, point); return TRUE;
    case WM_LBUTTONUP: OnLButtonUp(flags, point); return TRUE;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(flags, point); return TRUE;
    case WM_RBUTTONDOWN: OnRButtonDown(flags, point); return TRUE;
    case WM_RBUTTONUP: OnRButtonUp(flags, point); return TRUE;
    case WM_MOUSEMOVE: OnMouseMove(flags, point); return TRUE;
    case WM_MOUSEWHEEL:
        *result = OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), point);
        return TRUE;
    case WM_MOUSEHOVER: OnMouseHover(flags, point); return TRUE;
    case WM_MOUSELEAVE: OnMouseLeave(); return TRUE;
    case WM_KEYDOWN: OnKeyDown(flags, LOWORD(lParam), HIWORD(lParam)); return TRUE;
    case WM_KEYUP: OnKeyUp(flags, LOWORD(lParam), HIWORD(lParam)); return TRUE;
    case WM_CHAR: OnChar(flags, LOWORD(lParam), HIWORD(lParam)); return TRUE;
    case WM_SETFOCUS: OnSetFocus(reinterpret_cast<CWnd*>(wParam)); return TRUE;
    case WM_KILLFOCUS: OnKillFocus(reinterpret_cast<CWnd*>(wParam)); return TRUE;
    case WM_SIZE: OnSize(flags, point.x, point.y); return TRUE;
    case WM_MOVE: OnMove(point.x, point.y); return TRUE;
    case WM_SHOWWINDOW: OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); return TRUE;
    case WM_HSCROLL: OnHScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<CWnd*>(lParam)); return TRUE;
    case WM_VSCROLL: OnVScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<CWnd*>(lParam)); return TRUE;
    case WM_CLOSE: OnClose(); return TRUE;
    case WM_DESTROY: OnDestroy(); return TRUE;
    case WM_NCHITTEST: *result = OnNcHitTest(point); return TRUE;
    case WM_COMMAND:
        if (auto* child = reinterpret_cast<CWnd*>(lParam); child && child != this && child->OnChildNotify(message, wParam, lParam, result))
            return TRUE;
        if (OnCommand(wParam, lParam)) {
            *result = TRUE;
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY:
        if (auto* header = reinterpret_cast<NMHDR*>(lParam); header && header->hwndFrom && header->hwndFrom != this &&
                                                             header->hwndFrom->OnChildNotify(message, wParam, lParam, result))
            return TRUE;
        return OnNotify(wParam, lParam, result);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: {
        auto* child = reinterpret_cast<CWnd*>(lParam);
        if (child && child != this && child->OnChildNotify(message, wParam, lParam, result))
            return TRUE;
        *result = reinterpret_cast<LRESULT>(OnCtlColor(reinterpret_cast<CDC*>(wParam), child, CtlColorKind(message)));
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// CWnd's input: the bridge that turns a widget's Qt events into messages, keys and the dialog
// keys, mouse capture, focus and mouse tracking, and the cursor and key state the program asks for.
#include "platform/ui/cwnd.h"

#include "platform/ui/wnd_event_bridge.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

namespace korvi::ui {

QEvent::Type PostedMessageEvent::EventType()
{
    // The type is registered on the first call and reused, so every PostedMessageEvent carries the
    // same type.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// Returns 0 for keys it does not know, and callers then send no WM_KEYDOWN or WM_KEYUP.
UINT VirtualKeyFromQt(int key)
{
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Delete: return VK_DELETE;
    default: break;
    }
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return static_cast<UINT>(key);  // the system's codes for digits and letters are the same
    return 0;
}

namespace {

// These are shared by all windows, written by the event filter, and read by GetCursorPos and
// GetKeyState; they reflect the last event seen, not the device's live state.
QPoint lastCursor;
bool cursorKnown = false;
Qt::KeyboardModifiers lastModifiers;

// Only the left and right buttons and Shift and Control are reported; other buttons and modifiers
// are dropped.
WPARAM MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    WPARAM flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

}  // namespace

// Returning true consumes the Qt event. Mouse, wheel and key events are consumed only when
// dispatch reports them handled; focus, size, move, show and leave events always go on to Qt.
bool WndEventBridge::eventFilter(QObject* watched, QEvent* event)
{
    CWnd* wnd = owner_;
    QWidget* viewport = nullptr;
    if (watched != wnd->Widget()) {
        // The viewport of a scroll area speaks for it with the mouse, and only with the mouse.
        auto* area = qobject_cast<QAbstractScrollArea*>(wnd->Widget());
        if (!area || watched != area->viewport() || !dynamic_cast<QMouseEvent*>(event))
            return false;
        viewport = area->viewport();
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        // Viewport positions are mapped into the scroll area's coordinates, so handlers see one
        // coordinate space.
        const QPoint p = viewport ? viewport->mapTo(wnd->Widget(), e->position().toPoint()) : e->position().toPoint();
        lastCursor = e->globalPosition().toPoint();
        cursorKnown = true;
        lastModifiers = e->modifiers();
        const LPARAM l = MAKELPARAM(p.x(), p.y());
        UINT message = WM_MOUSEMOVE;
        const bool right = e->button() == Qt::RightButton;
        if (event->type() == QEvent::MouseButtonPress)
            message = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
        else if (event->type() == QEvent::MouseButtonRelease)
            message = right ? WM_RBUTTONUP : WM_LBUTTONUP;
        else if (event->type() == QEvent::MouseButtonDblClick)
            message = right ? WM_RBUTTONDOWN : WM_LBUTTONDBLCLK;
        // Presses of other buttons go on to Qt without a message; moves always dispatch.
        if (message != WM_MOUSEMOVE && e->button() != Qt::LeftButton && e->button() != Qt::RightButton)
            return false;
        return wnd->DispatchFromQt(message, MouseFlags(e->buttons(), e->modifiers()), l);
    }
    case QEvent::Wheel: {
        auto* e = static_cast<QWheelEvent*>(event);
        const QPoint global = e->globalPosition().toPoint();
        const auto delta = static_cast<short>(e->angleDelta().y());
        const WPARAM w =
            MAKELONG(static_cast<WORD>(MouseFlags(e->buttons(), e->modifiers())), static_cast<WORD>(delta));
        // Unlike the button messages, lParam here holds global coordinates.
        return wnd->DispatchFromQt(WM_MOUSEWHEEL, w, MAKELPARAM(global.x(), global.y()));
    }
    case QEvent::Leave:
        // Sends WM_MOUSELEAVE only after TrackMouseEvent asked for leave or hover tracking, and
        // ends both requests, so each request yields one leave.
        if (wnd->trackLeave_ || wnd->trackHover_) {
            wnd->trackLeave_ = false;
            wnd->trackHover_ = false;
            wnd->DispatchFromQt(WM_MOUSELEAVE, 0, 0);
        }
        return false;
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        // Declining ShortcutOverride lets Qt's shortcuts act; the key itself is handled on
        // KeyPress.
        if (event->type() == QEvent::ShortcutOverride)
            return false;
        lastModifiers = static_cast<QKeyEvent*>(event)->modifiers();
        // Shift+Tab reaches Qt as Backtab, so Shift is added and GetKeyState(VK_SHIFT) reports it
        // pressed.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backtab)
            lastModifiers |= Qt::ShiftModifier;
        return wnd->HandleKeyFromQt(static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease: {
        auto* e = static_cast<QKeyEvent*>(event);
        lastModifiers = e->modifiers();
        const UINT vk = VirtualKeyFromQt(e->key());
        return vk && wnd->DispatchFromQt(WM_KEYUP, vk, 1);
    }
    case QEvent::FocusIn: wnd->DispatchFromQt(WM_SETFOCUS, 0, 0); return false;
    case QEvent::FocusOut: wnd->DispatchFromQt(WM_KILLFOCUS, 0, 0); return false;
    case QEvent::Resize: {
        auto* e = static_cast<QResizeEvent*>(event);
        wnd->DispatchFromQt(WM_SIZE, 0, MAKELPARAM(e->size().width(), e->size().height()));
        return false;
    }
    case QEvent::Move: {
        const QPoint p = wnd->Widget()->pos();
        wnd->DispatchFromQt(WM_MOVE, 0, MAKELPARAM(p.x(), p.y()));
        return false;
    }
    case QEvent::Show:
    case QEvent::Hide:
        // Only show and hide events caused by the program produce WM_SHOWWINDOW.
        if (!event->spontaneous())
            wnd->DispatchFromQt(WM_SHOWWINDOW, event->type() == QEvent::Show ? TRUE : FALSE, 0);
        return false;
    case QEvent::Close:
        // The window closes only through the program's own handling of WM_CLOSE.
        wnd->DispatchFromQt(WM_CLOSE, 0, 0);
        // Ignoring the event and consuming it stops Qt from closing the window; DefWindowProc
        // handles WM_CLOSE by calling DestroyWindow.
        event->ignore();
        return true;
    case QEvent::Paint:
        if (!wnd->paintsItself_)
            return false;
        wnd->HandlePaintFromQt(static_cast<QPaintEvent*>(event)->region());
        return true;
    default:
        // Posted messages go straight to WindowProc, not through DispatchFromQt, so Default in
        // their handlers runs DefWindowProc.
        if (event->type() == PostedMessageEvent::EventType()) {
            auto* e = static_cast<PostedMessageEvent*>(event);
            wnd->WindowProc(e->message, e->wParam, e->lParam);
            return true;
        }
        return false;
    }
}

}  // namespace korvi::ui

BOOL GetCursorPos(CPoint* point)
{
    // Falls back to QCursor::pos() only until the first mouse event has been seen.
    if (!point)
        return FALSE;
    *point = CPoint(korvi::ui::cursorKnown ? korvi::ui::lastCursor : QCursor::pos());
    return TRUE;
}

// Knows only Shift and Control and gives 0 for any other key. 0x8000 sets the high bit, which
// marks the key as down.
short GetKeyState(int virtualKey)
{
    Qt::KeyboardModifier modifier = Qt::NoModifier;
    if (virtualKey == static_cast<int>(VK_SHIFT))
        modifier = Qt::ShiftModifier;
    else if (virtualKey == static_cast<int>(VK_CONTROL))
        modifier = Qt::ControlModifier;
    return (korvi::ui::lastModifiers & modifier) ? static_cast<short>(0x8000) : 0;
}

namespace {

// The key event the framework already handled, so that Qt's propagation of an ignored key event
// to the parent widget does not run it through the parent's handlers a second time. The event is
// stamped too, because a later event may be built at the same address.
const QKeyEvent* handledKeyEvent = nullptr;
quint64 handledKeyStamp = 0;

}  // namespace

CWnd* CWnd::SetCapture()
{
    // capture_ is recorded even when no grab happens, and the previous holder is returned.
    CWnd* previous = capture_;
    capture_ = this;
    if (widget_ && widget_->isVisible() && QApplication::platformName() != QLatin1String("offscreen"))
        widget_->grabMouse();
    return previous;
}

BOOL CWnd::ReleaseCapture()
{
    // Releases the grab of whichever window holds capture, not necessarily the caller.
    if (capture_ && capture_->widget_)
        capture_->widget_->releaseMouse();
    capture_ = nullptr;
    return TRUE;
}

CWnd* CWnd::GetCapture() { return capture_; }

CWnd* CWnd::SetFocus()
{
    CWnd* previous = GetFocus();
    if (widget_)
        widget_->setFocus(Qt::OtherFocusReason);
    return previous;
}

CWnd* CWnd::GetFocus() { return FromWidget(QApplication::focusWidget()); }

// TME_CANCEL combined with TME_LEAVE or TME_HOVER turns that tracking off. The hover timer is made
// once per window, parented to its widget and single-shot.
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
                // The hover point is the current cursor position in client coordinates.
                wnd->WindowProc(WM_MOUSEHOVER, 0, MAKELPARAM(p.x(), p.y()));
            });
        }
        if (cancel)
            wnd->hoverTimer_->stop();
        else
            wnd->hoverTimer_->start(request->dwHoverTime == HOVER_DEFAULT ? 400
                                                                          : static_cast<int>(request->dwHoverTime));
    }
    return TRUE;
}

// Runs the key in this order: PreTranslateMessage up the parent chain, then WM_KEYDOWN, then
// WM_CHAR for printable text, then the dialog keys. The first step that handles the key consumes
// it.
bool CWnd::HandleKeyFromQt(QKeyEvent* event)
{
    if (event == handledKeyEvent && event->timestamp() == handledKeyStamp)
        return false;  // propagated from a child that already ran it
    static quint64 serial = 0;
    handledKeyEvent = event;
    // The serial makes each handled event's stamp unique. It is written into the event, so the
    // same event arriving again through propagation matches the check above.
    handledKeyStamp = 0xC0DE000000000000ull + ++serial;
    event->setTimestamp(handledKeyStamp);
    const UINT vk = korvi::ui::VirtualKeyFromQt(event->key());
    // Tells when a handler destroyed the widget; the later steps stop once it is gone.
    QPointer<QWidget> guard = widget_;
    if (vk) {
        // The message loop offers a key to the window and then to each of its parents first.
        MSG msg{this, WM_KEYDOWN, vk, 1};
        for (CWnd* wnd = this; wnd; wnd = wnd->GetParent()) {
            if (wnd->PreTranslateMessage(&msg))
                return true;
            // The search stops at the top-level window, so windows above it never see the key.
            if (wnd->widget_ && wnd->widget_->isWindow())
                break;
        }
        if (!guard)
            return true;
        if (DispatchFromQt(WM_KEYDOWN, vk, 1))
            return true;
    }
    const QString text = event->text();
    // Characters below 0x20, such as those from Enter, Tab and Escape, produce no WM_CHAR.
    if (!text.isEmpty() && text.at(0).unicode() >= 0x20 && guard) {
        if (DispatchFromQt(WM_CHAR, text.at(0).unicode(), 1))
            return true;
    }
    if (guard && (vk == VK_RETURN || vk == VK_ESCAPE)) {
        // Dialog keys: Enter is OK and Escape is Cancel for the dialog that holds the focus window.
        CWnd* dialog = GetTopLevelParent();
        if (dialog && dialog->IsDialog()) {
            // lParam 0 names no control, so OnWndMsg offers no reflection and goes straight to the
            // command map.
            dialog->SendMessage(WM_COMMAND, vk == VK_RETURN ? IDOK : IDCANCEL, 0);
            return true;
        }
    }
    return false;
}

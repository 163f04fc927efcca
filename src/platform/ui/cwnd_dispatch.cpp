// CWnd's messages: sending and posting, timers, WindowProc and the framework's defaults, the
// message, command and notify maps, and the notifications and colour requests between a control
// and its parent.
#include "platform/ui/cwnd.h"

#include "platform/ui/wnd_event_bridge.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

// Runs synchronously by calling WindowProc directly, so the handler's result comes back at once;
// nothing is queued, and no widget is needed.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) { return WindowProc(message, wParam, lParam); }

// Returns FALSE without a widget, because the event needs a Qt receiver. Otherwise it queues the
// event and returns before any handler runs; the bridge's event filter later hands it to
// WindowProc.
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!widget_)
        return FALSE;
    QCoreApplication::postEvent(widget_, new korvi::ui::PostedMessageEvent(message, wParam, lParam));
    return TRUE;
}

// Returns 0 when no child has the id, so a missing control looks the same as a handler that
// answered 0.
LRESULT CWnd::SendDlgItemMessage(UINT id, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* item = GetDlgItem(id);
    return item ? item->SendMessage(message, wParam, lParam) : 0;
}

// Keeps one QTimer for each id in timers_. Calling again with an id already in use restarts that
// timer with the new interval instead of adding a second one. Each timeout sends WM_TIMER through
// WindowProc with the id as wParam. Returns 0 when there is no widget, otherwise the id.
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, void*)
{
    if (!widget_)
        return 0;
    // operator[] inserts a null entry for a new id, and the check below fills it in.
    QTimer*& timer = timers_[id];
    if (!timer) {
        timer = new QTimer();
        // The lambda captures this, so the timer must not outlive the window; KillTimer deletes
        // it.
        QObject::connect(timer, &QTimer::timeout, [this, id] { WindowProc(WM_TIMER, id, 0); });
    }
    timer->start(static_cast<int>(elapseMs));
    return id;
}

// Deleting the QTimer stops it and drops its connection. Returns FALSE for an id that was never
// set or was already killed.
BOOL CWnd::KillTimer(UINT_PTR id)
{
    auto it = timers_.find(id);
    if (it == timers_.end())
        return FALSE;
    delete it->second;
    timers_.erase(it);
    return TRUE;
}

// The base class filters nothing. HandleKeyFromQt offers each key here, on the window and then on
// its parents, before dispatching it.
BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// DefWindowProc runs only when OnWndMsg reports the message unhandled, for example an unmapped
// message or a WM_COMMAND that no map claims.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// During a message that came from Qt, this does not run DefWindowProc. It marks the record
// instead, so DispatchFromQt returns false and Qt's own handling of the event goes on. WM_CLOSE is
// exempt: the bridge always ignores Qt's close event, so the destroy in DefWindowProc must run
// here. defaultInFramework_ also forces the direct path.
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

// For WM_SETTEXT, lParam must point to a QString, as SetWindowText sends it.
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
    case WM_SETREDRAW: return 0;
    case WM_CLOSE: DestroyWindow(); return 0;
    case WM_NCHITTEST: return HTCLIENT;
    default: return 0;
    }
}

// Stacks a record marked as coming from Qt on current_ and restores the outer one afterwards, so
// nested dispatches stay separate. Returns true, meaning the Qt event is consumed, unless a
// handler called Default.
bool CWnd::DispatchFromQt(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    CurrentMessage current{true, false, message, wParam, lParam};
    CurrentMessage* outer = current_;
    current_ = &current;
    const LRESULT r = WindowProc(message, wParam, lParam);
    current_ = outer;
    if (result)
        *result = r;
    // Example: a mouse move whose OnMouseMove is the base version calls Default, which sets
    // defaultRequested, so this returns false and Qt handles the move.
    return !current.defaultRequested;
}

// Each base handler only calls Default. An event that a subclass does not override therefore goes
// back to Qt when it came from Qt, or to DefWindowProc when it was sent.
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
// Returns FALSE whatever Default did; OnWndMsg stores that as the result.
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

// The control id is the low word of wParam and the notification code the high word; for example,
// 0x00010005 looks up id 5, code 1. Returns FALSE when no entry exists.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM)
{
    const UINT id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    auto it = commandMap_.find({id, code});
    if (it == commandMap_.end())
        return FALSE;
    it->second();
    return TRUE;
}

// Looks up the entry by the header's idFrom and code, not by wParam. The handler writes *result
// itself.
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

LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }

// The base class gives no brush, so OnWndMsg answers a colour request with null.
CBrush* CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return nullptr; }

// A control's own answer to a colour request that was offered back to it; null lets the parent
// answer instead.
CBrush* CWnd::CtlColor(CDC*, UINT) { return nullptr; }

namespace {

// Returns 0 for any other message, which OnChildNotify uses to tell colour requests apart.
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

// The base version answers only colour requests, through CtlColor, and returns TRUE only when a
// brush comes back. WM_COMMAND and WM_NOTIFY return FALSE here, so the parent's maps still run.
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

// Sends the colour message to the parent with the dc as wParam and this control as lParam.
// OnWndMsg expects that layout, and it offers the request back to this control first. Without a
// parent, only the control's own answer counts, or null.
CBrush* CWnd::QueryCtlColor(CDC* dc, UINT message)
{
    if (CWnd* parent = GetParent())
        return reinterpret_cast<CBrush*>(
            parent->SendMessage(message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(this)));
    LRESULT reflected = 0;
    return OnChildNotify(message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(this), &reflected)
               ? reinterpret_cast<CBrush*>(reflected)
               : nullptr;
}

// Packs the id into the low word and the code into the high word, matching OnCommand; for example,
// id 1001 with code 0 gives wParam 0x000003E9. Without a parent, only this control's reflection
// runs and its result is dropped.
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

// Fills in the sender before sending, so OnWndMsg can reflect the message back here and OnNotify
// can find its entry. header must be non-null.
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

// Checks messageMap_ first, then the built-in cases. Returns FALSE only for unknown messages and
// for a WM_COMMAND that nothing handled.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Decoded for every message. WM_SIZE reads x and y as width and height.
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    const UINT flags = static_cast<UINT>(wParam);
    CurrentMessage sent{false, false, message, wParam, lParam};
    CurrentMessage* outer = current_;
    // A sent message's Default() runs DefWindowProc for it; Qt input keeps its own record.
    if (!current_ || current_->message != message || current_->wParam != wParam || current_->lParam != lParam)
        current_ = &sent;
    // The destructor puts current_ back on every return path.
    struct Restore {
        CWnd* wnd;
        CurrentMessage* outer;
        ~Restore() { wnd->current_ = outer; }
    } restore{this, outer};
    // A sent message's Default() is answered through DefWindowProc within the handler; the
    // result of WindowProc is then the handler's, so report the message as handled.
    *result = 0;

    // A mapped message skips all built-in handling, including reflection and the command and
    // notify maps.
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
    // The high word is read as a signed short, so 0xFF88 gives -120.
    case WM_MOUSEWHEEL: *result = OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), point); return TRUE;
    case WM_MOUSEHOVER: OnMouseHover(flags, point); return TRUE;
    case WM_MOUSELEAVE: OnMouseLeave(); return TRUE;
    // lParam carries the repeat count in its low word and the flags in its high word; the bridge
    // sends 1, meaning one repeat and no flags.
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
    // lParam is taken as the sending control, which gets the first chance through OnChildNotify.
    // Checking child != this keeps a window from reflecting to itself.
    case WM_COMMAND:
        if (auto* child = reinterpret_cast<CWnd*>(lParam);
            child && child != this && child->OnChildNotify(message, wParam, lParam, result))
            return TRUE;
        if (OnCommand(wParam, lParam)) {
            *result = TRUE;
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY:
        // Offers the message back to the control named in hwndFrom, the same way WM_COMMAND does.
        if (auto* header = reinterpret_cast<NMHDR*>(lParam);
            header && header->hwndFrom && header->hwndFrom != this &&
            header->hwndFrom->OnChildNotify(message, wParam, lParam, result))
            return TRUE;
        return OnNotify(wParam, lParam, result);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    // Always reports the message handled, even when OnCtlColor returns a null brush.
    case WM_CTLCOLORSTATIC: {
        auto* child = reinterpret_cast<CWnd*>(lParam);
        if (child && child != this && child->OnChildNotify(message, wParam, lParam, result))
            return TRUE;
        *result = reinterpret_cast<LRESULT>(OnCtlColor(reinterpret_cast<CDC*>(wParam), child, CtlColorKind(message)));
        return TRUE;
    }
    default: return FALSE;
    }
}

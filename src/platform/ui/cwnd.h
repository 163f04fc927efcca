// CWnd: a window of the dialog framework over one QWidget. It keeps the control id, the style bits
// and the parent the program's classes read, turns Qt input into the messages they speak, and
// dispatches every message through WindowProc to handlers named as the framework names them.
//
// Threads: UI thread only. Ownership: a CWnd owns the QWidget it created; a CWnd attached to a
// widget made from a dialog template (SubclassDlgItem) does not, the dialog's widget tree does.
// A handler that wants the framework's own behaviour for its message calls Default() (or the base
// class's handler, which does): the Qt widget then handles the event as it normally would.
#pragma once
#include "platform/sys/win_types.h"
#include "platform/ui/geometry.h"
#include "platform/ui/retained_surface.h"
#include "platform/ui/win_messages.h"

#include <QPointer>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

class QKeyEvent;
class QTimer;
class QWidget;
class CDC;
class CFont;
class CRgn;
class CBitmap;
class CBrush;

namespace korvi::ui {
class WndEventBridge;
}

// A posted message as the message loop hands it to PreTranslateMessage.
struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

constexpr DWORD TME_HOVER = 0x00000001;
constexpr DWORD TME_LEAVE = 0x00000002;
constexpr DWORD TME_CANCEL = 0x80000000;
constexpr UINT HOVER_DEFAULT = 0xFFFFFFFF;

struct TRACKMOUSEEVENT {
    DWORD dwFlags = 0;
    HWND hwndTrack = nullptr;
    UINT dwHoverTime = HOVER_DEFAULT;
};

inline LPARAM MAKELPARAM(int lo, int hi)
{
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(lo), static_cast<WORD>(hi)));
}
inline WPARAM MAKEWPARAM(int lo, int hi)
{
    return static_cast<WPARAM>(MAKELONG(static_cast<WORD>(lo), static_cast<WORD>(hi)));
}
inline int GET_X_LPARAM(LPARAM l) { return static_cast<short>(LOWORD(static_cast<std::uintptr_t>(l))); }
inline int GET_Y_LPARAM(LPARAM l) { return static_cast<short>(HIWORD(static_cast<std::uintptr_t>(l))); }

// Where the pointer is, in screen coordinates: the position of the last mouse event the
// program received (Qt's cursor before the first one).
BOOL GetCursorPos(CPoint* point);
// The state of a modifier key (VK_SHIFT, VK_CONTROL) during the input being handled: the high
// bit is set while it is down.
short GetKeyState(int virtualKey);

class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // --- creation and identity
    // Creates a plain window (a QWidget painted by OnPaint). WS_CHILD windows are placed in the
    // parent's client coordinates; others are top-level windows owned by the parent.
    virtual BOOL CreateEx(DWORD style, const CRect& rect, CWnd* parent, UINT id, const QString& text = {});
    // Binds this object to the child with the given id that a dialog template created.
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    // The next (or previous) control of the dialog group that `control` belongs to, wrapping
    // inside the group; hidden and disabled controls are skipped. Groups start at WS_GROUP.
    CWnd* GetNextDlgGroupItem(CWnd* control, BOOL previous = FALSE) const;
    virtual BOOL DestroyWindow();
    QWidget* GetSafeHwndWidget() const { return widget_; }
    QWidget* Widget() const { return widget_; }
    HWND GetSafeHwnd() { return widget_ ? this : nullptr; }
    bool IsWindow() const { return widget_ != nullptr; }
    static CWnd* FromWidget(const QWidget* widget);
    virtual bool IsDialog() const { return false; }

    UINT GetDlgCtrlID() const { return id_; }
    void SetDlgCtrlID(UINT id);
    CWnd* GetParent() const;
    CWnd* GetDlgItem(UINT id) const;
    CWnd* GetTopLevelParent() const;
    DWORD GetStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);

    // --- geometry
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const CRect& rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void GetClientRect(CRect* rect) const;
    void GetWindowRect(CRect* rect) const;  // screen coordinates
    // The window rectangle in the parent's client coordinates (screen coordinates without a parent).
    void GetRectInParent(CRect* rect) const;
    void ClientToScreen(CPoint* point) const;
    void ClientToScreen(CRect* rect) const;
    void ScreenToClient(CPoint* point) const;
    void ScreenToClient(CRect* rect) const;
    void CenterWindow(CWnd* alternateOwner = nullptr);

    // --- visibility, state, text
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    void SetWindowText(const QString& text);
    QString GetWindowText() const;
    void GetWindowText(QString& text) const { text = GetWindowText(); }
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const { return font_; }
    void SetIcon(const CBitmap& icon, BOOL big);
    BOOL SetForegroundWindow();
    void BringWindowToTop();
    // Takes ownership of the region, as the system does; null removes it.
    int SetWindowRgn(CRgn* region, BOOL redraw);
    const QRegion& WindowRegion() const { return region_; }

    // --- painting
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const CRect* rect, BOOL erase = TRUE);
    void UpdateWindow();
    void RedrawWindow()
    {
        Invalidate();
        UpdateWindow();
    }

    // --- input
    CWnd* SetCapture();
    static BOOL ReleaseCapture();
    static CWnd* GetCapture();
    CWnd* SetFocus();
    static CWnd* GetFocus();
    static BOOL TrackMouseEvent(TRACKMOUSEEVENT* request);

    // --- messages and timers
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Queued through Qt's event queue: runs after the current handler returns to the loop.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT SendDlgItemMessage(UINT id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, void* unused = nullptr);
    BOOL KillTimer(UINT_PTR id);
    bool HasTimer(UINT_PTR id) const { return timers_.count(id) != 0; }

    int MessageBox(const QString& text, const QString& caption = {}, UINT type = MB_OK);

    // The framework's message pump calls these; public so that controls can forward to each other.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL PreTranslateMessage(MSG* msg);

protected:
    // The framework's behaviour for a message: for a message that came from Qt input, let the
    // widget handle it; for a sent message, DefWindowProc.
    LRESULT Default();
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Dispatches to the named handlers; true when a handler took the message.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    // Tables read top to bottom in the constructor of each window: control id -> handler.
    template <typename T>
    void MapCommand(UINT id, void (T::*handler)())
    {
        MapCommand(id, BN_CLICKED, handler);
    }
    // A notification other than a click (CBN_SELCHANGE...).
    template <typename T>
    void MapCommand(UINT id, WORD code, void (T::*handler)())
    {
        commandMap_[{id, code}] = [this, handler] { (static_cast<T*>(this)->*handler)(); };
    }
    template <typename T>
    void MapCommandRange(UINT first, UINT last, void (T::*handler)(UINT id))
    {
        for (UINT id = first; id <= last; ++id)
            commandMap_[{id, BN_CLICKED}] = [this, handler, id] { (static_cast<T*>(this)->*handler)(id); };
    }
    template <typename T>
    void MapMessage(UINT message, LRESULT (T::*handler)(WPARAM, LPARAM))
    {
        messageMap_[message] = [this, handler](WPARAM w, LPARAM l) { return (static_cast<T*>(this)->*handler)(w, l); };
    }
    template <typename T>
    void MapNotify(UINT id, UINT code, void (T::*handler)(NMHDR*, LRESULT*))
    {
        notifyMap_[{id, code}] = [this, handler](NMHDR* h, LRESULT* r) { (static_cast<T*>(this)->*handler)(h, r); };
    }

    // Named handlers; each base version does the framework's default.
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(CDC* dc);
    virtual void OnTimer(UINT_PTR id);
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT flags, CPoint point);
    virtual void OnMouseMove(UINT flags, CPoint point);
    virtual BOOL OnMouseWheel(UINT flags, short delta, CPoint screenPoint);
    virtual void OnMouseHover(UINT flags, CPoint point);
    virtual void OnMouseLeave();
    virtual void OnKeyDown(UINT key, UINT repeat, UINT flags);
    virtual void OnKeyUp(UINT key, UINT repeat, UINT flags);
    virtual void OnChar(UINT ch, UINT repeat, UINT flags);
    virtual void OnSetFocus(CWnd* oldFocus);
    virtual void OnKillFocus(CWnd* newFocus);
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnMove(int x, int y);
    virtual void OnShowWindow(BOOL show, UINT status);
    virtual void OnHScroll(UINT code, UINT pos, CWnd* scrollBar);
    virtual void OnVScroll(UINT code, UINT pos, CWnd* scrollBar);
    virtual void OnClose();
    virtual void OnDestroy();
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT OnNcHitTest(CPoint screenPoint);
    // Colour request of a child (WM_CTLCOLOR...): the brush to paint it with, null for the
    // framework's colours. Offered to the child's own CtlColor first (reflection).
    virtual CBrush* OnCtlColor(CDC* dc, CWnd* child, UINT ctlColor);
    // A notification the parent reflects back to the control that sent it (WM_COMMAND,
    // WM_NOTIFY, WM_CTLCOLOR...); TRUE when the control handled it and the parent must not.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // The reflected colour request; null when the control leaves it to its parent.
    virtual CBrush* CtlColor(CDC* dc, UINT ctlColor);
    // Runs once the object is bound to its window (CreateEx, SubclassDlgItem).
    virtual void PreSubclassWindow() {}

    // Asks the parent (and through it this control, reflected) for the colours of a paint.
    CBrush* QueryCtlColor(CDC* dc, UINT message);
    // WM_COMMAND with this control's id and a notification code, to the parent.
    void NotifyParent(WORD code);
    // WM_NOTIFY with this control's header filled in, to the parent.
    LRESULT NotifyParent(NMHDR* header);
    // Keeps the text GetWindowText answers in step with a control whose user edits it.
    void StoreWindowText(const QString& text) { text_ = text; }

    // Binds an existing widget (made by a subclass or a template) to this object.
    void AttachWidget(QWidget* widget, bool owned);
    // Detaches without destroying the widget.
    void DetachWidget();
    // The widget class a plain CreateEx makes; controls override it.
    virtual QWidget* MakeWidget(QWidget* parent, DWORD style);
    // Windows that the framework paints itself (Qt's own controls) get no WM_PAINT/WM_ERASEBKGND.
    bool paintsItself_ = true;
    // Controls whose default behaviour is ours, not the Qt widget's: Default() runs
    // DefWindowProc for Qt input too.
    bool defaultInFramework_ = false;

    DWORD style_ = 0;
    UINT id_ = 0;

private:
    friend class korvi::ui::WndEventBridge;
    // The contexts bound to a window read its paint box and draw on its retained surface; they are
    // built in the window's paint code (cwnd_paint.cpp), so the drawing contexts need no window.
    friend class CClientDC;
    friend class CPaintDC;

    // Runs one message from Qt input; true when the widget must not see the event.
    bool DispatchFromQt(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result = nullptr);
    bool HandleKeyFromQt(QKeyEvent* event);
    void HandlePaintFromQt(const QRegion& region);

    QPointer<QWidget> widget_;
    bool ownsWidget_ = false;
    std::unique_ptr<korvi::ui::WndEventBridge> bridge_;
    CFont* font_ = nullptr;
    QString text_;
    QRegion region_;
    std::map<UINT_PTR, QTimer*> timers_;
    bool trackLeave_ = false;
    bool trackHover_ = false;
    QTimer* hoverTimer_ = nullptr;

    // Pixels drawn outside paint events (CClientDC), shown until the window repaints them.
    korvi::ui::RetainedSurface surface_;
    QRegion invalidRegion_;
    QRect paintBox_;  // bounding box of the paint being handled

    // The message being handled from Qt input, so Default() can let the widget have it.
    struct CurrentMessage {
        bool fromQt = false;
        bool defaultRequested = false;
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    };
    CurrentMessage* current_ = nullptr;

    std::map<std::pair<UINT, WORD>, std::function<void()>> commandMap_;
    std::map<UINT, std::function<LRESULT(WPARAM, LPARAM)>> messageMap_;
    std::map<std::pair<UINT, UINT>, std::function<void(NMHDR*, LRESULT*)>> notifyMap_;

    static CWnd* capture_;
};

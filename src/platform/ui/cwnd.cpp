// CWnd's construction, binding to a widget, identity and lifetime. Messages are in
// cwnd_dispatch.cpp, Qt input in cwnd_input.cpp, geometry and state in cwnd_geometry.cpp, painting
// in cwnd_paint.cpp.
#include "platform/ui/cwnd.h"

#include "platform/ui/modal_host.h"
#include "platform/ui/wnd_event_bridge.h"

#include <QAbstractScrollArea>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <vector>

// One capture for the whole program, cleared when its window is destroyed.
CWnd* CWnd::capture_ = nullptr;

namespace {

// Each bound widget stores its CWnd pointer under this property; FromWidget reads it back.
const char* const kWndProperty = "korvi_cwnd";

}  // namespace

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    for (auto& [id, timer] : timers_)
        delete timer;
    timers_.clear();
    if (capture_ == this)
        capture_ = nullptr;
    // Taken before DetachWidget clears them; detaching first stops the bridge from forwarding
    // events to this half-destroyed object, and deleteLater defers the deletion to the event loop.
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
    // A widget never bound to a CWnd has no property and yields null.
    return static_cast<CWnd*>(widget->property(kWndProperty).value<void*>());
}

QWidget* CWnd::MakeWidget(QWidget* parent, DWORD) { return new QWidget(parent); }

void CWnd::AttachWidget(QWidget* widget, bool owned)
{
    // Any earlier widget is unbound first, so an object is bound to at most one widget.
    DetachWidget();
    widget_ = widget;
    ownsWidget_ = owned;
    bridge_ = std::make_unique<korvi::ui::WndEventBridge>(this);
    widget->installEventFilter(bridge_.get());
    // A scroll area (a multi-line edit) receives the mouse on its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        area->viewport()->installEventFilter(bridge_.get());
    widget->setProperty(kWndProperty, QVariant::fromValue(static_cast<void*>(this)));
    // The object name is the control id, kept in step by SetDlgCtrlID.
    widget->setObjectName(QString::number(id_));
    // Mouse tracking lets moves arrive without a button held down.
    widget->setMouseTracking(true);
}

void CWnd::DetachWidget()
{
    if (widget_) {
        if (bridge_) {
            widget_->removeEventFilter(bridge_.get());
            if (auto* area = qobject_cast<QAbstractScrollArea*>(widget_))
                area->viewport()->removeEventFilter(bridge_.get());
        }
        // The property is cleared only while it still names this object, so a widget another CWnd
        // has taken stays bound to it.
        if (FromWidget(widget_) == this)
            widget_->setProperty(kWndProperty, QVariant());
    }
    bridge_.reset();
    widget_ = nullptr;
    ownsWidget_ = false;
}

BOOL CWnd::CreateEx(DWORD style, const CRect& rect, CWnd* parent, UINT id, const QString& text)
{
    // A second create on a bound object fails.
    if (widget_)
        return FALSE;
    QWidget* parentWidget = parent ? parent->Widget() : nullptr;
    // id_ is set before AttachWidget, which names the widget after it.
    style_ = style;
    id_ = id;
    QWidget* widget = MakeWidget(parentWidget, style);
    if (!widget)
        return FALSE;
    if (!(style & WS_CHILD)) {
        // A top-level window with an owner becomes a tool window; without WS_CAPTION it also has
        // no frame.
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
    // Runs before the show, so subclasses can adjust the widget while it is still hidden.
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
    // Fails when the parent has no child with that id, when the child is this object, or when the
    // child is unbound.
    if (!existing || existing == this || !existing->widget_)
        return FALSE;
    QWidget* widget = existing->widget_;
    const bool owned = existing->ownsWidget_;
    id_ = id;
    style_ = existing->style_;
    text_ = existing->text_;
    font_ = existing->font_;
    // The old object is left unbound, and ownership of the widget moves with it unchanged.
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
    // Candidates are bound direct children in Qt's child order, top-level windows excluded.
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
    // With children A(WS_GROUP) B C D(WS_GROUP) and control C, the group is A..C: size 3, start 2;
    // forward gives (2+1)%3 = 0, so A, and backward gives (2-1+3)%3 = 1, so B.
    for (std::ptrdiff_t step = 1; step < size; ++step) {
        const std::ptrdiff_t offset = previous ? (start - step + size) % size : (start + step) % size;
        CWnd* candidate = *(first + offset);
        QWidget* w = candidate->widget_;
        if (w && !w->isHidden() && w->isEnabled())
            return candidate;
    }
    // When no other control of the group is visible and enabled, the control itself comes back.
    return control;
}

BOOL CWnd::DestroyWindow()
{
    if (!widget_)
        return FALSE;
    // WM_DESTROY goes out while the widget is still bound, so OnDestroy can still reach the window
    // and its children.
    WindowProc(WM_DESTROY, 0, 0);
    for (auto& [id, timer] : timers_)
        delete timer;
    timers_.clear();
    if (capture_ == this)
        ReleaseCapture();
    QWidget* widget = widget_;
    const bool owned = ownsWidget_;
    DetachWidget();
    // The widget is always hidden; a widget from a dialog template is not owned, so it stays alive
    // with its tree.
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

// Null when unbound or when the parent widget has no CWnd.
CWnd* CWnd::GetParent() const { return widget_ ? FromWidget(widget_->parentWidget()) : nullptr; }

CWnd* CWnd::GetDlgItem(UINT id) const
{
    if (!widget_)
        return nullptr;
    // Only direct children are searched; when ids repeat, the first in child order wins.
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
    // The climb stops at a window widget, at an unbound object or at a parent without a CWnd; an
    // unbound object answers itself.
    while (wnd->widget_ && !wnd->widget_->isWindow() && wnd->GetParent())
        wnd = wnd->GetParent();
    return const_cast<CWnd*>(wnd);
}

int CWnd::MessageBox(const QString& text, const QString& caption, UINT type)
{
    // This window is passed as the owner of the box.
    return korvi::ui::Modal().MessageBox(this, text, caption, type);
}

/*
 * Runs the button's state machine on top of CWnd's message dispatch: mouse input, Space and
 * messages sent by the program all pass through DefWindowProc. A left press captures the mouse and
 * sets held_. Moves while held keep pushed_ in step with the pointer, and the release clicks only
 * if pushed_ is still set and the pointer is inside. A click runs AutoCheck, which toggles a check
 * box or checks a radio and clears its group, and then sends BN_CLICKED to the parent. pushed_ and
 * checked_ change only through BM_SETSTATE and BM_SETCHECK, which repaint only on change.
 */
#include "platform/ui/cbutton.h"

#include "platform/ui/cdc.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

CButton::CButton() { defaultInFramework_ = true; }

BOOL CButton::Create(const QString& caption, DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    // WS_CHILD is always added, so the button is created as a child of parent.
    return CreateEx(style | WS_CHILD, rect, parent, id, caption);
}

QWidget* CButton::MakeWidget(QWidget* parent, DWORD)
{
    // A plain widget that takes focus by tab and by click, so it receives the key messages Space
    // needs. All drawing and behaviour come from this class.
    auto* widget = new QWidget(parent);
    widget->setFocusPolicy(Qt::StrongFocus);
    return widget;
}

bool CButton::Inside(CPoint point) const
{
    CRect client;
    GetClientRect(&client);
    return client.PtInRect(point);
}

void CButton::Press()
{
    // Capture keeps the moves and the release coming here even after the pointer leaves the
    // button.
    SetFocus();
    SetCapture();
    held_ = true;
    SetState(TRUE);
}

void CButton::Release(CPoint point, bool clickIfInside)
{
    held_ = false;
    // pushed_ is read before SetState(FALSE) clears it. A press dragged outside and released there
    // leaves pushed_ false, so no click follows.
    const bool wasPushed = pushed_;
    SetState(FALSE);
    if (GetCapture() == this)
        ReleaseCapture();
    if (clickIfInside && wasPushed && Inside(point)) {
        AutoCheck();
        NotifyParent(BN_CLICKED);
    }
}

void CButton::AutoCheck()
{
    switch (GetButtonStyle()) {
    case BS_AUTOCHECKBOX: SetCheck(checked_ ? BST_UNCHECKED : BST_CHECKED); break;
    case BS_AUTORADIOBUTTON: {
        SetCheck(BST_CHECKED);
        CWnd* parent = GetParent();
        if (!parent)
            break;
        // Walks the parent's group from this button until the walk wraps back to it or ends. Only
        // other automatic radio buttons are unchecked; plain radio buttons in the group keep their
        // check.
        for (CWnd* other = parent->GetNextDlgGroupItem(this); other && other != this;
             other = parent->GetNextDlgGroupItem(other)) {
            auto* button = dynamic_cast<CButton*>(other);
            if (button && button->GetButtonStyle() == BS_AUTORADIOBUTTON)
                button->SetCheck(BST_UNCHECKED);
        }
        break;
    }
    default: break;
    }
}

LRESULT CButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The point means something only for mouse messages. WM_KILLFOCUS passes it to Release with
    // clickIfInside false, where it goes unused.
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    switch (message) {
    case WM_LBUTTONDOWN: Press(); return 0;
    case WM_LBUTTONDBLCLK:
        // Radio and owner-drawn buttons report a double click; the others take it as a press.
        if (GetButtonStyle() == BS_RADIOBUTTON || GetButtonStyle() == BS_AUTORADIOBUTTON ||
            GetButtonStyle() == BS_OWNERDRAW) {
            NotifyParent(BN_DOUBLECLICKED);
            return 0;
        }
        Press();
        return 0;
    case WM_MOUSEMOVE:
        // SetState runs only when the inside test differs from pushed_. Dragging out raises the
        // button and dragging back in pushes it again, without a repaint on every move.
        if (held_ && GetCapture() == this && Inside(point) != pushed_)
            SetState(Inside(point));
        return 0;
    case WM_LBUTTONUP:
        if (held_)
            Release(point, true);
        return 0;
    case WM_KEYDOWN:
        // Ignored while the mouse holds the button, so one press cannot be finished by both
        // inputs. Key repeat sends TRUE again, which BM_SETSTATE drops as unchanged.
        if (wParam == VK_SPACE && !held_) {
            spaceHeld_ = true;
            SetState(TRUE);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && spaceHeld_) {
            spaceHeld_ = false;
            const bool wasPushed = pushed_;
            SetState(FALSE);
            // Only a Space press that is still pushed at release clicks. A focus loss clears
            // spaceHeld_, so the key-up after it is ignored.
            if (wasPushed) {
                AutoCheck();
                NotifyParent(BN_CLICKED);
            }
        }
        return 0;
    case WM_KILLFOCUS:
        // Losing focus cancels any press without a click and raises the button.
        if (held_)
            Release(point, false);
        spaceHeld_ = false;
        SetState(FALSE);
        return 0;
    case BM_GETCHECK: return checked_;
    case BM_SETCHECK: {
        const DWORD type = GetButtonStyle();
        const bool checkable =
            type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
        // Non-checkable types always hold BST_UNCHECKED, whatever was sent. Checkable types store
        // wParam exactly as sent.
        const int check = checkable ? static_cast<int>(wParam) : BST_UNCHECKED;
        if (check != checked_) {
            checked_ = check;
            Invalidate(FALSE);
        }
        return 0;
    }
    // A checked, pushed, focused check box gives 1 | 4 | 8 = 13.
    case BM_GETSTATE: return checked_ | (pushed_ ? BST_PUSHED : 0) | (GetFocus() == this ? BST_FOCUS : 0);
    case BM_SETSTATE:
        if (pushed_ != (wParam != 0)) {
            pushed_ = wParam != 0;
            Invalidate(FALSE);
        }
        return 0;
    case BM_CLICK:
        // A sent click does nothing on a disabled button and never shows the pushed look.
        if (IsWindowEnabled()) {
            AutoCheck();
            NotifyParent(BN_CLICKED);
        }
        return 0;
    default: return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

void CButton::OnPaint()
{
    CPaintDC dc(this);
    if (GetButtonStyle() != BS_OWNERDRAW) {
        PaintPlatformLook(dc);
        return;
    }
    DRAWITEMSTRUCT item;
    // Owner-drawn buttons get a DRAWITEMSTRUCT covering the whole client area, with the pushed,
    // focus and disabled flags added as they apply.
    item.CtlType = ODT_BUTTON;
    item.CtlID = GetDlgCtrlID();
    item.itemAction = ODA_DRAWENTIRE;
    if (pushed_)
        item.itemState |= ODS_SELECTED;
    if (GetFocus() == this)
        item.itemState |= ODS_FOCUS;
    if (!IsWindowEnabled())
        item.itemState |= ODS_DISABLED;
    item.hwndItem = this;
    item.hDC = &dc;
    GetClientRect(&item.rcItem);
    DrawItem(&item);
}

void CButton::PaintPlatformLook(CDC& dc)
{
    QPainter* painter = dc.Painter();
    QWidget* widget = Widget();
    if (!painter || !widget)
        return;
    QStyleOptionButton option;
    option.initFrom(widget);
    option.text = GetWindowText();
    if (pushed_)
        option.state |= QStyle::State_Sunken;
    option.state |= checked_ ? QStyle::State_On : QStyle::State_Off;
    // Check boxes and radio buttons map to their Qt elements. Every other type draws as a push
    // button, raised while not pushed.
    QStyle::ControlElement element = QStyle::CE_PushButton;
    switch (GetButtonStyle()) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX: element = QStyle::CE_CheckBox; break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: element = QStyle::CE_RadioButton; break;
    default:
        if (!pushed_)
            option.state |= QStyle::State_Raised;
        break;
    }
    widget->style()->drawControl(element, &option, painter, widget);
}

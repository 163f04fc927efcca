/*
 * Puts a QSlider behind the trackbar interface so that range, position, line size and page size
 * all live in the Qt widget. Trackbar messages are answered by DefWindowProc straight from the
 * slider. The slider's own signals run the other way: actionTriggered and sliderReleased are
 * turned into trackbar codes, and NotifyScroll sends each one to the parent as a scroll message.
 * During a drag only TB_THUMBTRACK goes out, and the release adds TB_THUMBPOSITION and
 * TB_ENDSCROLL. Every key, wheel or page move is followed at once by TB_ENDSCROLL.
 */
#include "platform/ui/csliderctrl.h"

#include <QSlider>

namespace {

// Looks the owner up again on every signal through the widget's CWnd property, so a detached
// widget or a CWnd of another class yields null and the signal is dropped.
CSliderCtrl* OwnerOf(const QWidget* widget) { return dynamic_cast<CSliderCtrl*>(CWnd::FromWidget(widget)); }

}  // namespace

// QSlider draws itself, so this window gets no WM_PAINT or WM_ERASEBKGND.
CSliderCtrl::CSliderCtrl() { paintsItself_ = false; }

BOOL CSliderCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    // WS_CHILD is always added, so a trackbar is never a top-level window.
    return CreateEx(style | WS_CHILD, rect, parent, id);
}

QWidget* CSliderCtrl::MakeWidget(QWidget* parent, DWORD style)
{
    auto* slider = new QSlider((style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
    // Defaults until the program sets its own: range 0..100, line size 1, page size 20.
    slider->setRange(0, 100);
    slider->setSingleStep(1);
    slider->setPageStep(20);
    slider->setFocusPolicy(Qt::StrongFocus);
    // The slider is the connection's context, so both connections end when the widget is deleted.
    QObject::connect(slider, &QSlider::actionTriggered, slider, [slider](int action) {
        if (CSliderCtrl* owner = OwnerOf(slider))
            owner->SliderAction(action);
    });
    QObject::connect(slider, &QSlider::sliderReleased, slider, [slider] {
        if (CSliderCtrl* owner = OwnerOf(slider))
            owner->SliderReleased();
    });
    return slider;
}

void CSliderCtrl::NotifyScroll(UINT code, int pos)
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    const UINT message = (style_ & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    // Only the low 16 bits of pos fit in the high word: 70000 arrives as 4464, so a receiver with
    // a wider range reads GetPos instead.
    parent->SendMessage(message, MAKELONG(static_cast<WORD>(code), static_cast<WORD>(pos)),
                        reinterpret_cast<LPARAM>(this));
}

void CSliderCtrl::SliderAction(int action)
{
    auto* slider = qobject_cast<QSlider*>(Widget());
    if (!slider)
        return;
    // During actionTriggered the slider position already holds the new value.
    const int pos = slider->sliderPosition();
    // Any action not listed below (such as SliderNoAction) returns without a notification.
    UINT code = TB_THUMBTRACK;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: code = TB_LINEDOWN; break;
    case QAbstractSlider::SliderSingleStepSub: code = TB_LINEUP; break;
    case QAbstractSlider::SliderPageStepAdd: code = TB_PAGEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: code = TB_PAGEUP; break;
    case QAbstractSlider::SliderToMinimum: code = TB_TOP; break;
    case QAbstractSlider::SliderToMaximum: code = TB_BOTTOM; break;
    case QAbstractSlider::SliderMove:
        // A wheel turn moves without a drag: the trackbar reports it as line steps.
        code = slider->isSliderDown() ? TB_THUMBTRACK : (pos >= slider->value() ? TB_LINEDOWN : TB_LINEUP);
        break;
    default: return;
    }
    NotifyScroll(code, pos);
    // A drag keeps the slider down and ends only in SliderReleased; every other move is complete,
    // so it closes at once with TB_ENDSCROLL.
    if (!slider->isSliderDown())
        NotifyScroll(TB_ENDSCROLL, pos);
}

void CSliderCtrl::SliderReleased()
{
    auto* slider = qobject_cast<QSlider*>(Widget());
    if (!slider)
        return;
    // The release reports the final value twice: first as the thumb position, then as the end of
    // the scroll.
    NotifyScroll(TB_THUMBPOSITION, slider->value());
    NotifyScroll(TB_ENDSCROLL, slider->value());
}

LRESULT CSliderCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* slider = qobject_cast<QSlider*>(Widget());
    if (!slider)
        return CWnd::DefWindowProc(message, wParam, lParam);
    switch (message) {
    case TBM_GETPOS: return slider->value();
    case TBM_GETRANGEMIN: return slider->minimum();
    case TBM_GETRANGEMAX: return slider->maximum();
    case TBM_SETPOS:
        // QSlider keeps the value inside the range, as the trackbar does.
        slider->setValue(static_cast<int>(lParam));
        // wParam is the redraw flag; SetPos passes TRUE.
        if (wParam)
            Invalidate(FALSE);
        return 0;
    case TBM_SETRANGE:
        // Both words are sign-extended 16-bit halves: MAKELONG(10, 200) gives the range 10..200,
        // which is why SetRange uses the two single-bound messages instead.
        slider->setRange(static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                         static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam))));
        if (wParam)
            Invalidate(FALSE);
        return 0;
    case TBM_SETRANGEMIN: slider->setMinimum(static_cast<int>(lParam)); return 0;
    case TBM_SETRANGEMAX: slider->setMaximum(static_cast<int>(lParam)); return 0;
    case TBM_GETPAGESIZE: return slider->pageStep();
    case TBM_SETPAGESIZE: {
        const int previous = slider->pageStep();
        slider->setPageStep(static_cast<int>(lParam));
        // The setters for page and line size answer the previous size.
        return previous;
    }
    case TBM_GETLINESIZE: return slider->singleStep();
    case TBM_SETLINESIZE: {
        const int previous = slider->singleStep();
        slider->setSingleStep(static_cast<int>(lParam));
        return previous;
    }
    default: return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

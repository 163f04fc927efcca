/*
 * Wraps a QCalendarWidget as a child control with one selected day. User selections reach
 * UserSelected through the widget's signal and are sent to the parent as MCN_SELCHANGE, while
 * SetCurSel changes the day silently.
 */
#include "platform/ui/month_cal_ctrl.h"

#include <QCalendarWidget>
#include <QSignalBlocker>

CMonthCalCtrl::CMonthCalCtrl() { paintsItself_ = false; }

BOOL CMonthCalCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    // WS_CHILD is always added, so the calendar is made as a child window whatever style the
    // caller passes.
    return CreateEx(style | WS_CHILD, rect, parent, id);
}

QWidget* CMonthCalCtrl::MakeWidget(QWidget* parent, DWORD)
{
    auto* calendar = new QCalendarWidget(parent);
    // Week numbers take room the small choosers do not have.
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The widget itself is the connection's context, so the lambda goes with the widget. The
    // owning CMonthCalCtrl is looked up on each change, and a calendar with no such owner reports
    // nothing.
    QObject::connect(calendar, &QCalendarWidget::selectionChanged, calendar, [calendar] {
        if (auto* owner = dynamic_cast<CMonthCalCtrl*>(CWnd::FromWidget(calendar)))
            owner->UserSelected();
    });
    return calendar;
}

QDate CMonthCalCtrl::GetCurSel() const
{
    // Without a widget the cast yields null and the result is an invalid QDate.
    const auto* calendar = qobject_cast<const QCalendarWidget*>(Widget());
    return calendar ? calendar->selectedDate() : QDate();
}

BOOL CMonthCalCtrl::SetCurSel(const QDate& date)
{
    auto* calendar = qobject_cast<QCalendarWidget*>(Widget());
    if (!calendar || !date.isValid() || date < calendar->minimumDate() || date > calendar->maximumDate())
        return FALSE;
    // The blocker keeps selectionChanged from firing, so a selection made by the program never
    // reaches UserSelected.
    const QSignalBlocker quiet(calendar);
    calendar->setSelectedDate(date);  // turns to the date's month too
    return TRUE;
}

void CMonthCalCtrl::UserSelected()
{
    // A one-day range: a click on a day puts that same date in both start and end.
    NMSELCHANGE change;
    change.nmhdr.code = MCN_SELCHANGE;
    change.stSelStart = GetCurSel();
    change.stSelEnd = change.stSelStart;
    NotifyParent(&change.nmhdr);
}

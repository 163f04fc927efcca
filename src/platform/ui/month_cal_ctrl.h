// CMonthCalCtrl over QCalendarWidget: a month calendar with one selected day. The calendar, its
// month paging and its keyboard are Qt's; a day the user selects is reported to the parent as
// WM_NOTIFY MCN_SELCHANGE. Days are calendar dates without a time or a zone: the caller decides
// which moment a day stands for.
#pragma once
#include "platform/ui/cwnd.h"

#include <QDate>

constexpr UINT MCN_SELCHANGE = static_cast<UINT>(-749);

// The notification's header and the selected range (one day: start and end are equal).
struct NMSELCHANGE {
    NMHDR nmhdr;
    QDate stSelStart;
    QDate stSelEnd;
};

class CMonthCalCtrl : public CWnd {
public:
    CMonthCalCtrl();
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

    // The selected day; invalid when there is no window.
    QDate GetCurSel() const;
    // Selects `date` and shows its month. Sends no notification, as a selection by the program
    // never does. FALSE for an invalid date or a date outside the calendar's range.
    BOOL SetCurSel(const QDate& date);

    // Called by the widget when the user changed the selection.
    void UserSelected();

protected:
    QWidget* MakeWidget(QWidget* parent, DWORD style) override;
};

// The month calendar: what it shows, what the program selects quietly, and what the user's
// selection tells the parent.
#include "platform/ui/month_cal_ctrl.h"
#include "platform/ui/cdialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCalendarWidget>
#include <QTableView>
#include <QTest>
#include <vector>

namespace {

// The dialog template 9003 gives its month calendar this id, and Calendar() looks the control up
// by it.
constexpr UINT kCalendarId = 3001;

class CalendarDialog : public CDialog {
public:
    CalendarDialog() : CDialog(9003) {}
    std::vector<NMSELCHANGE> changes;

    // The dynamic_cast gives null when the item is missing or is not a CMonthCalCtrl, which then
    // leaves OpenCalendar::widget null.
    CMonthCalCtrl* Calendar() { return dynamic_cast<CMonthCalCtrl*>(GetDlgItem(kCalendarId)); }

protected:
    // Only MCN_SELCHANGE is copied, and it is read through its NMHDR header first; every other
    // notification is ignored but still answered TRUE.
    BOOL OnNotify(WPARAM, LPARAM l, LRESULT*) override
    {
        auto* header = reinterpret_cast<NMHDR*>(l);
        if (header->code == MCN_SELCHANGE)
            changes.push_back(*reinterpret_cast<NMSELCHANGE*>(l));
        return TRUE;
    }
};

struct OpenCalendar {
    CalendarDialog dialog;
    CMonthCalCtrl* calendar = nullptr;
    QCalendarWidget* widget = nullptr;
    OpenCalendar()
    {
        EXPECT_TRUE(dialog.Create(9003));
        dialog.ShowWindow(SW_SHOW);
        // Waits up to a second for the dialog to become active so that key clicks reach it; a
        // timeout is ignored.
        dialog.Widget()->activateWindow();
        (void)QTest::qWaitForWindowActive(dialog.Widget(), 1000);
        calendar = dialog.Calendar();
        widget = calendar ? qobject_cast<QCalendarWidget*>(calendar->Widget()) : nullptr;
    }
    // The user's key in the grid of days.
    void Key(Qt::Key key)
    {
        // The grid of days is the calendar's QTableView child, and it needs focus to receive the
        // simulated key.
        auto* grid = widget->findChild<QTableView*>();
        ASSERT_NE(grid, nullptr);
        grid->setFocus();
        QTest::keyClick(grid, key);
    }
};

}  // namespace

TEST(MonthCalCtrl, ProgramSelectsQuietlyAndTurnsToTheMonth)
{
    OpenCalendar open;
    ASSERT_NE(open.widget, nullptr) << "the template's \"monthcal\" is a CMonthCalCtrl over a calendar";
    EXPECT_EQ(open.calendar->GetCurSel(), QDate::currentDate());

    EXPECT_TRUE(open.calendar->SetCurSel(QDate(2013, 5, 2)));
    EXPECT_EQ(open.calendar->GetCurSel(), QDate(2013, 5, 2));
    EXPECT_EQ(open.widget->yearShown(), 2013);
    EXPECT_EQ(open.widget->monthShown(), 5);
    // An invalid date is refused and leaves the earlier selection in place.
    EXPECT_FALSE(open.calendar->SetCurSel(QDate()));
    EXPECT_EQ(open.calendar->GetCurSel(), QDate(2013, 5, 2));
    EXPECT_TRUE(open.dialog.changes.empty()) << "the program's own selection is not reported";
}

TEST(MonthCalCtrl, UsersSelectionIsReportedToTheParent)
{
    OpenCalendar open;
    ASSERT_NE(open.widget, nullptr);
    // This selection comes from the program, so it is not reported and the count starts at 0.
    open.calendar->SetCurSel(QDate(2013, 5, 31));
    struct Step {
        Qt::Key key;
        QDate selected;
        int monthShown;
    };
    // From May 31, Right crosses into June 1, Up goes back seven days to May 25, and Down returns
    // to June 1, each step turning the month shown.
    const Step steps[] = {
        {Qt::Key_Right, QDate(2013, 6, 1), 6},  // across the end of the month
        {Qt::Key_Up, QDate(2013, 5, 25), 5},
        {Qt::Key_Down, QDate(2013, 6, 1), 6},
    };
    size_t reported = 0;
    for (const auto& step : steps) {
        open.Key(step.key);
        EXPECT_EQ(open.calendar->GetCurSel(), step.selected);
        EXPECT_EQ(open.widget->monthShown(), step.monthShown);
        // Each key must add exactly one notification; ASSERT stops the loop otherwise, so back()
        // always belongs to this step.
        ASSERT_EQ(open.dialog.changes.size(), ++reported) << step.selected.toString(Qt::ISODate).toStdString();
        const NMSELCHANGE& change = open.dialog.changes.back();
        EXPECT_EQ(change.nmhdr.idFrom, kCalendarId);
        // hwndFrom holds the control's own pointer, not a separate handle.
        EXPECT_EQ(change.nmhdr.hwndFrom, open.calendar);
        EXPECT_EQ(change.stSelStart, step.selected);
        EXPECT_EQ(change.stSelEnd, step.selected);
    }
}

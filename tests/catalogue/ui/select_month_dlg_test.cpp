#include "catalogue/select_month_dlg.h"
#include "catalogue/recording_filter.h"
#include "chooser_fixture.h"

#include <QCalendarWidget>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using korvi::catalogue::DayText;
using korvi::test::ChooserTest;
using korvi::test::Press;

namespace {

// The C library's time zone for the life of the object; the date filter formats days in it.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone)
    {
        if (const char* tz = std::getenv("TZ"))
            saved_ = tz;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope()
    {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

std::string Yyyymmdd(const QDate& day) { return day.toString("yyyyMMdd").toStdString(); }

QDate LocalToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

CMonthCalCtrl* Calendar(CDialog& dialog)
{
    return dynamic_cast<CMonthCalCtrl*>(dialog.GetDlgItem(CSelectMonthDlg::IDC_CALENDAR));
}

// Picks a day as the user does, through the calendar widget itself.
void UserPicks(CDialog& dialog, const QDate& day)
{
    CMonthCalCtrl* calendar = Calendar(dialog);
    ASSERT_NE(calendar, nullptr);
    auto* widget = qobject_cast<QCalendarWidget*>(calendar->Widget());
    ASSERT_NE(widget, nullptr);
    widget->setSelectedDate(day);
}

// `time` is the first second of `day` in local time: its day is `day`, the second before it is not.
void ExpectStartOf(std::int64_t time, const QDate& day, const char* zone)
{
    EXPECT_EQ(DayText(time), Yyyymmdd(day)) << zone;
    EXPECT_EQ(DayText(time - 1), Yyyymmdd(day.addDays(-1))) << zone;
}

using MonthChooserTest = ChooserTest;

}  // namespace

TEST_F(MonthChooserTest, OpensOnTodayAndOkGivesItsStartWithoutASelection)
{
    struct Case {
        LANGID language;
        QString title;
    };
    const Case cases[] = {
        {1033, "Select Date"}, {1041, "日付の選択"}, {1042, "날짜 선택"}, {1049, "Выбор даты"}, {1036, "Select Date"},
    };
    for (const auto& c : cases) {
        services.language.Set(c.language);
        CSelectMonthDlg dialog;
        QDate shownDay;
        services.modal.OnDialog(CSelectMonthDlg::IDD, [&](CDialog& shown) {
            EXPECT_EQ(shown.GetWindowText(), c.title);
            ASSERT_NE(Calendar(shown), nullptr);
            shownDay = Calendar(shown)->GetCurSel();
            Press(shown, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK) << c.language;
        EXPECT_EQ(shownDay, LocalToday());
        ExpectStartOf(dialog.m_day, shownDay, "the machine's zone");
    }
}

TEST_F(MonthChooserTest, GivesTheStartOfTheDayLastSelectedInTheLocalZone)
{
    struct Case {
        const char* zone;
        QDate first, last;  // the user selects both in turn
    };
    const Case cases[] = {
        {"UTC0", QDate(2013, 5, 2), QDate(2024, 2, 29)},
        // Nine hours ahead of UTC: UTC midnight would fall on 09:00.
        {"KST-9", QDate(2024, 2, 29), QDate(2013, 5, 2)},
        // Ten hours behind UTC: UTC midnight would fall on the day before.
        {"HST10", QDate(2013, 5, 2), QDate(2013, 12, 31)},
        // Daylight saving time starts at midnight: the day begins at 01:00.
        {"XBT3XBST,M10.3.0/0,M2.3.0/0", QDate(2018, 10, 20), QDate(2018, 10, 21)},
    };
    for (const auto& c : cases) {
        const ZoneScope zone(c.zone);
        CSelectMonthDlg dialog;
        services.modal.OnDialog(CSelectMonthDlg::IDD, [&](CDialog& shown) {
            UserPicks(shown, c.first);
            ExpectStartOf(dialog.m_day, c.first, c.zone);
            UserPicks(shown, c.last);
            Press(shown, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK) << c.zone;
        ExpectStartOf(dialog.m_day, c.last, c.zone);
    }
}

TEST_F(MonthChooserTest, OneChooserServesEveryOpeningAndReopensOnToday)
{
    // The main window keeps one chooser for its life.
    CSelectMonthDlg dialog;
    const QDate days[] = {QDate(2013, 5, 2), QDate(2020, 1, 31)};
    for (const QDate& day : days) {
        QDate shownDay;
        services.modal.OnDialog(CSelectMonthDlg::IDD, [&](CDialog& shown) {
            ASSERT_NE(Calendar(shown), nullptr);
            shownDay = Calendar(shown)->GetCurSel();
            UserPicks(shown, day);
            Press(shown, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(shownDay, LocalToday());
        ExpectStartOf(dialog.m_day, day, "the machine's zone");
    }
    // Cancel is the button's, not only the window's.
    services.modal.OnDialog(CSelectMonthDlg::IDD, [&](CDialog& shown) { Press(shown, IDCANCEL); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

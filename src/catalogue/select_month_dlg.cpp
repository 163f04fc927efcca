#include "catalogue/select_month_dlg.h"

#include "platform/ui/app_language.h"

#include <ctime>

namespace {

struct TitleText {
    LANGID language;
    const char* title;
};

// The first row is the fallback for a language without a row.
constexpr TitleText kTitles[] = {
    {1033, "Select Date"},
    {1041, "日付の選択"},
    {1042, "날짜 선택"},
    {1049, "Выбор даты"},
};

QString TitleFor(LANGID language)
{
    for (const auto& row : kTitles) {
        if (row.language == language)
            return QString::fromUtf8(row.title);
    }
    return QString::fromUtf8(kTitles[0].title);
}

// Today in the C library's local time zone, like every day this chooser hands out.
QDate LocalToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local))
        return QDate::currentDate();
    return QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// The first second of `day` in the C library's local time zone, which the date filter formats
// the day in. Where midnight does not exist (a daylight-saving jump at 00:00) mktime moves it
// forward, to the day's first hour.
std::int64_t StartOfLocalDay(const QDate& day)
{
    std::tm local{};
    local.tm_year = day.year() - 1900;
    local.tm_mon = day.month() - 1;
    local.tm_mday = day.day();
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

}  // namespace

CSelectMonthDlg::CSelectMonthDlg(CWnd* parent) : CDialog(IDD, parent)
{
    MapNotify(IDC_CALENDAR, MCN_SELCHANGE, &CSelectMonthDlg::OnSelChange);
}

void CSelectMonthDlg::DoDataExchange() { m_calendar.SubclassDlgItem(IDC_CALENDAR, this); }

BOOL CSelectMonthDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(TitleFor(GetLanguage()));
    m_calendar.SetCurSel(LocalToday());
    ReadSelectedDay();
    return TRUE;
}

void CSelectMonthDlg::OnSelChange(NMHDR*, LRESULT* result)
{
    ReadSelectedDay();
    *result = 0;
}

void CSelectMonthDlg::ReadSelectedDay()
{
    const QDate day = m_calendar.GetCurSel();
    if (day.isValid())
        m_day = StartOfLocalDay(day);
}

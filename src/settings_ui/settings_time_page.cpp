/*
 * Runs the date and time page: LoadControls fills the date, time and zone edits from a record, the
 * radio pairs m_input and m_gps enable or disable their controls, and CollectControls writes
 * cw_date, cw_time, cw_gps_sync_time and cw_gps_timezone back. The zone lives only as
 * m_nZoneIndex, an index shared by TimeZoneLabels, TimeZoneMinutes and TimeZoneCodes, so the three
 * arrays must keep one order. The arrows step a date or time field only when the selection is
 * exactly one field as SelectFieldAt sets it, or a bare caret at 0, which steps the day or second.
 * UpdateForUnit rebuilds the layout from the dialog template every time, so language shifts never
 * pile up.
 */
#include "settings_ui/settings_time_page.h"

#include "platform/sys/c_number_text.h"
#include "platform/sys/clock.h"
#include "platform/ui/app_language.h"
#include "platform/ui/dialog_template.h"
#include "settings_ui/settings_ui_log.h"

#include <QDate>
#include <algorithm>
#include <cstdlib>

using korvi::settings::CSettingsRecord;
using korvi::settings::DeviceUnit;
using korvi::settings_ui::KeyText;

namespace {

// Read through Text(): the title's "&&" is undone by WithoutPrefixEscapes in OnInitDialog, while
// the note is shown as written.
constexpr KeyText kTimeTexts[] = {
    {"TIME_KX2R_DATE", "Date && Time", "日付と時刻", "날짜 및 시간", "Дата и время"},
    {"TIME_KX2R_EXPLAIN", "Rear camera time is automatically synchronized to the front camera time.",
     "リアカメラの時刻は、フロントカメラの時刻に自動的に同期されます。",
     "후방 카메라 시간은 전방 카메라 시간에 자동으로 동기화됩니다.",
     "Время задней камеры автоматически синхронизируется со временем передней камеры."},
};

// Resource string ids read with LoadLangString for the five headings set in OnInitDialog.
constexpr UINT IDS_DATE = 327;
constexpr UINT IDS_TIME = 328;
constexpr UINT IDS_CHANGE_INPUT = 440;
constexpr UINT IDS_GPS_SYNC = 459;
constexpr UINT IDS_TIME_ZONE = 462;

constexpr int kLastYear = 9999;  // the date edit's year has four digits

// The number at the start of `count` characters from `first`, read as the camera's C library does.
int NumberAt(const QString& text, int first, int count)
{
    // A field past the text's end gives a shorter or empty piece, since QString::mid clips to the
    // text.
    return korvi::sys::ReadCInteger(text.mid(first, count).toStdString());
}

// Zero padding puts each field at a fixed place, year 0..3, month 5..6 and day 8..9, which
// NumberAt, SelectFieldAt and StepDate rely on: 2024, 3, 7 gives "2024/03/07".
QString DateText(int year, int month, int day) { return QString::asprintf("%04d/%02d/%02d", year, month, day); }

// Hour 0..1, minute 3..4 and second 6..7 at fixed places: 9, 5, 0 gives "09:05:00".
QString TimeText(int hour, int minute, int second) { return QString::asprintf("%02d:%02d:%02d", hour, minute, second); }

// A day beyond the month's end rolls into the next month, as the system's date type does.
QDate Normalised(int year, int month, int day) { return QDate(year, month, 1).addDays(day - 1); }

// A label's text drawn without the system's mnemonic prefix: "&&" stands for one "&".
QString WithoutPrefixEscapes(QString text) { return text.replace(QStringLiteral("&&"), QStringLiteral("&")); }

// Where a language's texts need other places than the template's English ones: the right-hand
// column moved left by `rightColumnShift` so that its longest heading ends inside the page, and
// the rear note's box, kept left of the background's middle line.
struct LanguagePlaces {
    int rightColumnShift;
    CRect rearNote;
};

constexpr int kRightColumnX = 320;  // the template's controls from here on form the right column

// Japanese, Korean and Russian get the larger rear-note box, 285 by 60 against 250 by 45. Only
// Russian moves the right column, 20 units left. Any other language gets the English places.
LanguagePlaces PlacesFor(LANGID language)
{
    switch (language) {
    case 1041: return {0, CRect(CPoint(16, 40), CSize(285, 60))};
    case 1042: return {0, CRect(CPoint(16, 40), CSize(285, 60))};
    case 1049: return {-20, CRect(CPoint(16, 40), CSize(285, 60))};
    default: return {0, CRect(CPoint(16, 40), CSize(250, 45))};
    }
}

}  // namespace

// Index 16 is "0", the entry OnGpsOn falls back to when the computer's zone cannot be read.
const std::array<const char*, 40> CSettingsZR3TimeDlg::TimeZoneLabels = {
    "-12:00", "-11:00", "-10:00", "-09:00", "-08:00", "-07:00", "-06:00", "-05:30", "-05:00", "-04:30",
    "-04:00", "-03:30", "-03:00", "-02:30", "-02:00", "-01:00", "0",      "+01:00", "+02:00", "+02:30",
    "+03:00", "+03:30", "+04:00", "+04:30", "+05:00", "+05:30", "+05:45", "+06:00", "+06:30", "+07:00",
    "+07:30", "+08:00", "+08:30", "+09:00", "+09:30", "+10:00", "+10:30", "+11:00", "+12:00", "+13:00"};

// OnGpsOn searches this array for the nearest offset: index 33 is 540, shown as "+09:00" and
// stored as code 900.
const std::array<int, 40> CSettingsZR3TimeDlg::TimeZoneMinutes = {
    -720, -660, -600, -540, -480, -420, -360, -330, -300, -270, -240, -210, -180, -150, -120, -60, 0,   60,  120, 150,
    180,  210,  240,  270,  300,  330,  345,  360,  390,  420,  450,  480,  510,  540,  570,  600, 630, 660, 720, 780};

// The base handler is never called, so the press does nothing else; SelectFieldAt sets focus and
// the selection itself. With onPress unset, the press is dropped.
void CFieldEdit::OnLButtonDown(UINT, CPoint point)
{
    // The page picks the field; the edit never sees the press.
    if (onPress)
        onPress(point);
}

// The up and down arrows of date and time go through StepDate and StepTime with +1 or -1. The zone
// arrows move m_nZoneIndex.
CSettingsZR3TimeDlg::CSettingsZR3TimeDlg(korvi::settings_ui::SettingsPageHost& window)
    : CSettingsFormPage(IDD, window, {"cw_gps_sync_time", "cw_gps_timezone"}, kTimeTexts)
{
    MapCommand(IDC_RADIO_INPUT_ON, &CSettingsZR3TimeDlg::OnInputOn);
    MapCommand(IDC_RADIO_INPUT_OFF, &CSettingsZR3TimeDlg::OnInputOff);
    MapCommand(IDC_RADIO_GPS_ON, &CSettingsZR3TimeDlg::OnGpsOn);
    MapCommand(IDC_RADIO_GPS_OFF, &CSettingsZR3TimeDlg::OnGpsOff);
    MapCommand(IDC_DATE_UP, &CSettingsZR3TimeDlg::OnDateUp);
    MapCommand(IDC_DATE_DOWN, &CSettingsZR3TimeDlg::OnDateDown);
    MapCommand(IDC_TIME_UP, &CSettingsZR3TimeDlg::OnTimeUp);
    MapCommand(IDC_TIME_DOWN, &CSettingsZR3TimeDlg::OnTimeDown);
    MapCommand(IDC_ZONE_UP, &CSettingsZR3TimeDlg::OnZoneUp);
    MapCommand(IDC_ZONE_DOWN, &CSettingsZR3TimeDlg::OnZoneDown);
}

// Attaches each member to its template control; m_input and m_gps each take their two radio ids
// and the two labels beside them. Every later method reaches the controls only through these
// members.
void CSettingsZR3TimeDlg::DoDataExchange()
{
    m_editDate.SubclassDlgItem(IDC_EDIT_DATE, this);
    m_editTime.SubclassDlgItem(IDC_EDIT_TIME, this);
    m_editZone.SubclassDlgItem(IDC_EDIT_ZONE, this);
    m_btnDateUp.SubclassDlgItem(IDC_DATE_UP, this);
    m_btnDateDown.SubclassDlgItem(IDC_DATE_DOWN, this);
    m_btnTimeUp.SubclassDlgItem(IDC_TIME_UP, this);
    m_btnTimeDown.SubclassDlgItem(IDC_TIME_DOWN, this);
    m_btnZoneUp.SubclassDlgItem(IDC_ZONE_UP, this);
    m_btnZoneDown.SubclassDlgItem(IDC_ZONE_DOWN, this);
    m_staticChangeInput.SubclassDlgItem(IDC_STATIC_CHANGE_INPUT, this);
    m_staticDate.SubclassDlgItem(IDC_STATIC_DATE, this);
    m_staticTime.SubclassDlgItem(IDC_STATIC_TIME, this);
    m_staticGpsSync.SubclassDlgItem(IDC_STATIC_GPS_SYNC, this);
    m_staticZone.SubclassDlgItem(IDC_STATIC_ZONE, this);
    m_staticRearTitle.SubclassDlgItem(IDC_STATIC_REAR_TITLE, this);
    m_staticRearText.SubclassDlgItem(IDC_STATIC_REAR_TEXT, this);
    m_input.Bind(this, IDC_RADIO_INPUT_ON, IDC_RADIO_INPUT_OFF, IDC_STATIC_INPUT_ON, IDC_STATIC_INPUT_OFF);
    m_gps.Bind(this, IDC_RADIO_GPS_ON, IDC_RADIO_GPS_OFF, IDC_STATIC_GPS_ON, IDC_STATIC_GPS_OFF);
}

BOOL CSettingsZR3TimeDlg::OnInitDialog()
{
    CSettingsFormPage::OnInitDialog();

    // Five headings come from the resource strings of the interface language; the rear title comes
    // from kTimeTexts with its "&&" undone.
    const std::pair<CRyxStaticTrans*, QString> headings[] = {
        {&m_staticChangeInput, LoadLangString(IDS_CHANGE_INPUT)},
        {&m_staticDate, LoadLangString(IDS_DATE)},
        {&m_staticTime, LoadLangString(IDS_TIME)},
        {&m_staticGpsSync, LoadLangString(IDS_GPS_SYNC)},
        {&m_staticZone, LoadLangString(IDS_TIME_ZONE)},
        {&m_staticRearTitle, WithoutPrefixEscapes(Text("TIME_KX2R_DATE"))},
    };
    for (const auto& [label, text] : headings) {
        StyleTitle(*label);
        label->SetWindowText(text);
    }
    StyleLabel(m_staticRearText);
    m_staticRearText.SetWindowText(Text("TIME_KX2R_EXPLAIN"));

    for (CRyxSkinButton* up : {&m_btnDateUp, &m_btnTimeUp, &m_btnZoneUp}) {
        up->SetBitmaps(448, 450, 449, 0, 0);
        up->SetWindowText(QString());
    }
    for (CRyxSkinButton* down : {&m_btnDateDown, &m_btnTimeDown, &m_btnZoneDown}) {
        down->SetBitmaps(445, 447, 446, 0, 0);
        down->SetWindowText(QString());
    }
    // The two CFieldEdit members are cast to their base so the braced list has one element type.
    // Each edit keeps its template position and gets the size 195 by 19.
    for (CRyxImageEdit* edit :
         {static_cast<CRyxImageEdit*>(&m_editDate), static_cast<CRyxImageEdit*>(&m_editTime), &m_editZone}) {
        edit->SetBackgroundBitmap(295);
        CRect box;
        edit->GetWindowRect(&box);
        ScreenToClient(&box);
        edit->MoveWindow(box.left, box.top, 195, 19);
    }
    // The flag gives SelectFieldAt the date layout or the time layout. The zone edit is a plain
    // CRyxImageEdit with no handler, so a press there behaves normally.
    m_editDate.onPress = [this](CPoint point) { SelectFieldAt(m_editDate, point, true); };
    m_editTime.onPress = [this](CPoint point) { SelectFieldAt(m_editTime, point, false); };

    // Places and shows the controls for the language and unit before any record is loaded.
    UpdateForUnit();
    return TRUE;
}

void CSettingsZR3TimeDlg::PlaceForLanguage()
{
    // The template holds the English places; another language moves what its texts need moved.
    const auto form = korvi::ui::LoadDialogTemplate(IDD);
    // With no template, every control keeps the place it already has.
    if (!form)
        return;
    const LanguagePlaces places = PlacesFor(GetLanguage());
    for (const auto& control : form->controls) {
        CWnd* item = GetDlgItem(control.id);
        if (!item)
            continue;
        CRect rect = control.rect;
        // The rear note takes its box whole. Any other control whose template left edge is at 320
        // or more moves by the shift, so a Russian control at 330 goes to 310.
        if (control.id == IDC_STATIC_REAR_TEXT)
            rect = places.rearNote;
        else if (rect.left >= kRightColumnX)
            rect.OffsetRect(places.rightColumnShift, 0);
        item->MoveWindow(rect.left, rect.top, rect.Width(), rect.Height());
    }
}

void CSettingsZR3TimeDlg::UpdateForUnit()
{
    PlaceForLanguage();
    // A KX2_R hides every clock and zone control and both radio pairs, and shows only the rear
    // title and note; every other unit gets the reverse.
    const bool rear = m_window.Unit() == DeviceUnit::KX2_R;
    const int clockControls = rear ? SW_HIDE : SW_SHOW;
    for (CWnd* control :
         std::initializer_list<CWnd*>{&m_staticChangeInput, &m_staticDate, &m_staticTime, &m_staticGpsSync,
                                      &m_staticZone, &m_editDate, &m_editTime, &m_editZone, &m_btnDateUp,
                                      &m_btnDateDown, &m_btnTimeUp, &m_btnTimeDown, &m_btnZoneUp, &m_btnZoneDown})
        control->ShowWindow(clockControls);
    m_input.Show(!rear);
    m_gps.Show(!rear);
    m_staticRearTitle.ShowWindow(rear ? SW_SHOW : SW_HIDE);
    m_staticRearText.ShowWindow(rear ? SW_SHOW : SW_HIDE);
}

void CSettingsZR3TimeDlg::LoadControls(const CSettingsRecord& record)
{
    // When FilesRead() has its lowest bit set, the record's cw_date and cw_time decide whether
    // input starts on; otherwise input starts off.
    if (m_window.FilesRead() & 1) {
        const QString date = QString::fromStdString(record.cw_date);
        // The fields are read at the places DateText writes, so "2024/03/07" gives 2024, 3 and 7.
        // A day up to 31 passes in any month.
        const int year = NumberAt(date, 0, 4);
        const int month = NumberAt(date, 5, 2);
        const int day = NumberAt(date, 8, 2);
        // An empty value stands for "do not set", never for midnight or a date.
        const bool dateValid = !date.isEmpty() && year >= 1901 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
        m_editDate.SetWindowText(dateValid ? DateText(year, month, day) : QString());

        const QString time = QString::fromStdString(record.cw_time);
        const int hour = NumberAt(time, 0, 2);
        const int minute = NumberAt(time, 3, 2);
        const int second = NumberAt(time, 6, 2);
        const bool timeValid =
            !time.isEmpty() && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
        m_editTime.SetWindowText(timeValid ? TimeText(hour, minute, second) : QString());

        // Input starts on only when both edits were filled. OnInputOn then refills them from the
        // computer's clock, so the record's values set the radio but not the text shown.
        const bool both = !m_editDate.GetWindowText().isEmpty() && !m_editTime.GetWindowText().isEmpty();
        if (both)
            OnInputOn();
        else
            OnInputOff();
        m_input.Set(both);
    } else {
        // Only the camera's own file: the clock's date and time, not to be set unless asked.
        OnInputOn();
        // OnInputOn fills the edits with the current date and time, and OnInputOff then disables
        // them, so the page shows the clock greyed out.
        OnInputOff();
        m_input.Set(false);
    }

    // Only 1 counts as on. OnGpsOn picks the computer's zone here, but the search below then
    // replaces that index with the record's.
    const bool synced = record.cw_gps_sync_time == 1;
    m_gps.Set(synced);
    if (synced)
        OnGpsOn();
    else
        OnGpsOff();
    // A code not in TimeZoneCodes gives index 0, which is -12:00; 900 is found at 33 and shown as
    // "+09:00".
    const auto code = std::find(korvi::settings_ui::TimeZoneCodes.begin(), korvi::settings_ui::TimeZoneCodes.end(),
                                record.cw_gps_timezone);
    m_nZoneIndex = code == korvi::settings_ui::TimeZoneCodes.end()
                       ? 0
                       : static_cast<int>(code - korvi::settings_ui::TimeZoneCodes.begin());
    ShowZone();
}

void CSettingsZR3TimeDlg::ApplyDefaultControls(DeviceUnit)
{
    // The unit is ignored: the edits show the current time but stay disabled, and OnGpsOn then
    // OnGpsOff leave the computer's nearest zone shown with the zone controls disabled.
    ShowCurrentDateTime();
    OnInputOff();
    m_input.Set(false);
    m_gps.Set(false);
    OnGpsOn();
    OnGpsOff();
}

void CSettingsZR3TimeDlg::CollectControls(CSettingsRecord& record)
{
    // With input off both strings are cleared, the empty value LoadControls reads as not set. The
    // zone code is written only while sync is on, and 0 otherwise.
    if (m_input.IsOn()) {
        record.cw_date = m_editDate.GetWindowText().toStdString();
        record.cw_time = m_editTime.GetWindowText().toStdString();
    } else {
        record.cw_date.clear();
        record.cw_time.clear();
    }
    record.cw_gps_sync_time = m_gps.IsOn() ? 1 : 0;
    record.cw_gps_timezone =
        record.cw_gps_sync_time == 1 ? korvi::settings_ui::TimeZoneCodes[std::clamp(m_nZoneIndex, 0, 39)] : 0;
}

void CSettingsZR3TimeDlg::ShowCurrentDateTime()
{
    SYSTEMTIME now;
    // The computer's local time, written in the formats NumberAt reads back.
    GetLocalTime(&now);
    m_editDate.SetWindowText(DateText(now.wYear, now.wMonth, now.wDay));
    m_editTime.SetWindowText(TimeText(now.wHour, now.wMinute, now.wSecond));
}

void CSettingsZR3TimeDlg::EnableClockControls(bool enable)
{
    // The zone controls are handled separately by EnableZoneControls, and the radio pairs are not
    // touched.
    for (CWnd* control : std::initializer_list<CWnd*>{&m_editDate, &m_editTime, &m_btnDateUp, &m_btnDateDown,
                                                      &m_btnTimeUp, &m_btnTimeDown})
        control->EnableWindow(enable);
}

void CSettingsZR3TimeDlg::EnableZoneControls(bool enable)
{
    for (CWnd* control : std::initializer_list<CWnd*>{&m_editZone, &m_btnZoneUp, &m_btnZoneDown})
        control->EnableWindow(enable);
}

void CSettingsZR3TimeDlg::OnInputOn()
{
    // Each switch to input on overwrites whatever the edits held with the current date and time.
    ShowCurrentDateTime();
    EnableClockControls(true);
}

void CSettingsZR3TimeDlg::OnInputOff() { EnableClockControls(false); }

void CSettingsZR3TimeDlg::OnGpsOn()
{
    EnableZoneControls(true);
    TIME_ZONE_INFORMATION zone;
    const DWORD state = GetTimeZoneInformation(&zone);
    if (state == TIME_ZONE_ID_INVALID) {
        qCDebug(lcSettingsUi, "GTZI failed (%u)", static_cast<unsigned>(GetLastError()));
        m_nZoneIndex = 16;  // GMT: nothing better is known
    } else {
        qCDebug(lcSettingsUi, "%s", (state == TIME_ZONE_ID_DAYLIGHT ? zone.DaylightName : zone.StandardName).c_str());
        // The zone's standard offset, east positive: the nearest of the 40, the first of equals.
        const int east = -zone.Bias;
        m_nZoneIndex = 0;
        // Strict less-than keeps the first of equal distances: an offset of -315 minutes is 15
        // from both -330 and -300 and takes index 7. A Bias of -540 gives east 540, which is index
        // 33.
        for (int i = 1; i < static_cast<int>(TimeZoneMinutes.size()); ++i) {
            if (std::abs(TimeZoneMinutes[i] - east) < std::abs(TimeZoneMinutes[m_nZoneIndex] - east))
                m_nZoneIndex = i;
        }
    }
    ShowZone();
}

void CSettingsZR3TimeDlg::OnGpsOff() { EnableZoneControls(false); }

void CSettingsZR3TimeDlg::OnZoneUp()
{
    // Up moves west toward -12:00 and stops at index 0; down moves east and stops at 39, which is
    // +13:00.
    m_nZoneIndex = std::max(m_nZoneIndex - 1, 0);
    ShowZone();
}

void CSettingsZR3TimeDlg::OnZoneDown()
{
    m_nZoneIndex = std::min(m_nZoneIndex + 1, 39);
    ShowZone();
}

void CSettingsZR3TimeDlg::ShowZone()
{
    // The clamp keeps an index outside 0..39 from indexing past the labels.
    m_editZone.SetWindowText(QString::fromLatin1(TimeZoneLabels[std::clamp(m_nZoneIndex, 0, 39)]));
}

void CSettingsZR3TimeDlg::SelectFieldAt(CFieldEdit& edit, CPoint point, bool date)
{
    // CharFromPos packs the character index into its low word. A press past the last field leaves
    // the selection unchanged. The selections made here are exactly the ones StepDate and StepTime
    // accept.
    const int position = LOWORD(static_cast<DWORD>(edit.CharFromPos(point)));
    // Date: year 0..4, month 5..7, day 8..10; time: hour 0..2, minute 3..5, second 6..8.
    int start = -1;
    if (date)
        start = position <= 4 ? 0 : position <= 7 ? 5 : position <= 10 ? 8 : -1;
    else
        start = position <= 2 ? 0 : position <= 5 ? 3 : position <= 8 ? 6 : -1;
    if (start < 0)
        return;
    // The year is four characters wide and every other field two, so a press at 9 selects 8 to 10.
    const int end = date ? (start == 0 ? 4 : start + 2) : start + 2;
    edit.SetFocus();
    edit.SetSel(start, end);
}

void CSettingsZR3TimeDlg::StepDate(int step)
{
    int s = 0;
    int e = 0;
    m_editDate.GetSel(s, e);
    const QString text = m_editDate.GetWindowText();
    int year = NumberAt(text, 0, 4);
    int month = NumberAt(text, 5, 2);
    int day = NumberAt(text, 8, 2);
    // The whole text must parse as a date with a year after 1900 and valid-looking month and day,
    // or the arrow does nothing.
    if (year <= 1900 || month < 1 || month > 12 || day < 1 || day > 31)
        return;

    QDate date;
    QString field;
    // Only a selection equal to one field as SelectFieldAt sets it is stepped. Anything else, such
    // as a drag over two fields, returns without a change.
    if (s == 0 && e == 4) {
        // Up stops at kLastYear and down at 1970: 1971 goes to 1970, and 1970 stays.
        if (step > 0)
            year = std::min(year + 1, kLastYear);
        else
            year = year >= 1971 ? year - 1 : 1970;
        // Only the stepped field's text is replaced, taken from the normalised date; the other
        // fields keep their characters.
        date = Normalised(year, month, day);
        field = QString::number(date.year());
    } else if (s == 5 && e == 7) {
        month = step > 0 ? (month == 12 ? 1 : month + 1) : (month == 1 ? 12 : month - 1);
        date = Normalised(year, month, day);
        field = QString::asprintf("%02d", date.month());
    } else if ((s == 8 && e == 10) || (s == 0 && e == 0)) {
        if (step > 0) {
            day = day == 31 ? 1 : day + 1;
        } else {
            day = day == 1 ? 31 : day - 1;
            // Downwards from the 1st the day wraps to the month's last day.
            while (day > 28 && Normalised(year, month, day).month() != month)
                --day;
        }
        date = Normalised(year, month, day);
        field = QString::asprintf("%02d", date.day());
    } else {
        return;
    }
    if (s == 0 && e == 0) {  // a bare caret steps the day: its characters are replaced, nothing inserted
        s = 8;
        e = 10;
    }
    // Replacing exactly the selected characters with text of the same width keeps every other
    // field at its place.
    m_editDate.SetSel(s, e, TRUE);
    m_editDate.ReplaceSel(field);
    m_editDate.SetFocus();
    // The field is reselected, so the next arrow press steps the same field again.
    m_editDate.SetSel(s, s + static_cast<int>(field.size()));
}

void CSettingsZR3TimeDlg::StepTime(int step)
{
    int s = 0;
    int e = 0;
    m_editTime.GetSel(s, e);
    const QString text = m_editTime.GetWindowText();
    int values[3] = {NumberAt(text, 0, 2), NumberAt(text, 3, 2), NumberAt(text, 6, 2)};
    // Any field out of range, as in "24:00:00", makes the arrows do nothing.
    if (values[0] < 0 || values[0] > 23 || values[1] < 0 || values[1] > 59 || values[2] < 0 || values[2] > 59)
        return;
    int field = -1;
    if (s == 0 && e == 2)
        field = 0;
    else if (s == 3 && e == 5)
        field = 1;
    else if ((s == 6 && e == 8) || (s == 0 && e == 0))
        field = 2;
    if (field < 0)
        return;
    const int modulus = field == 0 ? 24 : 60;
    // Adding the modulus keeps the sum positive before the remainder: hour 00 down gives (0 - 1 +
    // 24) % 24 = 23, and second 59 up gives (59 + 1 + 60) % 60 = 0, with no carry into the minute.
    const int value = (values[field] + step + modulus) % modulus;
    // A bare caret at 0 steps the seconds, and start = 2 * 3 = 6 puts the new text over them
    // rather than at the caret.
    const int start = field * 3;
    m_editTime.SetSel(start, start + 2, TRUE);
    m_editTime.ReplaceSel(QString::asprintf("%02d", value));
    m_editTime.SetFocus();
    m_editTime.SetSel(start, start + 2);
}

// The date and time page in the real settings window: what it loads from which file, the zones it
// shows and keeps, the spin buttons' stepping of the field picked with the mouse, the computer's
// zone, the rear unit's note, its layout in the four languages. The clock stands still at
// 2031/05/06 07:08:09. Keeps pictures in <build>/screenshots/settings_time_<language>.png.
#include "page_text_fit.h"
#include "platform/sys/clock.h"
#include "platform/sys/system_services.h"
#include "settings_ui/settings_time_page.h"
#include "settings_window_fixture.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTextEdit>

#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>

using korvi::settings::CSettingsInfo;
using korvi::settings::CSettingsRecord;
using korvi::settings::DeviceUnit;
using korvi::test::CameraRecord;
using korvi::test::Card;
using korvi::test::Collected;
using korvi::test::Open;
using korvi::test::Press;
using korvi::test::ReadFile;

namespace {

// The fields follow SYSTEMTIME's order: year, month, day of the week, day, hour, minute, second,
// milliseconds. Whenever the page takes the time from the clock, the cases below expect
// "2031/05/06" and "07:08:09".
constexpr SYSTEMTIME kNow{2031, 5, 2, 6, 7, 8, 9, 0};

// The window's services with the clock standing still.
struct Ui : korvi::test::Ui {
    // Declared before binding on purpose. Members are built in declaration order, and WithClock
    // hands out this member's address. Moving it below binding would bind a clock that is not yet
    // constructed.
    korvi::sys::FixedClock clock{kNow};
    korvi::sys::SystemServicesBinding binding{WithClock()};
    // Starts from the services currently bound and swaps in only the clock, so every other service
    // the window uses stays as it was.
    korvi::sys::SystemServices WithClock()
    {
        korvi::sys::SystemServices services = korvi::sys::BoundSystemServices();
        services.clock = &clock;
        return services;
    }
};

// The computer's time zone for as long as the object lives.
class ZoneOfTheComputer {
public:
    // The old TZ value is copied into a string before setenv runs, because the pointer that getenv
    // returns may no longer be valid once the environment changes.
    explicit ZoneOfTheComputer(const char* zone)
    {
        if (const char* was = std::getenv("TZ"))
            previous_ = was;
        // The last argument 1 overwrites any zone already set.
        setenv("TZ", zone, 1);
    }
    // Puts back the saved zone, or removes TZ when none was set at construction, so one case's
    // zone does not carry into the next.
    ~ZoneOfTheComputer()
    {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
    }

private:
    // Empty when TZ was unset at construction.
    std::optional<std::string> previous_;
};

// The time page is taken to be the first of the dialog's pages.
CSettingsZR3TimeDlg& TimePage(CSettingsDlg& dlg) { return *dynamic_cast<CSettingsZR3TimeDlg*>(dlg.Pages()[0]); }

QString Text(CWnd& control) { return control.GetWindowText(); }

// A set ignores line order and duplicates, so comparing two reads shows only the lines that
// appeared or went away. std::getline splits on '\n' alone, so in a file with CRLF endings each
// line keeps its '\r', which is why the comparisons below cut at it.
std::set<std::string> KeyLines(const std::filesystem::path& file)
{
    std::set<std::string> lines;
    std::istringstream in(ReadFile(file));
    for (std::string line; std::getline(in, line);)
        lines.insert(line);
    return lines;
}

// A record with the page's keys as given, the rest as a camera of the unit has them.
CSettingsRecord WithTime(DeviceUnit unit, std::string date, std::string time, int sync, int zone)
{
    // Starts from the unit's camera record, so only the four time keys differ from what a camera
    // of that unit writes.
    CSettingsRecord r = CameraRecord(unit);
    r.cw_date = std::move(date);
    r.cw_time = std::move(time);
    r.cw_gps_sync_time = sync;
    r.cw_gps_timezone = zone;
    return r;
}

}  // namespace

TEST(TimePage, TheStoredDateAndTimeShowOnlyFromTheProgramsFile)
{
    struct Case {
        bool programsFile;  // else only the camera's setting.ini
        std::string date, time;
        bool on;
        QString shownDate, shownTime;
    };
    // Date and time are judged each on its own: the date shows only when valid, and the time only
    // when valid, with a one-digit hour padded to two. Set-clock turns on only when both are
    // valid, and then both edits show the clock rather than the file, e.g. 2024/02/29 00:00:00
    // shows 2031/05/06 07:08:09. With the time empty the page stays off yet still shows the date.
    // With only setting.ini the page stays off and shows the clock.
    const Case cases[] = {
        // valid date and time: set the clock, from now
        {true, "2024/02/29", "00:00:00", true, "2031/05/06", "07:08:09"},
        {true, "2024/02/29", "", false, "2024/02/29", ""},
        {true, "1900/12/01", "23:59:59", false, "", "23:59:59"},
        {true, "2024/13/01", "24:00:00", false, "", ""},
        {true, "2024-1-5", "7:08:09", false, "", "07:08:09"},  // read by position, as the camera does
        {false, "2024/02/29", "12:00:00", false, "2031/05/06", "07:08:09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date + " " + c.time + (c.programsFile ? " setting_pcm.ini" : " setting.ini"));
        Ui ui;
        Card card;
        // Writes the same record either to the program's file or to the camera's, so the two
        // branches differ only in which file the page finds.
        card.Write(c.programsFile ? card.Pcm() : card.Device(), WithTime(DeviceUnit::KX2_F, c.date, c.time, 0, 0),
                   DeviceUnit::KX2_F);
        auto dlg = Open(card, ui);
        // Opening raises no message box for any of these files.
        ASSERT_TRUE(ui.modal.Boxes().empty());
        CSettingsZR3TimeDlg& page = TimePage(*dlg);
        EXPECT_EQ(page.m_input.IsOn(), c.on);
        EXPECT_EQ(page.m_input.IsOff(), !c.on);
        EXPECT_EQ(Text(page.m_editDate), c.shownDate);
        EXPECT_EQ(Text(page.m_editTime), c.shownTime);
        // The two edits and one button of each spin pair follow the set-clock switch.
        for (CWnd* control :
             std::initializer_list<CWnd*>{&page.m_editDate, &page.m_editTime, &page.m_btnDateUp, &page.m_btnTimeDown})
            EXPECT_EQ(control->IsWindowEnabled(), c.on);
        // While set-clock is on, the collected date and time come from the clock. When it is off
        // both are empty strings, even when a date was displayed.
        const CSettingsRecord collected = Collected(*dlg);
        EXPECT_EQ(collected.cw_date, c.on ? "2031/05/06" : "");
        EXPECT_EQ(collected.cw_time, c.on ? "07:08:09" : "");
    }
}

TEST(TimePage, ZonesLoadByCodeAndAnUnknownOneIsKeptUntilChanged)
{
    struct Case {
        int sync, zone;
        QString shown;
        bool zoneEnabled;
        int collectedZone;           // untouched
        int collectedAfterDownStep;  // one step of the zone down button
    };
    // The zone list runs from -12:00 upward to +13:00, and the down button moves to the next later
    // entry, e.g. 545 steps to 600. A code the list lacks, like 1400, shows index 0 but is
    // collected unchanged until a press; the press then steps from index 0 to -1100. At 1300, the
    // last entry, a down press leaves it there.
    const Case cases[] = {
        {1, 545, "+05:45", true, 545, 600},       {1, 600, "+06:00", true, 600, 630},
        {1, 1400, "-12:00", true, 1400, -1100},  // unknown: index 0 shown, the file's code kept
        {1, 1300, "+13:00", true, 1300, 1300},   // the last zone stays the last
        {1, -1200, "-12:00", true, -1200, -1100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        Ui ui;
        Card card;
        card.Write(card.Pcm(), WithTime(DeviceUnit::KX2_F, "", "", c.sync, c.zone), DeviceUnit::KX2_F);
        auto dlg = Open(card, ui);
        CSettingsZR3TimeDlg& page = TimePage(*dlg);
        EXPECT_TRUE(page.m_gps.IsOn());
        EXPECT_EQ(Text(page.m_editZone), c.shown);
        EXPECT_EQ(page.m_editZone.IsWindowEnabled(), c.zoneEnabled);
        EXPECT_EQ(Collected(*dlg).cw_gps_timezone, c.collectedZone);
        // A press replaces a kept unknown code with the code of the newly shown entry.
        Press(page.m_btnZoneDown);
        EXPECT_EQ(Collected(*dlg).cw_gps_timezone, c.collectedAfterDownStep);
        // Stepping the zone leaves the sync key at 1.
        EXPECT_EQ(Collected(*dlg).cw_gps_sync_time, 1);

        // GPS OFF stores neither sync nor zone, whatever the zone shows.
        Press(page.m_gps.m_off);
        // The zone edit follows the GPS switch.
        EXPECT_FALSE(page.m_editZone.IsWindowEnabled());
        EXPECT_EQ(Collected(*dlg).cw_gps_sync_time, 0);
        EXPECT_EQ(Collected(*dlg).cw_gps_timezone, 0);
    }
}

TEST(TimePage, TheZoneButtonsStopAtBothEnds)
{
    Ui ui;
    Card card;
    // -1100 is the second entry, so the two up presses reach the first entry and then press once
    // beyond it.
    card.Write(card.Pcm(), WithTime(DeviceUnit::KX2_F, "", "", 1, -1100), DeviceUnit::KX2_F);
    auto dlg = Open(card, ui);
    CSettingsZR3TimeDlg& page = TimePage(*dlg);
    Press(page.m_btnZoneUp);
    Press(page.m_btnZoneUp);
    EXPECT_EQ(Text(page.m_editZone), "-12:00");
    // There are at least as many presses as steps from -12:00 to +13:00. Ending on +13:00 shows
    // that the down button holds at the last entry instead of wrapping.
    for (int i = 0; i < 45; ++i)
        Press(page.m_btnZoneDown);
    EXPECT_EQ(Text(page.m_editZone), "+13:00");
    // The collected code is the last entry's, matching what the edit shows.
    EXPECT_EQ(Collected(*dlg).cw_gps_timezone, 1300);
}

// The spin buttons step the selected field of the date or time edit, or the day (second) when
// only the caret stands at the start.
TEST(TimePage, SpinButtonsStepTheSelectedField)
{
    Ui ui;
    Card card;  // no file: the initial values, set-clock OFF
    auto dlg = Open(card, ui);
    CSettingsZR3TimeDlg& page = TimePage(*dlg);
    // Without a file set-clock starts off, and the edits and spin buttons stay disabled until it
    // is switched on.
    Press(page.m_input.m_on);
    ASSERT_TRUE(page.m_editDate.IsWindowEnabled());

    struct Case {
        bool date;
        QString text;
        int start, end;
        int step;
        QString expected;
        int selectedStart, selectedEnd;  // after the step
    };
    // The fields are year 0..4, month 5..7 and day 8..10, or hour 0..2, minute 3..5 and second
    // 6..8. Each wraps within its range without carrying: the day wraps to the month's last day
    // (29 in 2024/02, 28 in 2025/02), and 12:59:30 plus a minute gives 12:00:30. The year stops at
    // 1970 and is raised to 1970 from below. A caret at the start picks and selects the day or
    // second. A selection over no whole field, or an invalid date or time, changes nothing.
    const Case cases[] = {
        {true, "2026/04/01", 8, 10, -1, "2026/04/30", 8, 10}, {true, "2026/03/01", 8, 10, -1, "2026/03/31", 8, 10},
        {true, "2025/02/01", 8, 10, -1, "2025/02/28", 8, 10}, {true, "2024/02/01", 8, 10, -1, "2024/02/29", 8, 10},
        {true, "2026/01/31", 8, 10, +1, "2026/01/01", 8, 10}, {true, "2026/04/30", 8, 10, +1, "2026/04/01", 8, 10},
        {true, "2026/01/31", 0, 0, +1, "2026/01/01", 8, 10},  // the caret at the start: the day
        {true, "2026/12/15", 5, 7, +1, "2026/01/15", 5, 7},   {true, "2026/01/15", 5, 7, -1, "2026/12/15", 5, 7},
        {true, "1970/06/15", 0, 4, -1, "1970/06/15", 0, 4},   {true, "1971/06/15", 0, 4, -1, "1970/06/15", 0, 4},
        {true, "1950/06/15", 0, 4, -1, "1970/06/15", 0, 4},   {true, "2026/06/15", 0, 4, +1, "2027/06/15", 0, 4},
        {true, "2026/06/15", 1, 3, +1, "2026/06/15", 1, 3},    // no field
        {true, "1900/06/15", 8, 10, +1, "1900/06/15", 8, 10},  // not a date
        {false, "12:59:30", 3, 5, +1, "12:00:30", 3, 5},      {false, "00:10:10", 0, 2, -1, "23:10:10", 0, 2},
        {false, "23:10:10", 0, 2, +1, "00:10:10", 0, 2},      {false, "23:59:59", 6, 8, +1, "23:59:00", 6, 8},
        {false, "10:00:00", 6, 8, -1, "10:00:59", 6, 8},      {false, "10:00:00", 0, 0, +1, "10:00:01", 6, 8},
        {false, "24:00:00", 0, 2, +1, "24:00:00", 0, 2},  // not a time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.text + QStringLiteral(" %1..%2 %3").arg(c.start).arg(c.end).arg(c.step)).toStdString());
        CFieldEdit& edit = c.date ? page.m_editDate : page.m_editTime;
        // Text and selection are set anew for each case, so no case depends on another's result.
        edit.SetWindowText(c.text);
        edit.SetSel(c.start, c.end);
        // The up button for a positive step, the down button for a negative one, on the pair that
        // matches the edit.
        Press(c.date ? (c.step > 0 ? page.m_btnDateUp : page.m_btnDateDown)
                     : (c.step > 0 ? page.m_btnTimeUp : page.m_btnTimeDown));
        EXPECT_EQ(Text(edit), c.expected);
        // Starting from -1 makes a GetSel that leaves them unset fail the checks.
        int start = -1;
        int end = -1;
        edit.GetSel(start, end);
        EXPECT_EQ(start, c.selectedStart);
        EXPECT_EQ(end, c.selectedEnd);
    }
}

TEST(TimePage, TheComputersZoneIsPreselectedByItsStandardOffset)
{
    // Each zone maps to the list entry for its standard offset, so St_Johns gives -03:30 and UTC
    // shows "0". An offset missing from the list takes the nearer entry. An offset beyond the end
    // takes the last entry.
    const std::pair<const char*, QString> cases[] = {
        {"Asia/Kathmandu", "+05:45"},     {"Asia/Tokyo", "+09:00"}, {"America/St_Johns", "-03:30"}, {"UTC", "0"},
        {"Australia/Eucla", "+08:30"},     // +08:45: the nearer first of +08:30 and +09:00
        {"Pacific/Kiritimati", "+13:00"},  // +14:00: beyond the last
    };
    for (const auto& [zone, label] : cases) {
        SCOPED_TRACE(zone);
        // Built before ui, so TZ is already set when the dialog opens and is restored only after
        // the dialog and its services are gone.
        const ZoneOfTheComputer computer(zone);
        Ui ui;
        Card card;  // no file: the initial values preselect the computer's zone, GPS off
        auto dlg = Open(card, ui);
        CSettingsZR3TimeDlg& page = TimePage(*dlg);
        EXPECT_EQ(Text(page.m_editZone), label);
        EXPECT_TRUE(page.m_gps.IsOff());
        // With GPS off the zone collects as 0, though the preselected label is shown.
        EXPECT_EQ(Collected(*dlg).cw_gps_timezone, 0);
        Press(page.m_gps.m_on);
        EXPECT_EQ(Text(page.m_editZone), label);
        // Once GPS is on, the collected code is the table's code at the shown index, so the
        // preselection carries into the saved key.
        EXPECT_EQ(Collected(*dlg).cw_gps_timezone,
                  korvi::settings_ui::TimeZoneCodes[static_cast<std::size_t>(page.ZoneIndex())]);
    }
}

TEST(TimePage, TheGpsKeysComeBackAsLoadedForEveryUnit)
{
    // Covers a listed zone, a code the list lacks, sync off, a sync value other than 0 and 1, and
    // a negative half-hour zone.
    const std::pair<int, int> syncAndZone[] = {{1, 545}, {1, 1400}, {0, 0}, {2, 0}, {1, -330}};
    for (const DeviceUnit unit : {DeviceUnit::KX1, DeviceUnit::KX2_F, DeviceUnit::KX2_R}) {
        for (const auto& [sync, zone] : syncAndZone) {
            SCOPED_TRACE(std::to_string(static_cast<int>(unit)) + " " + std::to_string(sync) + " " +
                         std::to_string(zone));
            Ui ui;
            Card card;
            // The KX1 unit gets the KX1 model; both KX2 units share the KX2 model.
            card.model = unit == DeviceUnit::KX1 ? Card::kModelKX1 : Card::kModelKX2;
            card.Write(card.Pcm(), WithTime(unit, "2024/02/29", "", sync, zone), unit);
            CSettingsInfo file;
            // Reads the file back through CSettingsInfo, so the expected keys are what the file
            // holds after Write, not the values passed to WithTime.
            ASSERT_EQ(file.Read(card.Pcm(), 1), CSettingsInfo::kReadOk);
            auto dlg = Open(card, ui);
            ASSERT_TRUE(ui.modal.Boxes().empty());
            const CSettingsRecord collected = Collected(*dlg);
            EXPECT_EQ(collected.cw_gps_sync_time, file.m_pcmRecord.cw_gps_sync_time);
            EXPECT_EQ(collected.cw_gps_timezone, file.m_pcmRecord.cw_gps_timezone);
            // The empty time keeps set-clock off, so no date is collected though the file holds a
            // valid one.
            EXPECT_EQ(collected.cw_date, "");
        }
    }
}

// A press on a field of the time edit picks the field; the up button steps it; Save writes that
// one key changed. The file holds what the clock says, so nothing else moves.
TEST(TimePage, OneFieldStepWithTheMouseChangesOnlyThatKey)
{
    struct Case {
        bool date;
        int character;  // a character inside the field pressed on
        const char* changed;
    };
    // From 07:08:09, the minute spans characters 3..5 and the hour 0..2. From 2031/05/06, the day
    // spans 8..10 and the year 0..4. One up step of the pressed field gives each changed line.
    const Case cases[] = {
        {false, 4, "cw_time=07:09:09"},
        {false, 0, "cw_time=08:08:09"},
        {true, 9, "cw_date=2031/05/07"},
        {true, 2, "cw_date=2032/05/06"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.changed);
        Ui ui;
        Card card;
        // The file holds exactly the clock's date and time with set-clock on. Saving without a
        // step would write the same values, so only the stepped key can differ.
        card.Write(card.Pcm(), WithTime(DeviceUnit::KX2_F, "2031/05/06", "07:08:09", 1, 900), DeviceUnit::KX2_F);
        const std::set<std::string> before = KeyLines(card.Pcm());
        auto dlg = Open(card, ui);
        CSettingsZR3TimeDlg& page = TimePage(*dlg);
        ASSERT_TRUE(page.m_input.IsOn());
        CFieldEdit& edit = c.date ? page.m_editDate : page.m_editTime;

        // The field edit is backed by a QTextEdit, whose cursor geometry places the click below.
        auto* box = qobject_cast<QTextEdit*>(edit.Widget());
        ASSERT_NE(box, nullptr);
        QTextCursor at = box->textCursor();
        at.setPosition(c.character);
        // cursorRect is a narrow rectangle at the caret position. Moving 3 pixels right of its
        // centre lands on the character that starts there, not on the boundary before it.
        const QRect caret = box->cursorRect(at);
        const QPoint onCharacter = caret.center() + QPoint(3, 0);
        // The click goes to the viewport, the child that receives a QTextEdit's mouse events.
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, onCharacter);
        // Lets the focus and selection changes from the click take effect before the checks.
        QApplication::processEvents();
        EXPECT_TRUE(box->hasFocus());
        Press(c.date ? page.m_btnDateUp : page.m_btnTimeUp);
        Press(dlg->m_btnSave);
        // The save raises exactly one box, "Saved", and no error.
        EXPECT_EQ(ui.BoxTexts(), std::vector<QString>{"Saved"});

        const std::set<std::string> after = KeyLines(card.Pcm());
        std::vector<std::string> gone;
        std::vector<std::string> added;
        // Lines only in before went away, and lines only in after were added. Both inputs are
        // sets, so both differences come out sorted and without duplicates.
        std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(gone));
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
        ASSERT_EQ(added.size(), 1u);
        // The new line is compared without its '\r'.
        EXPECT_EQ(added[0].substr(0, added[0].find('\r')), c.changed);
        ASSERT_EQ(gone.size(), 1u);
        // "cw_time=" and "cw_date=" are both eight characters, so this checks that the removed
        // line is the same key's old value.
        EXPECT_EQ(gone[0].substr(0, 8), std::string(c.changed).substr(0, 8));
    }
}

TEST(TimePage, APressBeyondTheFieldsSelectsNothing)
{
    Ui ui;
    Card card;
    card.Write(card.Pcm(), WithTime(DeviceUnit::KX2_F, "2031/05/06", "07:08:09", 0, 0), DeviceUnit::KX2_F);
    auto dlg = Open(card, ui);
    CSettingsZR3TimeDlg& page = TimePage(*dlg);
    auto* box = qobject_cast<QTextEdit*>(page.m_editTime.Widget());
    ASSERT_NE(box, nullptr);
    // The text now runs past the time fields, so the click lands on characters that belong to none
    // of them.
    page.m_editTime.SetWindowText("07:08:09 and so on");  // typed by the user
    page.m_editTime.SetSel(3, 5);
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(190, 9));  // on "so on"
    QApplication::processEvents();
    int start = -1;
    int end = -1;
    page.m_editTime.GetSel(start, end);
    // The earlier selection 3..5 is still there, so the click picked no field.
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 5);
}

TEST(TimePage, TheRearUnitShowsOnlyItsNoteAndWritesNothing)
{
    Ui ui;
    Card card;
    card.Write(card.Pcm(), WithTime(DeviceUnit::KX2_R, "2031/05/06", "07:08:09", 1, 900), DeviceUnit::KX2_R);
    auto dlg = Open(card, ui);
    CSettingsZR3TimeDlg& page = TimePage(*dlg);
    QStringList shown;
    // Gathers the text of every visible child of the page.
    for (QObject* child : page.Widget()->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget->isVisible())
            shown << CWnd::FromWidget(widget)->GetWindowText();
    }
    EXPECT_EQ(shown,
              (QStringList{"Date & Time", "Rear camera time is automatically synchronized to the front camera time."}));
    Press(dlg->m_btnSave);
    const std::string written = ReadFile(card.Pcm());
    // Saving for the rear unit writes none of the page's four keys.
    for (const char* key : {"cw_date=", "cw_time=", "cw_gps_sync_time=", "cw_gps_timezone="})
        EXPECT_EQ(written.find(key), std::string::npos) << key;

    // Back to the front unit: the whole page again.
    Press(dlg->m_radioFront);
    // Switching to the front unit shows the edits again and hides the rear note.
    EXPECT_TRUE(page.m_editDate.IsWindowVisible());
    EXPECT_FALSE(page.GetDlgItem(CSettingsZR3TimeDlg::IDC_STATIC_REAR_TEXT)->IsWindowVisible());
}

TEST(TimePage, EveryLanguagesTextsFitAndAPictureIsKept)
{
    const QString kept = QStringLiteral(KORVI_BINARY_DIR "/screenshots");
    // mkpath creates any missing parent folders and succeeds when the folder already exists.
    QDir().mkpath(kept);
    for (const LANGID language : {1033, 1041, 1042, 1049}) {
        // Both units are tried in each language, so the rear note is measured as well as the full
        // page.
        for (const DeviceUnit unit : {DeviceUnit::KX2_F, DeviceUnit::KX2_R}) {
            SCOPED_TRACE(std::to_string(language) + (unit == DeviceUnit::KX2_R ? " rear" : " front"));
            Ui ui;
            ui.language.Set(language);
            Card card;
            card.Write(card.Pcm(), WithTime(unit, "2031/05/06", "07:08:09", 1, 545), unit);
            auto dlg = Open(card, ui);
            CSettingsZR3TimeDlg& page = TimePage(*dlg);
            // The clipped labels are joined into one string, so a failure prints them all; an
            // empty string means none is clipped.
            EXPECT_EQ(korvi::test::ClippedLabels(page).join(QStringLiteral("; ")).toStdString(), "");
            // No text reaches past the page's right edge.
            for (QObject* child : page.Widget()->children()) {
                auto* widget = qobject_cast<QWidget*>(child);
                if (!widget || !widget->isVisible())
                    continue;
                CWnd* control = CWnd::FromWidget(widget);
                int right = widget->geometry().right();
                auto* label = dynamic_cast<CRyxStaticTrans*>(control);
                // A CRyxStaticTrans with SS_CENTERIMAGE is measured by where its text ends: its x
                // plus the text's advance in its own font, rather than its widget's right edge.
                if (label && (label->GetStyle() & SS_CENTERIMAGE))
                    right = widget->x() + QFontMetrics(label->m_font.Font()).horizontalAdvance(label->GetWindowText());
                // QRect::right is the last pixel column, x + width - 1, so a value strictly below
                // the page width ends inside the page.
                EXPECT_LT(right, page.Widget()->width()) << control->GetWindowText().toStdString();
            }
            const QString name = unit == DeviceUnit::KX2_R ? QStringLiteral("/settings_time_rear_%1.png")
                                                           : QStringLiteral("/settings_time_%1.png");
            // The whole dialog is grabbed, not only the page; save returns false when the file
            // cannot be written.
            EXPECT_TRUE(dlg->Widget()->grab().save(kept + name.arg(language)));
        }
    }
}

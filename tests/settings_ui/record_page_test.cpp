// The recording page in the settings window: what it shows for a card's values, its voltage
// lists, the shutdown timer box under the mouse and the spin buttons, the enabling rules and the
// warning, what a save writes, and its layout in the four languages. The latest screenshots are
// kept in <build>/screenshots/settings_recording_<langid>.png.
#include "page_text_fit.h"
#include "settings_page_steps.h"
#include "settings_ui/settings_record_page.h"
#include "settings_window_fixture.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QTest>

#include <functional>
#include <map>
#include <sstream>
#include <tuple>

using korvi::settings::CSettingsInfo;
using korvi::settings::CSettingsRecord;
using korvi::settings::DeviceUnit;
using korvi::settings_ui::SettingsWindowOwner;
using korvi::test::CameraRecord;
using korvi::test::Card;
using korvi::test::ChangedKeys;
using korvi::test::Collected;
using korvi::test::KeyLines;
using korvi::test::Open;
using korvi::test::Press;
using korvi::test::ReadFile;
using korvi::test::Ui;

using korvi::test::ClickAt;
using korvi::test::Key;
using korvi::test::Place;
using korvi::test::Shown;

namespace {

using Page = CSettingsZR3RecordDlg;

// The recording page is entry 3 of Pages(); the EXPECT_NE turns a page of another type into a
// reported test failure.
Page& RecordPage(CSettingsDlg& dlg)
{
    auto* page = dynamic_cast<Page*>(dlg.Pages()[3]);
    EXPECT_NE(page, nullptr);
    return *page;
}

// The window on a card holding `record` for its unit, showing the recording page.
std::unique_ptr<CSettingsDlg> OpenOn(Card& card, Ui& ui, const CSettingsRecord& record, DeviceUnit unit)
{
    // The shared helper takes the unit before the record. The press on the record tab is what
    // brings this page up before any test reads its controls.
    auto dlg = korvi::test::OpenOn(card, ui, unit, record);
    Press(dlg->m_btnTabRecord);
    return dlg;
}

// A pair with both or neither radio checked shows as "?", so a broken pair stands out in a Showing
// line instead of passing for ON or OFF.
QString Pair(COnOffPair& pair) { return pair.IsOn() == pair.IsOff() ? "?" : pair.IsOn() ? "ON" : "OFF"; }

// Everything the page shows, in one line: what loading made the controls show.
std::string Showing(Page& page)
{
    int start = 0;
    int end = 0;
    page.m_editTimer.GetSel(start, end);
    // Eight sections joined by " | ". Shown gives "-" for a list with nothing selected, and the
    // parking section adds the timer text. For example, 12.3 V and 150 minutes read "parking ON
    // 12.3V 02:30".
    const QString text = QStringList{"sync " + Pair(page.m_sync),
                                     "period " + Shown(page.m_listPeriod),
                                     "always " + Pair(page.m_parkAlways),
                                     "after " + Shown(page.m_listInterval),
                                     "vehicle " + Shown(page.m_listVehicle),
                                     "parking " + Pair(page.m_parkVoltageUse) + " " + Shown(page.m_listParkVoltage) +
                                         " " + page.m_editTimer.GetWindowText(),
                                     "shutdown " + Pair(page.m_shutdownVoltageUse) + " " +
                                         Shown(page.m_listShutdownVoltage) + " driving " + Pair(page.m_driveShutdown),
                                     "order " + Shown(page.m_listOrder) + " " + Shown(page.m_listNormalEventMotion) +
                                         " " + Shown(page.m_listNormalMotionEvent)}
                             .join(" | ");
    // Returned as std::string so that EXPECT_EQ against a literal prints both whole lines when
    // they differ.
    return text.toStdString();
}

}  // namespace

// Each case starts from the unit's initial settings in language 1033 and overrides a few keys. It
// checks the one-line view, then checks that a save without edits gives back every key the card
// held.
TEST(RecordPage, ShowsTheCardsValuesAndGivesThemBackUnchanged)
{
    const struct {
        DeviceUnit unit;
        std::function<void(CSettingsRecord&)> values;
        const char* showing;
    } cases[] = {
        {DeviceUnit::KX2_F,
         [](CSettingsRecord& r) {
             // Interval 3 shows "period 3 min", and park_counter_time 2 shows "after 15 min". In
             // the other cases, 5 shows 30 min and an untouched value shows 10 min.
             r.cw_recording_interval_drive = 3;
             r.cw_park_counter_time = 2;
             r.cw_park_voltage = 12.3;
             // 150 minutes is shown as hours and minutes: 150 = 2*60 + 30 gives "02:30".
             r.cw_new_park_duration_min = 150;
             r.cw_park_shutdown_voltage = 10.9;
             r.cw_use_drive_shutdown_voltage = 0;
             // Type 3 shows the "Normal+Motion, Event" order. Percent type 2 makes its list show
             // 80%/20%.
             r.cw_limit_space_type = 3;
             r.cw_limit_space_percent_type = 2;
         },
         "sync ON | period 3 min | always OFF | after 15 min | vehicle 12 V | parking ON 12.3V 02:30 | "
         "shutdown ON 10.9V driving OFF | order Normal+Motion, Event 50%/30%/20% 80%/20%"},
        {DeviceUnit::KX1,
         [](CSettingsRecord& r) {
             r.cw_file_name_sync_type = 1;
             r.cw_use_rec_parking_always = 1;
             r.cw_park_counter_time = 5;
             // 24.8 and 23.8 lie in the 24 V lists, so the vehicle list shows "24 V" without being
             // told.
             r.cw_park_voltage = 24.8;
             r.cw_park_shutdown_voltage = 23.8;
             r.cw_limit_space_percent_type = 2;
         },
         "sync ON | period 1 min | always ON | after 30 min | vehicle 24 V | parking ON 24.8V 24:00 | "
         "shutdown ON 23.8V driving ON | order Normal, Event, Motion 70%/20%/10% 70%/30%"},
        {DeviceUnit::KX2_R,
         [](CSettingsRecord& r) {
             r.cw_recording_interval_drive = 5;
             // With the parking flag 0 and voltage 0.0, the pair shows OFF, the list shows nothing
             // ("-") and the timer still shows "24:00".
             r.cw_park_voltage_use_flag = 0;
             r.cw_park_voltage = 0.0;
             r.cw_park_shutdown_voltage = 10.7;
             r.cw_limit_space_type = 1;
         },
         "sync OFF | period 5 min | always OFF | after 10 min | vehicle 12 V | parking OFF - 24:00 | "
         "shutdown ON 10.7V driving ON | order Chronological 50%/30%/20% 70%/30%"},
        {DeviceUnit::KX2_R,
         [](CSettingsRecord& r) {
             r.cw_park_voltage = 23.6;
             // 5999 = 99*60 + 59 is the largest value the "HH:MM" box can show. A shutdown flag of
             // 0 leaves the shutdown list empty.
             r.cw_new_park_duration_min = 5999;
             r.cw_shutdown_voltage_use_flag = 0;
         },
         "sync OFF | period 1 min | always OFF | after 10 min | vehicle 24 V | parking ON 23.6V 99:59 | "
         "shutdown OFF - driving ON | order Normal, Event, Motion 50%/30%/20% 70%/30%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.showing);
        // A fresh Ui and Card for each case, so no saved file or queued answer carries over.
        Ui ui;
        Card card;
        CSettingsRecord record = korvi::settings_ui::InitialSettings(c.unit, 1033);
        c.values(record);
        auto dlg = OpenOn(card, ui, record, c.unit);
        EXPECT_EQ(Showing(RecordPage(*dlg)), c.showing);
        // The expectation is the record the card holds, with only pcm_version set. On a mismatch,
        // FirstDifferingKey names the first key that differs.
        CSettingsRecord expected = card.settings.m_pcmRecord;
        expected.pcm_version = "1.3.3";
        EXPECT_FALSE(CSettingsInfo::RecordsDiffer(Collected(*dlg), expected, c.unit))
            << CSettingsInfo::FirstDifferingKey(Collected(*dlg), expected, c.unit);
    }
}

// A parking voltage found in neither list of the unit still picks the vehicle voltage, but no
// entry is selected. For KX1, 12.3 lies below its 12 V list (13.1 down to 12.4).
TEST(RecordPage, TheParkingVoltageDecidesTheVehicleVoltageAndTheEntry)
{
    const struct {
        DeviceUnit unit;
        double parking;
        double shutdown;
        const char* vehicle;
        const char* parkingShown;  // "-": no entry selected
        const char* shutdownShown;
    } cases[] = {
        {DeviceUnit::KX2_F, 20.0, 11.5, "12 V", "-", "11.5V"},
        {DeviceUnit::KX2_F, 24.8, 23.0, "24 V", "24.8V", "23.0V"},
        {DeviceUnit::KX1, 12.3, 11.7, "12 V", "-", "11.7V"},
        {DeviceUnit::KX2_F, 12.3, 10.9, "12 V", "12.3V", "10.9V"},
        {DeviceUnit::KX1, 26.2, 23.4, "24 V", "26.2V", "23.4V"},
        {DeviceUnit::KX2_R, 25.5, 21.4, "24 V", "-", "21.4V"},  // between two entries
        {DeviceUnit::KX2_R, 13.0, 12.2, "12 V", "-", "-"},      // above either list
    };
    // One window serves every case. LoadPages reloads the same page for each record without
    // reopening it.
    Ui ui;
    Card card;
    auto dlg = OpenOn(card, ui, CameraRecord(DeviceUnit::KX2_F), DeviceUnit::KX2_F);
    Page& page = RecordPage(*dlg);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.parking << " " << c.shutdown);
        CSettingsRecord record = CameraRecord(c.unit);
        record.cw_park_voltage = c.parking;
        record.cw_park_shutdown_voltage = c.shutdown;
        dlg->LoadPages(record);
        // For KX2_R, 13.0 is above its 12 V parking list (first entry 12.9) and 12.2 is above its
        // 12 V shutdown list (first 12.1), so both show "-".
        EXPECT_EQ(Shown(page.m_listVehicle), c.vehicle);
        EXPECT_EQ(Shown(page.m_listParkVoltage), c.parkingShown);
        EXPECT_EQ(Shown(page.m_listShutdownVoltage), c.shutdownShown);
    }
}

TEST(RecordPage, VoltageListsFollowTheUnitAndTheVehicleVoltageChosenWithTheKeys)
{
    // count, first, last, selected, for the parking and the shutdown list.
    struct Lists {
        // Each text array holds the first entry, the last entry and the one selected after the
        // keys, in that order.
        int parkingCount;
        const char* parking[3];
        int shutdownCount;
        const char* shutdown[3];
    };
    const struct {
        DeviceUnit unit;
        Lists at12V;
        Lists at24V;
    } cases[] = {
        {DeviceUnit::KX1,
         {8, {"13.1V", "12.4V", "12.7V"}, 7, {"12.3V", "11.7V", "11.9V"}},
         {8, {"26.2V", "24.8V", "25.4V"}, 7, {"24.6V", "23.4V", "23.8V"}}},
        {DeviceUnit::KX2_F,
         {12, {"13.1V", "12.0V", "12.9V"}, 15, {"12.3V", "10.9V", "11.5V"}},
         {12, {"26.2V", "24.0V", "25.8V"}, 15, {"24.6V", "21.8V", "23.0V"}}},
        {DeviceUnit::KX2_R,
         {12, {"12.9V", "11.8V", "12.7V"}, 15, {"12.1V", "10.7V", "11.3V"}},
         {12, {"25.8V", "23.6V", "25.4V"}, 15, {"24.2V", "21.4V", "22.8V"}}},
    };
    // An ASSERT_EQ failure inside the lambda returns only from the lambda. The loop over units
    // goes on with the next unit.
    const auto check = [](Page& page, const Lists& expected) {
        for (auto [list, count, texts] :
             {std::tuple{&page.m_listParkVoltage, expected.parkingCount, expected.parking},
              std::tuple{&page.m_listShutdownVoltage, expected.shutdownCount, expected.shutdown}}) {
            // A wrong count stops the check before GetLBText reads an index that may not exist.
            ASSERT_EQ(list->GetCount(), count);
            QString first, last;
            list->GetLBText(0, first);
            list->GetLBText(count - 1, last);
            EXPECT_EQ(first, texts[0]);
            EXPECT_EQ(last, texts[1]);
            EXPECT_EQ(Shown(*list), texts[2]);
        }
    };
    // For example, KX2_F at 12 V has 12 parking entries from 13.1 down to 12.0, and the keys leave
    // 12.9 selected.
    for (const auto& c : cases) {
        SCOPED_TRACE(korvi::settings::DeviceUnitName(c.unit));
        Ui ui;
        Card card;
        CSettingsRecord record = CameraRecord(c.unit);
        record.cw_park_voltage = 12.1;  // in no list of KX1 and KX2-F: the keys must select again
        auto dlg = OpenOn(card, ui, record, c.unit);
        Page& page = RecordPage(*dlg);
        // Down on the vehicle list switches to 24 V and refills both voltage lists. Up switches
        // back, and the selection is then the unit's entry rather than the loaded 12.1.
        Key(page.m_listVehicle, Qt::Key_Down);
        EXPECT_EQ(Shown(page.m_listVehicle), "24 V");
        check(page, c.at24V);
        Key(page.m_listVehicle, Qt::Key_Up);
        EXPECT_EQ(Shown(page.m_listVehicle), "12 V");
        check(page, c.at12V);
    }
}

// The text is "HH:MM": hours are characters 0..2 and minutes are 3..5. Each field wraps on its
// own. For example, 99:30 with the hours up gives 00:30, and 05:59 with the minutes up gives
// 05:00.
TEST(RecordPage, TheSpinButtonsStepTheSelectedFieldOfTheTimer)
{
    const struct {
        const char* name;
        int minutes;
        int selStart, selEnd;
        bool up;
        const char* text;
        int newStart, newEnd;
    } cases[] = {
        {"hours up wraps", 99 * 60 + 30, 0, 2, true, "00:30", 0, 2},
        {"hours down wraps", 0, 0, 2, false, "99:00", 0, 2},
        {"minutes down wraps", 0, 3, 5, false, "00:59", 3, 5},
        {"minutes up never carry", 5 * 60 + 59, 3, 5, true, "05:00", 3, 5},
        {"nothing selected steps the minutes", 5 * 60 + 59, 0, 0, true, "05:00", 3, 5},
        {"the whole text steps the minutes", 5 * 60 + 30, 0, 5, false, "05:29", 3, 5},
        {"a caret inside changes nothing", 5 * 60 + 30, 4, 4, true, "05:30", 4, 4},
        {"across the colon changes nothing", 5 * 60 + 30, 1, 4, true, "05:30", 1, 4},
    };
    Ui ui;
    Card card;
    auto dlg = OpenOn(card, ui, CameraRecord(DeviceUnit::KX2_F), DeviceUnit::KX2_F);
    Page& page = RecordPage(*dlg);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSettingsRecord record = CameraRecord(DeviceUnit::KX2_F);
        record.cw_new_park_duration_min = c.minutes;
        dlg->LoadPages(record);
        page.m_editTimer.SetSel(c.selStart, c.selEnd);
        // The cast gives both arms of the conditional one type, so either button can be pressed
        // through the same call.
        Press(c.up ? static_cast<CWnd&>(page.m_btnTimerUp) : page.m_btnTimerDown);
        EXPECT_EQ(page.m_editTimer.GetWindowText(), c.text);
        int start = -1, end = -1;
        page.m_editTimer.GetSel(start, end);
        EXPECT_EQ(start, c.newStart);
        EXPECT_EQ(end, c.newEnd);
        const QString text = QString::fromLatin1(c.text);
        // The saved minutes must equal HH*60 + MM of the shown text. For example, "99:00" collects
        // as 5940.
        EXPECT_EQ(Collected(*dlg).cw_new_park_duration_min, text.left(2).toInt() * 60 + text.mid(3).toInt());
    }
}

// It starts at 2 hours with the hours field selected, then holds the up button with the mouse
// rather than pressing it once.
TEST(RecordPage, HoldingASpinButtonKeepsStepping)
{
    Ui ui;
    Card card;
    CSettingsRecord record = CameraRecord(DeviceUnit::KX2_F);
    record.cw_new_park_duration_min = 2 * 60;
    auto dlg = OpenOn(card, ui, record, DeviceUnit::KX2_F);
    Page& page = RecordPage(*dlg);
    page.m_editTimer.SetSel(0, 2);
    QTest::mousePress(page.m_btnTimerUp.Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::qWait(400);  // 100 ms before the first repeat, then one every 50 ms
    QTest::mouseRelease(page.m_btnTimerUp.Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    // The release is delivered before the text is read, so a repeat already queued counts.
    QApplication::processEvents();
    const int hours = page.m_editTimer.GetWindowText().left(2).toInt();
    // 400 ms could give about seven steps. Asking for only three (2 + 3 hours) leaves room for
    // timer jitter.
    EXPECT_GE(hours, 2 + 3) << page.m_editTimer.GetWindowText().toStdString();
    // Only the hours field is stepped, so the minutes stay at ":00".
    EXPECT_EQ(page.m_editTimer.GetWindowText().mid(2), ":00");
    const int stepped = hours;
    // 200 ms would allow four more repeats if the timer still ran after the release.
    QTest::qWait(200);  // released: no more steps
    EXPECT_EQ(page.m_editTimer.GetWindowText().left(2).toInt(), stepped);
}

TEST(RecordPage, APressOnTheTimerSelectsTheFieldUnderTheMouse)
{
    Ui ui;
    Card card;
    CSettingsRecord record = CameraRecord(DeviceUnit::KX2_F);
    record.cw_new_park_duration_min = 5 * 60 + 30;
    auto dlg = OpenOn(card, ui, record, DeviceUnit::KX2_F);
    Page& page = RecordPage(*dlg);
    ASSERT_EQ(page.m_editTimer.GetWindowText(), "05:30");
    CRect box;
    page.m_editTimer.GetClientRect(&box);
    // The clicks use the vertical middle of the box, so only x decides which character is hit.
    const int y = box.Height() / 2;
    // Where the box's nearest boundary turns to `boundary`: the middle of the character before it.
    const auto middleBefore = [&](int boundary) {
        for (int x = 0; x < box.Width(); ++x) {
            if (LOWORD(page.m_editTimer.CharFromPos(CPoint(x, y))) >= boundary)
                return x;
        }
        return -1;
    };
    // In "05:30", boundary 3 lies after the colon, so this x is the colon's middle.
    const int colon = middleBefore(3);
    // The colon's middle must lie right of the middle of '5', or the cases below would not test
    // different positions.
    ASSERT_GT(colon, middleBefore(2));
    const struct {
        const char* name;
        int x;
        int start, end;
    } cases[] = {
        // The nearest boundary there is the one after the colon: the minutes' side.
        {"the colon's middle", colon, 0, 2},
        {"the colon left of its middle", colon - 1, 0, 2},
        {"the first hour digit", middleBefore(1), 0, 2},
        {"the first minute digit", middleBefore(4), 3, 5},
        {"the last minute digit", middleBefore(5), 3, 5},
        {"right of the text", box.Width() - 2, 3, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting to 0..0 before each click shows that the click itself makes the selection.
        page.m_editTimer.SetSel(0, 0);
        ClickAt(page.m_editTimer, QPoint(c.x, y));
        int start = -1, end = -1;
        page.m_editTimer.GetSel(start, end);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
        // A click only selects and moves the focus into the box. The text stays "05:30".
        EXPECT_EQ(page.m_editTimer.GetWindowText(), "05:30");
        EXPECT_TRUE(page.m_editTimer.Widget()->hasFocus());
    }
}

// Up from "Normal, Event, Motion" gives Chronological, which disables both allocation lists and
// collects percent 0. Coming back down collects percent 2 again, so the separate list kept its
// selection while it was disabled.
TEST(RecordPage, ChronologicalOrderDisablesBothAllocationListsAndSavesPercentZero)
{
    Ui ui;
    Card card;
    CSettingsRecord record = CameraRecord(DeviceUnit::KX2_F);
    record.cw_limit_space_percent_type = 2;
    auto dlg = OpenOn(card, ui, record, DeviceUnit::KX2_F);
    Page& page = RecordPage(*dlg);
    const struct {
        Qt::Key key;
        const char* order;
        bool separate, withMotion;
        int type, percent;
    } steps[] = {
        {Qt::Key_Up, "Chronological", false, false, 1, 0},
        {Qt::Key_Down, "Normal, Event, Motion", true, false, 2, 2},
        {Qt::Key_Down, "Normal+Motion, Event", false, true, 3, 0},
    };
    // Only the list that matches the loaded order starts enabled.
    EXPECT_TRUE(page.m_listNormalEventMotion.IsWindowEnabled());
    EXPECT_FALSE(page.m_listNormalMotionEvent.IsWindowEnabled());
    for (const auto& s : steps) {
        SCOPED_TRACE(s.order);
        Key(page.m_listOrder, s.key);
        EXPECT_EQ(Shown(page.m_listOrder), s.order);
        EXPECT_EQ(page.m_listNormalEventMotion.IsWindowEnabled(), s.separate);
        EXPECT_EQ(page.m_listNormalMotionEvent.IsWindowEnabled(), s.withMotion);
        const CSettingsRecord r = Collected(*dlg);
        EXPECT_EQ(r.cw_limit_space_type, s.type);
        EXPECT_EQ(r.cw_limit_space_percent_type, s.percent);
    }
}

TEST(RecordPage, TheVoltageRadiosEnableTheirControlsAndTurningShutdownOffAsksFirst)
{
    Ui ui;
    Card card;
    auto dlg = OpenOn(card, ui, CameraRecord(DeviceUnit::KX2_F), DeviceUnit::KX2_F);
    Page& page = RecordPage(*dlg);
    // The timer box and both spin buttons must follow the parking list's enabled state, which is
    // checked on every call.
    const auto parkingEnabled = [&page] {
        const bool list = page.m_listParkVoltage.IsWindowEnabled();
        EXPECT_EQ(page.m_editTimer.IsWindowEnabled(), list);
        EXPECT_EQ(page.m_btnTimerUp.IsWindowEnabled(), list);
        EXPECT_EQ(page.m_btnTimerDown.IsWindowEnabled(), list);
        return list;
    };
    // Likewise, both radios for shutdown while driving follow the shutdown list.
    const auto shutdownEnabled = [&page] {
        const bool list = page.m_listShutdownVoltage.IsWindowEnabled();
        EXPECT_EQ(page.m_driveShutdown.m_on.IsWindowEnabled(), list);
        EXPECT_EQ(page.m_driveShutdown.m_off.IsWindowEnabled(), list);
        return list;
    };
    // Turning parking voltage off and on again raises no message box. Only the shutdown pair
    // warns.
    Press(page.m_parkVoltageUse.m_off);
    EXPECT_FALSE(parkingEnabled());
    EXPECT_EQ(Collected(*dlg).cw_park_voltage_use_flag, 0);
    Press(page.m_parkVoltageUse.m_on);
    EXPECT_TRUE(parkingEnabled());
    EXPECT_TRUE(ui.modal.Boxes().empty());

    const QString warning =
        "If you do not use auto shutdown voltage, there is a risk of battery discharge.\n"
        "Do you want to disable auto shutdown voltage?";
    // The answer is queued before the press because the box is modal and takes its reply from the
    // queue. Cancel leaves the pair ON.
    ui.modal.QueueAnswer(IDCANCEL);
    Press(page.m_shutdownVoltageUse.m_off);
    EXPECT_EQ(ui.BoxTexts(), std::vector<QString>{warning});
    EXPECT_EQ(ui.modal.Boxes().back().type, static_cast<UINT>(MB_OKCANCEL));
    EXPECT_TRUE(page.m_shutdownVoltageUse.IsOn());
    EXPECT_FALSE(page.m_shutdownVoltageUse.IsOff());
    EXPECT_TRUE(shutdownEnabled());
    EXPECT_EQ(Collected(*dlg).cw_shutdown_voltage_use_flag, 1);

    // With OK the pair turns off and the shutdown controls are disabled. The save then writes
    // voltage 0.0 with flag 0.
    ui.modal.QueueAnswer(IDOK);
    Press(page.m_shutdownVoltageUse.m_off);
    EXPECT_EQ(ui.modal.Boxes().size(), 2u);
    EXPECT_TRUE(page.m_shutdownVoltageUse.IsOff());
    EXPECT_FALSE(shutdownEnabled());
    const CSettingsRecord off = Collected(*dlg);
    EXPECT_EQ(off.cw_shutdown_voltage_use_flag, 0);
    EXPECT_EQ(off.cw_park_shutdown_voltage, 0.0);

    Press(page.m_shutdownVoltageUse.m_off);  // already off: nothing to warn about
    EXPECT_EQ(ui.modal.Boxes().size(), 2u);
    EXPECT_TRUE(page.m_shutdownVoltageUse.IsOff());
    // Turning it back on needs no answer. The list's 11.5 entry is collected again.
    Press(page.m_shutdownVoltageUse.m_on);
    EXPECT_TRUE(shutdownEnabled());
    EXPECT_EQ(Collected(*dlg).cw_park_shutdown_voltage, 11.5);
}

// KX2_R with the parking flag 0 shows no entry and "24:00". Turning it on selects 12.7, the same
// entry the keys select on KX2_R at 12 V.
TEST(RecordPage, TurningAnUnusedParkingVoltageOnOffersTheUnitsDefault)
{
    Ui ui;
    Card card;
    CSettingsRecord record = CameraRecord(DeviceUnit::KX2_R);
    record.cw_park_voltage_use_flag = 0;  // the file then holds no parking voltage
    auto dlg = OpenOn(card, ui, record, DeviceUnit::KX2_R);
    Page& page = RecordPage(*dlg);
    EXPECT_EQ(Shown(page.m_listParkVoltage), "-");
    EXPECT_EQ(page.m_editTimer.GetWindowText(), "24:00");
    Press(page.m_parkVoltageUse.m_on);
    EXPECT_EQ(Shown(page.m_listParkVoltage), "12.7V");
    const CSettingsRecord r = Collected(*dlg);
    EXPECT_EQ(r.cw_park_voltage_use_flag, 1);
    EXPECT_EQ(r.cw_park_voltage, 12.7);
    // 1440 = 24*60, read from the "24:00" the timer showed.
    EXPECT_EQ(r.cw_new_park_duration_min, 1440);
}

TEST(RecordPage, AnEditWithTheMouseOrTheKeysChangesExactlyItsKeyInTheSavedFile)
{
    const struct {
        const char* key;
        std::function<void(Page&)> edit;
    } cases[] = {
        {"cw_recording_interval_drive", [](Page& page) { Key(page.m_listPeriod, Qt::Key_Down); }},
        {"cw_park_counter_time", [](Page& page) { Key(page.m_listInterval, Qt::Key_Down); }},
        {"cw_use_rec_parking_always", [](Page& page) { Press(page.m_parkAlways.m_on); }},
        {"cw_new_park_duration_min",
         [](Page& page) {
             ClickAt(page.m_editTimer, QPoint(2, 9));  // left of the text: the hours
             Press(page.m_btnTimerDown);
         }},
        {"cw_use_drive_shutdown_voltage", [](Page& page) { Press(page.m_driveShutdown.m_off); }},
        {"cw_file_name_sync_type", [](Page& page) { Press(page.m_sync.m_off); }},
    };
    // The saved file's key lines are compared before and after a real save. Only the edited key
    // may change, and the "Saved" box must be the only message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Ui ui;
        Card card;
        auto dlg = OpenOn(card, ui, CameraRecord(DeviceUnit::KX2_F), DeviceUnit::KX2_F);
        // The key lines are taken after opening, so keys the window rewrites on load are not
        // counted as the edit.
        const auto before = KeyLines(card.Pcm());
        c.edit(RecordPage(*dlg));
        Press(dlg->m_btnSave);
        EXPECT_EQ(ui.BoxTexts(), std::vector<QString>{"Saved"});
        EXPECT_EQ(ChangedKeys(before, KeyLines(card.Pcm())), std::vector<std::string>{c.key});
    }
}

TEST(RecordPage, ValuesNoControlShowsSurviveASaveThatLeavesThemAlone)
{
    Ui ui;
    Card card;
    // Interval 9 is outside the period list, type 7 has no order entry, 13.5 and 12.5 are in no
    // KX2_F list, and 7000 minutes exceeds 99:59.
    CSettingsRecord record = CameraRecord(DeviceUnit::KX2_F);
    record.cw_recording_interval_drive = 9;
    record.cw_limit_space_type = 7;
    record.cw_limit_space_percent_type = 1;
    record.cw_park_voltage = 13.5;
    record.cw_park_shutdown_voltage = 12.5;
    record.cw_new_park_duration_min = 7000;
    auto dlg = OpenOn(card, ui, record, DeviceUnit::KX2_F);
    Page& page = RecordPage(*dlg);
    EXPECT_EQ(Showing(page),
              "sync ON | period - | always OFF | after 10 min | vehicle 12 V | parking ON - 99:59 | "
              "shutdown ON - driving ON | order - 50%/30%/20% 70%/30%");
    // Changing only the interval list must rewrite only cw_park_counter_time. The out-of-range
    // values go back to the file as they were read.
    const auto before = KeyLines(card.Pcm());
    Key(page.m_listInterval, Qt::Key_Down);
    Press(dlg->m_btnSave);
    EXPECT_EQ(ChangedKeys(before, KeyLines(card.Pcm())), std::vector<std::string>{"cw_park_counter_time"});

    // Once the user changes the vehicle voltage the lists show the unit's entries, and those count.
    Key(page.m_listVehicle, Qt::Key_Down);
    // Down then up on the vehicle list ends on the same "12 V" but counts as a change. The voltage
    // lists then select the unit's entries, while the untouched period keeps 9.
    Key(page.m_listVehicle, Qt::Key_Up);
    const CSettingsRecord r = Collected(*dlg);
    EXPECT_EQ(r.cw_park_voltage, 12.9);
    EXPECT_EQ(r.cw_park_shutdown_voltage, 11.5);
    EXPECT_EQ(r.cw_recording_interval_drive, 9);
}

TEST(RecordPage, SwitchingBackToTheFilesUnitShowsTheFilesVoltages)
{
    Ui ui;
    Card card;
    CSettingsRecord record = CameraRecord(DeviceUnit::KX2_F);
    record.cw_park_shutdown_voltage = 11.0;
    auto dlg = OpenOn(card, ui, record, DeviceUnit::KX2_F);
    Page& page = RecordPage(*dlg);
    // The rear unit shows its own entries (12.7 and 11.3) and hides the synchronisation pair.
    Press(dlg->m_radioRear);
    EXPECT_EQ(Shown(page.m_listParkVoltage), "12.7V");
    EXPECT_EQ(Shown(page.m_listShutdownVoltage), "11.3V");
    EXPECT_FALSE(page.m_sync.m_on.IsWindowVisible());
    // Back on the front unit, the page shows the file's 12.3 and 11.0 again, not the rear unit's
    // entries.
    Press(dlg->m_radioFront);
    EXPECT_EQ(Shown(page.m_listParkVoltage), "12.3V");
    EXPECT_EQ(Shown(page.m_listShutdownVoltage), "11.0V");
    EXPECT_TRUE(page.m_sync.m_on.IsWindowVisible());
}

// On KX2_F the whole left column sits 96 units lower (15 becomes 111) to make room for the
// synchronisation row. The right column does not move.
TEST(RecordPage, EnglishLayoutPlacesTheLeftColumnBelowTheFrontUnitsSynchronisation)
{
    const struct {
        UINT id;
        CPoint kx1;
        CPoint front;
    } spots[] = {
        {Page::IDC_DRIVE_TITLE, {14, 15}, {14, 111}},
        {Page::IDC_PERIOD, {95, 39}, {95, 135}},
        {Page::IDC_ORDER, {90, 135}, {90, 231}},
        {Page::IDC_NM_E, {90, 248}, {90, 344}},
        {Page::IDC_PARK_TITLE, {320, 15}, {320, 15}},
        {Page::IDC_TIMER, {461, 212}, {461, 212}},
        {Page::IDC_TIMER_DOWN, {570, 222}, {570, 222}},
        {Page::IDC_SHUTDOWN_VOLTAGE, {391, 277}, {391, 277}},
        {Page::IDC_DRIVE_SHUTDOWN_OFF, {572, 312}, {572, 312}},
    };
    for (DeviceUnit unit : {DeviceUnit::KX1, DeviceUnit::KX2_F}) {
        SCOPED_TRACE(korvi::settings::DeviceUnitName(unit));
        Ui ui;
        Card card;
        auto dlg = OpenOn(card, ui, CameraRecord(unit), unit);
        Page& page = RecordPage(*dlg);
        const bool front = unit == DeviceUnit::KX2_F;
        for (const auto& spot : spots) {
            CRect rect;
            // GetRectInParent gives the position in page coordinates, which is what the spots
            // list.
            page.GetDlgItem(spot.id)->GetRectInParent(&rect);
            // The id is streamed so a failing check names its control.
            EXPECT_EQ(rect.TopLeft(), front ? spot.front : spot.kx1) << spot.id;
        }
        EXPECT_EQ(page.m_titleSync.IsWindowVisible(), front);
        EXPECT_EQ(page.m_sync.m_off.IsWindowVisible(), front);
        std::vector<int> lines;
        for (const auto& line : page.Separators())
            lines.push_back(line.y);
        // KX1 has one separator at 86. The front unit adds one at 182 = 86 + 96, the same shift as
        // the left column.
        EXPECT_EQ(lines, (front ? std::vector<int>{86, 182} : std::vector<int>{86}));
    }
}

TEST(RecordPage, EveryLanguageFitsItsTextsAndIsKeptAsAScreenshot)
{
    // The directory is created under the build directory given by KORVI_BINARY_DIR. mkpath also
    // creates any missing parent directories.
    const QString kept = QStringLiteral(KORVI_BINARY_DIR "/screenshots");
    QDir().mkpath(kept);
    for (LANGID language : {1033, 1041, 1042, 1049}) {
        SCOPED_TRACE(language);
        Ui ui;
        // The language is set before the window opens, so the page loads its texts in that
        // language.
        ui.language.Set(language);
        Card card;
        auto dlg = OpenOn(card, ui, CameraRecord(DeviceUnit::KX2_F), DeviceUnit::KX2_F);
        Page& page = RecordPage(*dlg);
        ASSERT_TRUE(page.IsWindowVisible());
        // The English grid leaves "Change to Parking Recording Interval" two lines beside its list,
        // where it needs four: the only label allowed to clip.
        QStringList clipped = korvi::test::ClippedLabels(page);
        // The trailing space in "13107 " matches only that id, since ClippedLabels starts each
        // entry with the id and a space. Only the first entry is dropped, and only in English.
        if (language == 1033 && !clipped.isEmpty() && clipped.front().startsWith("13107 "))
            clipped.removeFirst();
        // Joined into one string so a failure prints each clipped label on its own line.
        EXPECT_EQ(clipped.join("\n").toStdString(), "");
        // These labels must all have text in every language, or the clipping check would skip them
        // as empty.
        for (CRyxStaticTrans* label : {&page.m_titleSync, &page.m_labelPeriod, &page.m_labelAllocation,
                                       &page.m_labelInterval, &page.m_labelTimer, &page.m_labelDriveShutdown})
            EXPECT_FALSE(label->GetWindowText().isEmpty()) << label->GetDlgCtrlID();
        QString minute;
        // Entry 4 of the period list is 5 minutes. It must begin with "5 " and have more text
        // after it.
        page.m_listPeriod.GetLBText(4, minute);
        EXPECT_TRUE(minute.startsWith("5 ") && minute.size() > 2) << minute.toStdString();
        // The grab of the whole window is saved under the language id. The check passes only if
        // the file was written.
        EXPECT_TRUE(dlg->Widget()->grab().save(kept + QStringLiteral("/settings_recording_%1.png").arg(language)));
    }
}

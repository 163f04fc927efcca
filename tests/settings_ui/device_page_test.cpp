// The device page in the settings window: the Wi-Fi name that keeps its prefix, the boxes'
// character filters and the password length check under real keys and clicks, remote monitoring
// and its security list, the sliders and the motion level mapping, the rear unit's layout, what
// loading and saving give back, and its layout in the four languages. The latest screenshots are
// kept in <build>/screenshots/settings_device_<langid>.png (the rear unit's in
// settings_device_rear_<langid>.png).
#include "page_text_fit.h"
#include "settings_page_steps.h"
#include "settings_ui/settings_device_page.h"
#include "settings_window_fixture.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QTest>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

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

using Page = CSettingsZR3DeviceDlg;

Page& DevicePage(CSettingsDlg& dlg)
{
    // The device page is the fifth entry in Pages(). The cast checks that it has the device page
    // type.
    auto* page = dynamic_cast<Page*>(dlg.Pages()[4]);
    EXPECT_NE(page, nullptr);
    return *page;
}

// The window on a card holding `record` for its unit, showing the device page.
std::unique_ptr<CSettingsDlg> OpenOn(Card& card, Ui& ui, const CSettingsRecord& record, DeviceUnit unit)
{
    // Opens the window on the card through the shared helper. Pressing the tab then makes the
    // device page the shown one, so clicks and keys reach its controls.
    auto dlg = korvi::test::OpenOn(card, ui, unit, record);
    Press(dlg->m_btnTabDevice);
    return dlg;
}

// A camera's record with the remote monitoring connection in use.
CSettingsRecord WithRemoteMonitoring(int security, DeviceUnit unit = DeviceUnit::KX2_F)
{
    // Starts from the camera's own record for the unit and turns remote monitoring on. The
    // security value comes from the caller, so tests can load any entry of the list, or a value
    // outside it.
    CSettingsRecord r = CameraRecord(unit);
    r.cw_ddns_use_flag = 1;
    r.cw_ddns_ssid = "home_router";
    r.cw_ddns_security = security;
    r.cw_ddns_pwd = "router_pw1";
    r.cw_ddns_boot_start_flag = 1;
    return r;
}

void Type(CWnd& box, const QString& text)
{
    // The box takes the focus first so the key clicks reach it. Processing events afterwards lets
    // the box's handlers run before the caller checks the text.
    box.SetFocus();
    QTest::keyClicks(box.Widget(), text);
    QApplication::processEvents();
}

int Caret(CEdit& box)
{
    int start = 0;
    int end = 0;
    // With nothing selected, the end of the selection is the caret position.
    box.GetSel(start, end);
    return end;
}

// The keys the device page reads from and writes to the record.
const char* const kDeviceKeys[] = {
    "cw_wifi_ap_ssid",
    "cw_wifi_ap_pwd",
    "cw_wifi_off_timer_sec",
    "cw_wifi_channel",
    "cw_ddns_use_flag",
    "cw_ddns_ssid",
    "cw_ddns_security",
    "cw_ddns_pwd",
    "cw_ddns_boot_start_flag",
    "cw_gsensor_intensity_always_x",
    "cw_gsensor_intensity_always_y",
    "cw_gsensor_intensity_always_z",
    "cw_gsensor_intensity_parking_x",
    "cw_gsensor_intensity_parking_y",
    "cw_gsensor_intensity_parking_z",
    "cw_gsensor_motionsensitivity",
    "cw_led_rec_always",
    "cw_led_rec_parking",
};

// The device keys in which two records differ.
std::vector<std::string> DifferingDeviceKeys(const CSettingsRecord& a, const CSettingsRecord& b)
{
    std::vector<std::string> differing;
    for (const char* name : kDeviceKeys) {
        // A name the key table does not know is recorded as a failure and then skipped.
        const auto* key = korvi::settings::FindSettingsKey(name);
        EXPECT_NE(key, nullptr) << name;
        if (key && !korvi::settings::SameField(*key, a, b))
            differing.push_back(name);
    }
    return differing;
}

// The camera's own file with its MAC address, which the program never writes.
void WriteCameraFile(Card& card, const CSettingsRecord& record, DeviceUnit unit, const std::string& mac)
{
    card.Write(card.Device(), record, unit);
    // The line is appended after the written file, with CR LF to match the file's form.
    std::ofstream(card.Device(), std::ios::app | std::ios::binary) << "cw_mac_address=" << mac << "\r\n";
}

// A click on a slider 179 wide with a 15-pixel thumb that lands on `position`.
QPoint SliderPoint(CRyxImageSlider& slider, int position)
{
    const int min = slider.GetRangeMin();
    const int max = slider.GetRangeMax();
    // 164 is 179 less the 15-pixel thumb, and 7 is half the thumb. For a range of 1 to 9, step is
    // 164 / 9 ≈ 18.2, and position 3 lands at x = 7 + int(2 × 18.2 + 9.1) = 52, the middle of its
    // step.
    const double step = 164.0 / (max + 1 - min);
    return QPoint(7 + static_cast<int>((position - min) * step + step / 2), 7);
}

}  // namespace

TEST(DevicePage, TheMotionLevelIsStoredAsLevelPlus93ModuloHundred)
{
    const struct {
        int level;
        int value;
    } levels[] = {{1, 94}, {2, 95}, {3, 96}, {4, 97}, {5, 98}, {6, 99}, {7, 0}, {8, 1}, {9, 2}};
    for (const auto& c : levels) {
        EXPECT_EQ(Page::MotionValueOfLevel(c.level), c.value) << c.level;
        EXPECT_EQ(Page::MotionLevelOfValue(c.value), c.level) << c.value;
    }
    // Positions outside 1 to 9 become 99, the value of level 6.
    for (int position : {0, 10, -1})
        EXPECT_EQ(Page::MotionValueOfLevel(position), 99) << position;
    // Stored values with no matching level show as level 6.
    for (int value : {3, 50, 93, 100, -1})
        EXPECT_EQ(Page::MotionLevelOfValue(value), 6) << value;
}

// The prefix "KORVI-KX1" is 9 characters long. Each case tries to edit into it and expects the
// prefix kept, and the caret at the end of the text.
TEST(DevicePage, TheNameKeepsTheUnitsPrefixUnderRealKeys)
{
    const struct {
        const char* what;
        std::function<void(CEdit&)> keys;
        const char* shown;
    } cases[] = {
        {"delete the first character",
         [](CEdit& box) {
             Key(box, Qt::Key_Home);
             Key(box, Qt::Key_Delete);
         },
         "KORVI-KX1abc"},
        {"backspace into the prefix",
         [](CEdit& box) {
             Key(box, Qt::Key_End);
             // Four backspaces from the end remove "abc". The fourth is refused at the prefix,
             // which leaves just "KORVI-KX1".
             for (int i = 0; i < 4; ++i)
                 Key(box, Qt::Key_Backspace);
         },
         "KORVI-KX1"},
        {"select all and type",
         [](CEdit& box) {
             // Typing over a selection that covers the prefix is refused whole, so the old text
             // stays.
             box.SetSel(0, -1);
             Type(box, "x");
         },
         "KORVI-KX1abc"},
        {"an exclamation mark", [](CEdit& box) { Type(box, "!"); }, "KORVI-KX1abc"},
        {"name characters", [](CEdit& box) { Type(box, "_Z-9"); }, "KORVI-KX1abc_Z-9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ui ui;
        Card card;
        CSettingsRecord record = CameraRecord(DeviceUnit::KX1);
        record.cw_wifi_ap_ssid = "KORVI-KX1abc";
        auto dlg = OpenOn(card, ui, record, DeviceUnit::KX1);
        Page& page = DevicePage(*dlg);
        ASSERT_EQ(page.m_editSsid.GetWindowText(), "KORVI-KX1abc");
        page.m_editSsid.SetFocus();
        Key(page.m_editSsid, Qt::Key_End);
        c.keys(page.m_editSsid);
        EXPECT_EQ(page.m_editSsid.GetWindowText(), c.shown);
        EXPECT_EQ(Caret(page.m_editSsid), QString(c.shown).size());
        // Collected gives the record a save would write, so the shown name is also the saved name.
        EXPECT_EQ(Collected(*dlg).cw_wifi_ap_ssid, c.shown);
    }
}

TEST(DevicePage, ANameWithoutThePrefixLoadsAsNotSetHereAndTurningItOnGivesThePrefix)
{
    Ui ui;
    Card card;
    CSettingsRecord record = CameraRecord(DeviceUnit::KX2_F);
    // This name lacks the unit's prefix, so the page treats the setting as not set here.
    record.cw_wifi_ap_ssid = "MY_CAR";
    record.cw_wifi_ap_pwd = "secret123";
    auto dlg = OpenOn(card, ui, record, DeviceUnit::KX2_F);
    Page& page = DevicePage(*dlg);
    EXPECT_TRUE(page.m_pairInput.IsOff());
    EXPECT_EQ(page.m_editSsid.GetWindowText(), "");
    EXPECT_EQ(page.LastSsid(), "");
    EXPECT_FALSE(page.m_editSsid.IsWindowEnabled());
    EXPECT_FALSE(page.m_editPassword.IsWindowEnabled());
    // Left alone, the name and password go back as they came.
    EXPECT_EQ(Collected(*dlg).cw_wifi_ap_ssid, "MY_CAR");
    EXPECT_EQ(Collected(*dlg).cw_wifi_ap_pwd, "secret123");

    // No name accepted yet: a typed character is refused and putting the empty name back ends.
    page.m_editSsid.EnableWindow(TRUE);
    Type(page.m_editSsid, "a");
    EXPECT_EQ(page.m_editSsid.GetWindowText(), "");

    Press(page.m_pairInput.m_on);
    EXPECT_EQ(page.m_editSsid.GetWindowText(), "KORVI-KX2");
    // Turning the setting on fills in the unit's prefix and puts the caret after its 9 characters.
    EXPECT_EQ(Caret(page.m_editSsid), 9);
    EXPECT_TRUE(page.m_editPassword.IsWindowEnabled());
    Type(page.m_editSsid, "_7");
    const CSettingsRecord r = Collected(*dlg);
    EXPECT_EQ(r.cw_wifi_ap_ssid, "KORVI-KX2_7");
    EXPECT_EQ(r.cw_wifi_ap_pwd, "secret123");
    // The collected password is still plain text, and only writing a file sets the encript flag.
    EXPECT_EQ(r.cw_wifi_ap_pwd_encript, 0);

    // Back to "not set here", as loading showed it: the card's name again.
    Press(page.m_pairInput.m_off);
    EXPECT_FALSE(page.m_editSsid.IsWindowEnabled());
    // Switching back to not set here gives the card's original name again, not the edited one.
    EXPECT_EQ(Collected(*dlg).cw_wifi_ap_ssid, "MY_CAR");
}

TEST(DevicePage, EachBoxTakesOnlyItsCharacters)
{
    const struct {
        UINT box;
        const char* typed;
        const char* kept;
    } cases[] = {
        {Page::IDC_SSID, "!a-_ #9", "a-_9"},
        {Page::IDC_DDNS_SSID, "my net!", "my net!"},
        {Page::IDC_DDNS_PASSWORD, "p@ss w0rd", "p@ss w0rd"},
        {Page::IDC_WIFI_PASSWORD, "ab-_!C 9xyz", "abC9xyz"},
    };
    Ui ui;
    Card card;
    auto dlg = OpenOn(card, ui, WithRemoteMonitoring(2), DeviceUnit::KX2_F);
    Page& page = DevicePage(*dlg);
    for (const auto& c : cases) {
        auto* box = dynamic_cast<CEdit*>(page.GetDlgItem(c.box));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->IsWindowEnabled()) << c.box;
        // The name box needs its prefix in place, or every typed character would be refused, as
        // the previous test shows.
        const QString before = c.box == Page::IDC_SSID ? QStringLiteral("KORVI-KX2_CAR") : QString();
        box->SetWindowText(before);
        Type(*box, c.typed);
        EXPECT_EQ(box->GetWindowText(), before + c.kept) << c.box;
    }
    // A pasted password with a character the box does not take is refused whole.
    page.m_editPassword.SetWindowText("abcd1234");
    page.m_editPassword.SetSel(8, 8);
    // A paste that holds a refused character is rejected as a whole, not filtered.
    page.m_editPassword.ReplaceSel("x!");
    EXPECT_EQ(page.m_editPassword.GetWindowText(), "abcd1234");

    // A card's password with such a character can still be shortened and added to.
    CSettingsRecord record = CameraRecord(DeviceUnit::KX2_F);
    record.cw_wifi_ap_pwd = "pass word";
    page.LoadFromRecord(record);
    Key(page.m_editPassword, Qt::Key_End);
    Key(page.m_editPassword, Qt::Key_Backspace);
    // The refused '!' is dropped while the 'D' is kept, so the card's own space survives the edit.
    Type(page.m_editPassword, "D!");
    EXPECT_EQ(page.m_editPassword.GetWindowText(), "pass worD");
}

TEST(DevicePage, APasswordOfAWrongLengthHoldsTheFocusByWhereItWent)
{
    const struct {
        const char* what;
        const char* password;
        std::function<void(Page&)> leave;
        std::vector<QString> boxes;
        bool focusBack;
        // The message appears only for a 7-character password when the focus moves to another
        // control. Then the focus comes back to the password box with the caret at its end (7).
        // The show pair keeps the focus without a message, not set here lets the focus go, and 8
        // characters or an empty box pass.
        bool shown;
    } cases[] = {
        {"7 characters, a click on a slider",
         "abc1234",
         [](Page& page) { ClickAt(page.m_sliderMotion, QPoint(100, 7)); },
         {"Your name must be 9-24 characters and password must be 8-16 numbers or characters."},
         true,
         false},
        {"7 characters, a click on the name box",
         "abc1234",
         [](Page& page) { ClickAt(page.m_editSsid, QPoint(5, 5)); },
         {"Your name must be 9-24 characters and password must be 8-16 numbers or characters."},
         true,
         false},
        {"7 characters, display ON",
         "abc1234",
         [](Page& page) { Press(page.m_pairShowPassword.m_on); },
         {},
         true,
         true},
        {"7 characters, display OFF",
         "abc1234",
         [](Page& page) { Press(page.m_pairShowPassword.m_off); },
         {},
         true,
         false},
        {"7 characters, not set here", "abc1234", [](Page& page) { Press(page.m_pairInput.m_off); }, {}, false, false},
        {"8 characters",
         "abcd1234",
         [](Page& page) { ClickAt(page.m_sliderMotion, QPoint(100, 7)); },
         {},
         false,
         false},
        {"empty", "", [](Page& page) { ClickAt(page.m_sliderMotion, QPoint(100, 7)); }, {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ui ui;
        Card card;
        auto dlg = OpenOn(card, ui, CameraRecord(DeviceUnit::KX2_F), DeviceUnit::KX2_F);
        Page& page = DevicePage(*dlg);
        // The box is emptied first so the typed text is the whole password.
        page.m_editPassword.SetWindowText(QString());
        Type(page.m_editPassword, c.password);
        // The focus must start in the password box, or leaving it would test nothing.
        ASSERT_EQ(CWnd::GetFocus(), &page.m_editPassword);
        c.leave(page);
        EXPECT_EQ(ui.BoxTexts(), c.boxes);
        EXPECT_EQ(CWnd::GetFocus() == &page.m_editPassword, c.focusBack);
        if (c.focusBack) {
            EXPECT_EQ(Caret(page.m_editPassword), 7);
        }
        // An empty password character means the text is shown plainly, which must agree with the
        // state of the show pair.
        EXPECT_EQ(page.m_editPassword.GetPasswordChar() == QChar(), c.shown);
        EXPECT_EQ(page.m_pairShowPassword.IsOn(), c.shown);
    }
}

TEST(DevicePage, TheSecurityListDecidesTheRemotePassword)
{
    Ui ui;
    Card card;
    auto dlg = OpenOn(card, ui, WithRemoteMonitoring(2), DeviceUnit::KX2_F);
    Page& page = DevicePage(*dlg);
    // Security value 2 shows as "WPA/WPA2 PSK". Home moves to the first entry "None" (0), and Down
    // moves to "WEP" (1).
    EXPECT_EQ(Shown(page.m_comboSecurity), "WPA/WPA2 PSK");
    EXPECT_EQ(page.m_editDdnsPassword.GetWindowText(), "router_pw1");
    Key(page.m_comboSecurity, Qt::Key_Home);
    EXPECT_EQ(Shown(page.m_comboSecurity), "None");
    EXPECT_EQ(page.m_editDdnsPassword.GetWindowText(), "");
    // Choosing None clears and disables the password and its show pair, but leaves the DDNS name
    // enabled.
    EXPECT_FALSE(page.m_editDdnsPassword.IsWindowEnabled());
    EXPECT_FALSE(page.m_pairShowDdnsPassword.m_on.IsWindowEnabled());
    EXPECT_TRUE(page.m_editDdnsSsid.IsWindowEnabled());
    CSettingsRecord r = Collected(*dlg);
    EXPECT_EQ(r.cw_ddns_security, 0);
    EXPECT_EQ(r.cw_ddns_pwd, "");

    Key(page.m_comboSecurity, Qt::Key_Down);
    EXPECT_EQ(Shown(page.m_comboSecurity), "WEP");
    EXPECT_TRUE(page.m_editDdnsPassword.IsWindowEnabled());
    EXPECT_TRUE(page.m_pairShowDdnsPassword.m_off.IsWindowEnabled());
    Type(page.m_editDdnsPassword, "wep key");
    r = Collected(*dlg);
    EXPECT_EQ(r.cw_ddns_security, 1);
    EXPECT_EQ(r.cw_ddns_pwd, "wep key");
    // A typed password is collected as plain text with its encript flag 0.
    EXPECT_EQ(r.cw_ddns_pwd_encript, 0);

    // Turning remote monitoring off disables all seven and saves it unused.
    Press(page.m_pairDdns.m_off);
    for (CWnd* control : std::initializer_list<CWnd*>{
             &page.m_editDdnsSsid, &page.m_comboSecurity, &page.m_editDdnsPassword, &page.m_pairShowDdnsPassword.m_on,
             &page.m_pairShowDdnsPassword.m_off, &page.m_pairBootStart.m_on, &page.m_pairBootStart.m_off})
        EXPECT_FALSE(control->IsWindowEnabled()) << control->GetDlgCtrlID();
    r = Collected(*dlg);
    // With the remote monitoring setting off, the name is collected empty and boot start as 0.
    EXPECT_EQ(r.cw_ddns_use_flag, 0);
    EXPECT_EQ(r.cw_ddns_ssid, "");
    EXPECT_EQ(r.cw_ddns_boot_start_flag, 0);
}

TEST(DevicePage, RemoteMonitoringWithSecurityNoneLoadsAnEnabledEmptyPassword)
{
    Ui ui;
    Card card;
    auto dlg = OpenOn(card, ui, WithRemoteMonitoring(0), DeviceUnit::KX2_F);
    Page& page = DevicePage(*dlg);
    EXPECT_TRUE(page.m_pairDdns.IsOn());
    EXPECT_EQ(Shown(page.m_comboSecurity), "None");
    // Loaded with None, the password box stays enabled and empty. Choosing None from the list
    // instead disables it.
    EXPECT_TRUE(page.m_editDdnsPassword.IsWindowEnabled());
    EXPECT_EQ(page.m_editDdnsPassword.GetWindowText(), "");
    EXPECT_EQ(page.m_editDdnsSsid.GetWindowText(), "home_router");
    EXPECT_TRUE(page.m_pairBootStart.IsOn());
    EXPECT_TRUE(page.m_pairShowDdnsPassword.IsOff());
    // The hidden password is the card's until the user types one.
    EXPECT_EQ(Collected(*dlg).cw_ddns_pwd, "router_pw1");
    Type(page.m_editDdnsPassword, "typed");
    EXPECT_EQ(Collected(*dlg).cw_ddns_pwd, "typed");
}

TEST(DevicePage, AStoredMotionOf50ShowsLevel6AndSurvivesUntilTheSliderMoves)
{
    Ui ui;
    Card card;
    CSettingsRecord record = CameraRecord(DeviceUnit::KX2_F);
    record.cw_gsensor_motionsensitivity = 50;
    auto dlg = OpenOn(card, ui, record, DeviceUnit::KX2_F);
    Page& page = DevicePage(*dlg);
    // 50 has no matching level, so level 6 is shown while the card's 50 is still collected.
    EXPECT_EQ(page.m_sliderMotion.GetPos(), 6);
    EXPECT_EQ(page.m_valueMotion.GetWindowText(), "6");
    EXPECT_EQ(Collected(*dlg).cw_gsensor_motionsensitivity, 50) << "untouched: the card's value";

    ClickAt(page.m_sliderMotion, SliderPoint(page.m_sliderMotion, 3));
    EXPECT_EQ(page.m_sliderMotion.GetPos(), 3);
    EXPECT_EQ(page.m_valueMotion.GetWindowText(), "3");
    // Level 3 stores 3 + 93 = 96, and End moves to level 9, which stores 102 mod 100 = 2.
    EXPECT_EQ(Collected(*dlg).cw_gsensor_motionsensitivity, 96);
    Key(page.m_sliderMotion, Qt::Key_End);
    EXPECT_EQ(page.m_valueMotion.GetWindowText(), "9");
    EXPECT_EQ(Collected(*dlg).cw_gsensor_motionsensitivity, 2);
    // Moved back to where loading put it, the slider saves what its label says, not the card's 50.
    ClickAt(page.m_sliderMotion, SliderPoint(page.m_sliderMotion, 6));
    EXPECT_EQ(page.m_valueMotion.GetWindowText(), "6");
    EXPECT_EQ(Collected(*dlg).cw_gsensor_motionsensitivity, 99);

    // With no card value to keep (initial values), level 6 is stored as 99.
    page.ApplyDefaults(DeviceUnit::KX2_F);
    EXPECT_EQ(page.m_valueMotion.GetWindowText(), "6");
    EXPECT_EQ(Collected(*dlg).cw_gsensor_motionsensitivity, 99);
}

TEST(DevicePage, ValuesNoControlShowsSurviveASaveThatChangesAnotherKey)
{
    Ui ui;
    Card card;
    CSettingsRecord record = WithRemoteMonitoring(7);
    record.cw_wifi_off_timer_sec = 5;
    record.cw_wifi_channel = 12;
    record.cw_gsensor_intensity_always_y = 12;
    record.cw_gsensor_motionsensitivity = 3;
    record.cw_led_rec_always = 5;
    record.cw_ddns_boot_start_flag = 2;
    auto dlg = OpenOn(card, ui, record, DeviceUnit::KX2_F);
    Page& page = DevicePage(*dlg);
    // Stored values with no entry in their list show "-". Timer 5, channel 12 and security 7 all
    // show it, and the collected record still holds the card's values.
    EXPECT_EQ(Shown(page.m_comboTimer), "-");
    EXPECT_EQ(Shown(page.m_comboChannel), "-");
    EXPECT_EQ(Shown(page.m_comboSecurity), "-");
    // The stored 12 puts the slider at its end, 9, while the label keeps showing 12.
    EXPECT_EQ(page.m_sliderGSensor[1].GetPos(), 9);
    EXPECT_EQ(page.m_valueGSensor[1].GetWindowText(), "12");
    EXPECT_EQ(page.m_valueMotion.GetWindowText(), "6");
    // A stored 5 shows as On for the LED, but boot start 2 shows as Off. Both are given back
    // unchanged.
    EXPECT_TRUE(page.m_pairLedDriving.IsOn());
    EXPECT_TRUE(page.m_pairBootStart.IsOff());
    EXPECT_EQ(DifferingDeviceKeys(Collected(*dlg), card.settings.m_pcmRecord), std::vector<std::string>{});

    const auto before = KeyLines(card.Pcm());
    Press(page.m_pairLedParking.m_off);
    Press(dlg->m_btnSave);
    EXPECT_EQ(ui.BoxTexts(), std::vector<QString>{"Saved"});
    // Saving after one change rewrites only that key, so values the controls cannot show are kept.
    EXPECT_EQ(ChangedKeys(before, KeyLines(card.Pcm())), std::vector<std::string>{"cw_led_rec_parking"});
}

TEST(DevicePage, EachUnitGivesBackWhatItLoadedWithoutAnEdit)
{
    const struct {
        const char* unitName;
        DeviceUnit unit;
        bool demo;
    } cases[] = {
        {"KX1 demo card", DeviceUnit::KX1, true},
        {"KX2-F demo card", DeviceUnit::KX2_F, true},
        {"KX2-R", DeviceUnit::KX2_R, false},
        {"KX2-F with remote monitoring", DeviceUnit::KX2_F, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unitName);
        Ui ui;
        Card card;
        // The model must match the unit so that the window opens on that unit.
        card.model = c.unit == DeviceUnit::KX1 ? SettingsWindowOwner::kModelKX1 : SettingsWindowOwner::kModelKX2;
        if (c.demo) {
            const auto made = korvi::test::RunTool(
                {"demo-card", card.root, "--model", c.unit == DeviceUnit::KX1 ? "KX1" : "KX2", "--seconds", "2"});
            ASSERT_EQ(made.exitCode, 0) << made.err;
        } else {
            CSettingsRecord record = c.unit == DeviceUnit::KX2_R ? CameraRecord(c.unit) : WithRemoteMonitoring(1);
            record.cw_gsensor_intensity_always_x = 0;
            record.cw_gsensor_motionsensitivity = 1;
            // These values sit at the edges: g-sensor 0, motion 1 (level 8, since 8 + 93 - 100 =
            // 1) and LED off.
            record.cw_led_rec_parking = 0;
            card.Write(card.Pcm(), record, c.unit);
        }
        auto dlg = Open(card, ui);
        ASSERT_EQ(dlg->m_nUnit, c.unit);
        // No message box may appear while the card is loaded.
        EXPECT_TRUE(ui.modal.Boxes().empty());
        EXPECT_EQ(DifferingDeviceKeys(Collected(*dlg), card.settings.m_pcmRecord), std::vector<std::string>{});
        // Without an edit, a demo card saves with kSaved, while a card written here gives
        // kNotWritten.
        EXPECT_EQ(dlg->SaveSettings(), c.demo ? CSettingsDlg::kSaved : CSettingsDlg::kNotWritten);
    }
}

TEST(DevicePage, AnEditWithTheMouseOrTheKeysChangesExactlyItsKeyInTheSavedFile)
{
    const struct {
        const char* key;
        std::function<void(Page&)> edit;
    } cases[] = {
        {"cw_wifi_channel", [](Page& page) { Key(page.m_comboChannel, Qt::Key_Down); }},
        {"cw_wifi_off_timer_sec", [](Page& page) { Key(page.m_comboTimer, Qt::Key_Up); }},
        {"cw_gsensor_intensity_parking_x",
         [](Page& page) { ClickAt(page.m_sliderGSensor[3], SliderPoint(page.m_sliderGSensor[3], 2)); }},
        {"cw_gsensor_motionsensitivity", [](Page& page) { Key(page.m_sliderMotion, Qt::Key_Left); }},
        {"cw_led_rec_always", [](Page& page) { Press(page.m_pairLedDriving.m_off); }},
        {"cw_wifi_ap_ssid", [](Page& page) { Type(page.m_editSsid, "9"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Ui ui;
        Card card;
        auto dlg = OpenOn(card, ui, CameraRecord(DeviceUnit::KX2_F), DeviceUnit::KX2_F);
        const auto before = KeyLines(card.Pcm());
        c.edit(DevicePage(*dlg));
        Press(dlg->m_btnSave);
        EXPECT_EQ(ui.BoxTexts(), std::vector<QString>{"Saved"});
        EXPECT_EQ(ChangedKeys(before, KeyLines(card.Pcm())), std::vector<std::string>{c.key});
    }
}

TEST(DevicePage, SliderValuesFollowTheMouseAndTheKeys)
{
    Ui ui;
    Card card;
    auto dlg = OpenOn(card, ui, CameraRecord(DeviceUnit::KX2_F), DeviceUnit::KX2_F);
    Page& page = DevicePage(*dlg);
    CRyxImageSlider& slider = page.m_sliderGSensor[4];
    EXPECT_EQ(page.m_valueGSensor[4].GetWindowText(), "9");  // the camera's parking Y
    // Pressing at 1 and dragging to 7 updates the label before the button is released.
    QTest::mousePress(slider.Widget(), Qt::LeftButton, {}, SliderPoint(slider, 1));
    QTest::mouseMove(slider.Widget(), SliderPoint(slider, 7));
    QApplication::processEvents();
    EXPECT_EQ(page.m_valueGSensor[4].GetWindowText(), "7");
    QTest::mouseRelease(slider.Widget(), Qt::LeftButton, {}, SliderPoint(slider, 7));
    Key(slider, Qt::Key_Left);
    EXPECT_EQ(page.m_valueGSensor[4].GetWindowText(), "6");
    // Home moves to the slider's minimum, 0, which is also collected.
    Key(slider, Qt::Key_Home);
    EXPECT_EQ(page.m_valueGSensor[4].GetWindowText(), "0");
    EXPECT_EQ(Collected(*dlg).cw_gsensor_intensity_parking_y, 0);
    EXPECT_EQ(page.m_valueGSensor[3].GetWindowText(), "4") << "the others stay";
}

TEST(DevicePage, TheRearUnitHasNoAccessPointRowsAndItsMacAddressMovesUp)
{
    Ui ui;
    Card card;
    CSettingsRecord record = CameraRecord(DeviceUnit::KX2_R);
    WriteCameraFile(card, record, DeviceUnit::KX2_R, "00:1A:2B:3C:4D:5E");
    auto dlg = OpenOn(card, ui, record, DeviceUnit::KX2_R);
    Page& page = DevicePage(*dlg);
    // The controls the rear unit hides. All of them show again for the front unit.
    const UINT hidden[] = {15102, 15103, 15104, 15105, 15106, 15107, 15108, 15109, 15110,
                           15111, 15201, 15202, 15203, 15204, 1091,  1092,  15250, 15251};
    for (UINT id : hidden)
        EXPECT_FALSE(page.GetDlgItem(id)->IsWindowVisible()) << id;
    EXPECT_TRUE(page.GetDlgItem(Page::IDC_WIFI_TITLE)->IsWindowVisible());
    EXPECT_EQ(page.GetDlgItem(Page::IDC_MAC_VALUE)->GetWindowText(), "00:1A:2B:3C:4D:5E");
    // For the rear unit, the MAC label and value move up to the row at y = 44. The front unit puts
    // the value back at y = 242.
    for (const auto& [id, at] : {std::pair{Page::IDC_MAC_LABEL, CPoint(16, 44)}, {Page::IDC_MAC_VALUE, {186, 44}}}) {
        CRect rect;
        page.GetDlgItem(id)->GetRectInParent(&rect);
        EXPECT_EQ(rect.TopLeft(), at) << id;
    }
    // The rear unit collects no Wi-Fi name.
    EXPECT_EQ(Collected(*dlg).cw_wifi_ap_ssid, "");

    // The front unit shows them again, with the MAC address in its row.
    Press(dlg->m_radioFront);
    for (UINT id : hidden)
        EXPECT_TRUE(page.GetDlgItem(id)->IsWindowVisible()) << id;
    CRect rect;
    page.GetDlgItem(Page::IDC_MAC_VALUE)->GetRectInParent(&rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(186, 242));
}

TEST(DevicePage, EnglishLayoutIsTheTwoColumnGrid)
{
    const struct {
        UINT id;
        CPoint at;
    } spots[] = {
        {15101, {14, 16}},   {15201, {211, 41}},  {1091, {97, 72}},    {15250, {105, 174}}, {15251, {105, 208}},
        {15113, {186, 242}}, {15135, {14, 280}},  {15139, {16, 336}},  {15252, {97, 388}},  {15210, {276, 488}},
        {15114, {320, 16}},  {15240, {389, 41}},  {15117, {576, 43}},  {15245, {389, 206}}, {15134, {545, 230}},
        {15246, {322, 305}}, {15161, {508, 307}}, {15163, {476, 321}}, {15221, {572, 375}}, {15185, {322, 418}},
    };
    Ui ui;
    Card card;
    auto dlg = OpenOn(card, ui, CameraRecord(DeviceUnit::KX2_F), DeviceUnit::KX2_F);
    Page& page = DevicePage(*dlg);
    for (const auto& spot : spots) {
        CRect rect;
        page.GetDlgItem(spot.id)->GetRectInParent(&rect);
        EXPECT_EQ(rect.TopLeft(), spot.at) << spot.id;
    }
    std::vector<int> lines;
    for (const auto& line : page.Separators())
        lines.push_back(line.y);
    // Both separators lie at y = 264.
    EXPECT_EQ(lines, (std::vector<int>{264, 264}));
}

TEST(DevicePage, EveryLanguageFitsItsTextsAndIsKeptAsAScreenshot)
{
    const QString kept = QStringLiteral(KORVI_BINARY_DIR "/screenshots");
    // The folder is made first so each screenshot can be saved into it.
    QDir().mkpath(kept);
    for (LANGID language : {1033, 1041, 1042, 1049}) {
        SCOPED_TRACE(language);
        for (DeviceUnit unit : {DeviceUnit::KX2_R, DeviceUnit::KX2_F}) {
            Ui ui;
            ui.language.Set(language);
            Card card;
            CSettingsRecord record = WithRemoteMonitoring(2, unit);
            WriteCameraFile(card, record, unit, "00:1A:2B:3C:4D:5E");
            auto dlg = OpenOn(card, ui, record, unit);
            Page& page = DevicePage(*dlg);
            ASSERT_TRUE(page.IsWindowVisible());
            // ClippedLabels lists every label whose text does not fit, so an empty join means all
            // texts fit.
            EXPECT_EQ(korvi::test::ClippedLabels(page).join("\n").toStdString(), "")
                << korvi::settings::DeviceUnitName(unit);
            for (UINT id : {15101u, 15136u, 15146u, 15182u, 15133u})
                EXPECT_FALSE(page.GetDlgItem(id)->GetWindowText().isEmpty()) << id;
            const QString name = unit == DeviceUnit::KX2_F ? QStringLiteral("/settings_device_%1.png")
                                                           : QStringLiteral("/settings_device_rear_%1.png");
            // The screenshot covers the whole window, named by unit and language ID.
            EXPECT_TRUE(dlg->Widget()->grab().save(kept + name.arg(language)));
        }
    }
}

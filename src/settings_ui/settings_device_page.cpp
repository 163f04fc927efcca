/*
 * Runs the device settings page: the Wi-Fi access point, remote monitoring, G-sensor and motion
 * sliders and the two recording LEDs. Tables in the anonymous namespace drive DoDataExchange,
 * OnInitDialog and UpdateForUnit by control id. LoadControls, ApplyDefaultControls and
 * CollectControls move values between the controls and a CSettingsRecord. SetQuietly with
 * m_bSettingText lets code set text without the EN_CHANGE handlers judging it. m_strSsid and
 * m_strPassword hold the last accepted texts those handlers fall back to. The password length
 * check runs after the focus has moved, through a message posted to the page itself.
 */
#include "settings_ui/settings_device_page.h"

#include "platform/ui/app_language.h"
#include "platform/ui/cdc.h"

#include <algorithm>

using korvi::settings::CSettingsRecord;
using korvi::settings::DeviceUnit;

namespace {

// Private message that OnPasswordKillFocus posts and the constructor maps to
// OnCheckPasswordLength, so the length check runs only once the focus change that triggered it has
// finished.
constexpr UINT UM_CHECK_PASSWORD_LENGTH = WM_USER + 0x240;

// Limits in characters; the four box limits go to SetLimitText. When it loses focus, the Wi-Fi
// password must also be empty or between kPasswordMin and kPasswordLimit long: 5 characters
// prompts, 8 or 16 pass.
constexpr int kSsidLimit = 24;
constexpr int kPasswordLimit = 16;
constexpr int kPasswordMin = 8;
constexpr int kDdnsSsidLimit = 31;
constexpr int kDdnsPasswordLimit = 20;

// How OnInitDialog styles a label: kTitle through StyleTitle, kLabel through StyleLabel, and
// kSmall through StyleLabel with a font height of 13.
enum class Look { kTitle, kLabel, kSmall };

// Every label of the page with its text: a key of the page's table, or a literal.
struct LabelSpec {
    UINT id;
    const char* key;
    const char* literal;
    Look look;
};

// Entry i belongs to m_labels[i]: DoDataExchange subclasses m_labels[i] with entry i's id and
// Label(id) searches this table, so reordering entries reorders labels; the static_assert keeps
// the count at kLabelCount. A null key shows the literal as it stands, and a key may serve two
// labels, as DEVICE2_7_1 and DEVICE2_7_2 each do.
constexpr LabelSpec kLabelSpecs[] = {
    {15101, "DEVICE1_0_0", nullptr, Look::kTitle},
    {15102, "DEVICE1_1_0", nullptr, Look::kLabel},
    {15105, "DEVICE1_2_0", nullptr, Look::kLabel},
    {15106, "DEVICE1_3_0", nullptr, Look::kLabel},
    {15107, "DEVICE1_4_0", nullptr, Look::kLabel},
    {15110, "DEVICE1_5_0", nullptr, Look::kLabel},
    {15111, "DEVICE1_6_0", nullptr, Look::kLabel},
    {15112, "DEVICE1_7_0", nullptr, Look::kLabel},
    {15113, nullptr, "", Look::kLabel},
    {15135, "DEVICE3_0_0", nullptr, Look::kTitle},
    {15136, "DEVICE3_1_0", nullptr, Look::kLabel},
    {15139, "DEVICE3_2_0", nullptr, Look::kLabel},
    {15140, "DEVICE3_3_0", nullptr, Look::kLabel},
    {15141, "DEVICE3_4_0", nullptr, Look::kLabel},
    {15142, "DEVICE3_5_0", nullptr, Look::kLabel},
    {15143, "DEVICE3_6_0", nullptr, Look::kLabel},
    {15146, "DEVICE3_7_0", nullptr, Look::kLabel},
    {15114, "DEVICE2_0_0", nullptr, Look::kTitle},
    {15115, "DEVICE2_1_0", nullptr, Look::kLabel},
    {15116, nullptr, "X", Look::kLabel},
    {15119, nullptr, "Y", Look::kLabel},
    {15122, nullptr, "Z", Look::kLabel},
    {15124, "DEVICE2_4_0", nullptr, Look::kLabel},
    {15125, nullptr, "X", Look::kLabel},
    {15128, nullptr, "Y", Look::kLabel},
    {15131, nullptr, "Z", Look::kLabel},
    {15133, "DEVICE2_7_1", nullptr, Look::kSmall},
    {15134, "DEVICE2_7_2", nullptr, Look::kSmall},
    {15160, "DEVICE4_0_0", nullptr, Look::kTitle},
    {15162, "DEVICE2_7_1", nullptr, Look::kSmall},
    {15163, "DEVICE2_7_2", nullptr, Look::kSmall},
    {15181, "DEVICE6_0_0", nullptr, Look::kTitle},
    {15182, "DEVICE6_1_0", nullptr, Look::kLabel},
    {15185, "DEVICE6_2_0", nullptr, Look::kLabel},
};
static_assert(std::size(kLabelSpecs) == CSettingsZR3DeviceDlg::kLabelCount);

// A control's box on the page: x, y, width, height.
struct Spot {
    // LayoutFor matches on this alone; a change whose id is not in kGrid replaces nothing and is
    // dropped, and when an id repeats in a change table the later entry wins.
    UINT id;
    int x;
    int y;
    int w;
    int h;
};

// The ON and OFF captions end where their radios begin.
constexpr int kOnW = 26;
constexpr int kOffW = 29;
constexpr int kCaptionH = 18;
// Radios are square, kRadio by kRadio, and in kGrid each starts just after its caption: the ON
// caption at x 184 with width kOnW ends at 210 and its radio starts at 211; the OFF caption at 246
// with kOffW ends at 275, radio at 276.
constexpr int kRadio = 19;
constexpr int kBoxW = 195;
constexpr int kBoxH = 19;
constexpr int kListH = 22;
constexpr int kSliderW = 179;
constexpr int kSliderH = 15;

// The English layout; the other languages change some boxes of it.
// The grid of the English layout as the camera's program drew it; Korean and Japanese take it as
// it is, English and Russian change the boxes their longer texts need.
constexpr Spot kGrid[] = {
    // Wi-Fi
    {15101, 14, 16, 276, 20},
    {15102, 16, 44, 165, 18},
    {15103, 184, 44, kOnW, kCaptionH},
    {15104, 246, 44, kOffW, kCaptionH},
    {15201, 211, 41, kRadio, kRadio},
    {15202, 276, 41, kRadio, kRadio},
    {15105, 16, 75, 78, 18},
    {1091, 97, 72, kBoxW, kBoxH},
    {15106, 16, 109, 78, 18},
    {1092, 97, 106, kBoxW, kBoxH},
    {15107, 16, 139, 165, 18},
    {15108, 184, 140, kOnW, kCaptionH},
    {15109, 246, 140, kOffW, kCaptionH},
    {15203, 211, 137, kRadio, kRadio},
    {15204, 276, 137, kRadio, kRadio},
    {15110, 16, 169, 78, 36},
    {15250, 95, 174, kBoxW, kListH},
    {15111, 16, 212, 78, 18},
    {15251, 95, 208, kBoxW, kListH},
    {15112, 16, 242, 165, 18},
    {15113, 186, 242, 150, 30},
    // Remote monitoring
    {15135, 14, 280, 290, 20},
    {15136, 16, 302, 165, 36},
    {15137, 184, 308, kOnW, kCaptionH},
    {15138, 246, 308, kOffW, kCaptionH},
    {15205, 211, 305, kRadio, kRadio},
    {15206, 276, 305, kRadio, kRadio},
    {15139, 16, 336, 270, 20},
    {15140, 16, 364, 78, 18},
    {1093, 97, 361, kBoxW, kBoxH},
    {15141, 16, 392, 78, 18},
    {15252, 97, 388, kBoxW, kListH},
    {15142, 16, 420, 78, 18},
    {1094, 97, 417, kBoxW, kBoxH},
    {15143, 16, 448, 165, 18},
    {15144, 184, 448, kOnW, kCaptionH},
    {15145, 246, 448, kOffW, kCaptionH},
    {15207, 211, 446, kRadio, kRadio},
    {15208, 276, 446, kRadio, kRadio},
    {15146, 16, 473, 150, 45},
    {15147, 184, 491, kOnW, kCaptionH},
    {15148, 246, 491, kOffW, kCaptionH},
    {15209, 211, 488, kRadio, kRadio},
    {15210, 276, 488, kRadio, kRadio},
    // G sensor
    {15114, 320, 16, 270, 20},
    {15115, 322, 44, 80, 45},
    {15116, 374, 46, 14, 18},
    {15119, 374, 77, 14, 18},
    {15122, 374, 108, 14, 18},
    {15240, 389, 41, kSliderW, kSliderH},
    {15241, 389, 72, kSliderW, kSliderH},
    {15242, 389, 103, kSliderW, kSliderH},
    {15117, 576, 43, 16, 18},
    {15120, 576, 74, 16, 18},
    {15123, 576, 105, 16, 18},
    {15124, 322, 147, 80, 45},
    {15125, 374, 149, 14, 18},
    {15128, 374, 180, 14, 18},
    {15131, 374, 211, 14, 18},
    {15243, 389, 144, kSliderW, kSliderH},
    {15244, 389, 175, kSliderW, kSliderH},
    {15245, 389, 206, kSliderW, kSliderH},
    {15126, 576, 146, 16, 18},
    {15129, 576, 177, 16, 18},
    {15132, 576, 208, 16, 18},
    {15133, 389, 230, 60, 16},
    {15134, 545, 230, 45, 16},
    // Motion sensor
    {15160, 320, 280, 270, 20},
    {15246, 322, 305, kSliderW, kSliderH},
    {15161, 508, 307, 16, 18},
    {15162, 325, 321, 60, 16},
    {15163, 476, 321, 45, 16},
    // LED
    {15181, 320, 350, 270, 20},
    {15182, 322, 378, 155, 22},
    {15183, 480, 378, kOnW, kCaptionH},
    {15184, 542, 378, kOffW, kCaptionH},
    {15220, 507, 375, kRadio, kRadio},
    {15221, 572, 375, kRadio, kRadio},
    {15185, 322, 403, 155, 22},
    {15186, 480, 403, kOnW, kCaptionH},
    {15187, 542, 403, kOffW, kCaptionH},
    {15222, 507, 400, kRadio, kRadio},
    {15223, 572, 400, kRadio, kRadio},
};

// English: "Auto Shutdown" needs the lists to start further right, the three lines of the
// start-at-boot label end at the page's bottom edge, and the two LED labels take two lines each.
constexpr Spot kEnglish[] = {
    {15110, 16, 169, 88, 36},           {15250, 105, 174, 187, kListH},      {15251, 105, 208, 187, kListH},
    {15146, 16, 465, 160, 54},          {15182, 322, 378, 155, 36},          {15185, 322, 418, 155, 36},
    {15186, 480, 418, kOnW, kCaptionH}, {15187, 542, 418, kOffW, kCaptionH}, {15222, 507, 415, kRadio, kRadio},
    {15223, 572, 415, kRadio, kRadio},
};

// Russian: the Wi-Fi rows closer together above a higher separator, the remote monitoring group
// under it, and the lower right groups further down for the two-line LED labels.
constexpr Spot kRussian[] = {
    {15101, 14, 12, 276, 20},
    {15102, 16, 38, 165, 18},
    {15103, 184, 38, kOnW, kCaptionH},
    {15104, 246, 38, kOffW, kCaptionH},
    {15201, 211, 35, kRadio, kRadio},
    {15202, 276, 35, kRadio, kRadio},
    {15105, 16, 67, 78, 18},
    {1091, 97, 64, kBoxW, kBoxH},
    {15106, 16, 96, 78, 18},
    {1092, 97, 93, kBoxW, kBoxH},
    {15107, 16, 124, 165, 18},
    {15108, 184, 124, kOnW, kCaptionH},
    {15109, 246, 124, kOffW, kCaptionH},
    {15203, 211, 121, kRadio, kRadio},
    {15204, 276, 121, kRadio, kRadio},
    {15110, 16, 150, 88, 36},
    {15250, 105, 155, 187, kListH},
    {15111, 16, 194, 88, 18},
    {15251, 105, 190, 187, kListH},
    {15112, 16, 222, 165, 18},
    {15113, 186, 222, 150, 20},
    {15135, 14, 258, 290, 20},
    {15136, 16, 282, 165, 36},
    {15137, 184, 288, kOnW, kCaptionH},
    {15138, 246, 288, kOffW, kCaptionH},
    {15205, 211, 285, kRadio, kRadio},
    {15206, 276, 285, kRadio, kRadio},
    {15139, 16, 322, 270, 20},
    {15140, 16, 352, 78, 18},
    {1093, 97, 349, kBoxW, kBoxH},
    {15141, 16, 381, 78, 18},
    {15252, 97, 377, kBoxW, kListH},
    {15142, 16, 410, 78, 18},
    {1094, 97, 407, kBoxW, kBoxH},
    {15143, 16, 438, 165, 18},
    {15144, 184, 438, kOnW, kCaptionH},
    {15145, 246, 438, kOffW, kCaptionH},
    {15207, 211, 436, kRadio, kRadio},
    {15208, 276, 436, kRadio, kRadio},
    {15146, 16, 464, 160, 54},
    {15147, 184, 482, kOnW, kCaptionH},
    {15148, 246, 482, kOffW, kCaptionH},
    {15209, 211, 479, kRadio, kRadio},
    {15210, 276, 479, kRadio, kRadio},
    {15133, 389, 234, 60, 16},
    {15134, 541, 234, 49, 16},
    {15160, 320, 300, 270, 20},
    {15246, 322, 327, kSliderW, kSliderH},
    {15161, 508, 329, 16, 18},
    {15162, 325, 345, 60, 16},
    {15163, 456, 345, 45, 16},
    {15181, 320, 378, 270, 20},
    {15182, 322, 406, 155, 36},
    {15183, 480, 406, kOnW, kCaptionH},
    {15184, 542, 406, kOffW, kCaptionH},
    {15220, 507, 403, kRadio, kRadio},
    {15221, 572, 403, kRadio, kRadio},
    {15185, 322, 448, 155, 36},
    {15186, 480, 448, kOnW, kCaptionH},
    {15187, 542, 448, kOffW, kCaptionH},
    {15222, 507, 445, kRadio, kRadio},
    {15223, 572, 445, kRadio, kRadio},
};

// The Wi-Fi rows a rear unit does not have.
constexpr UINT kAccessPointIds[] = {15102, 15103, 15104, 15201, 15202, 15105, 1091,  15106, 1092,
                                    15107, 15108, 15109, 15203, 15204, 15110, 15250, 15111, 15251};

// Value labels of the six G-sensor sliders by slider index: DoDataExchange binds m_valueGSensor[i]
// to entry i. In kGrid, entries 0 to 2 sit beside the first slider group and 3 to 5 beside the
// second.
constexpr UINT kGSensorValueIds[] = {15117, 15120, 15123, 15126, 15129, 15132};

// Builds the page's boxes for a language by copying kGrid and overwriting the entries whose ids a
// change table names. Language 1049 takes kRussian, 1041 and 1042 keep the grid unchanged, and
// every other language takes kEnglish.
std::vector<Spot> LayoutFor(LANGID language)
{
    std::vector<Spot> spots(std::begin(kGrid), std::end(kGrid));
    std::span<const Spot> changes;
    if (language == 1049)
        changes = kRussian;
    else if (language != 1041 && language != 1042)
        changes = kEnglish;
    // Each change overwrites the matching entry in place, so kGrid's order is kept. For 1049,
    // 15101 moves from y 16 to y 12, while the G-sensor sliders, absent from kRussian, keep their
    // grid boxes.
    for (const Spot& change : changes) {
        for (Spot& spot : spots) {
            if (spot.id == change.id)
                spot = change;
        }
    }
    return spots;
}

// Where the MAC address row goes for the rear unit, which has no access point rows above it.
const CPoint kRearMacLabel(16, 44);
// Only positions: UpdateForUnit keeps each label's current width and height. The y of 44 is the
// row of the first access-point row in kGrid, which a rear unit hides.
const CPoint kRearMacValue(186, 44);

// The timer list's entries in order; the record stores the selected index 0 to 2, not the minutes,
// so index 1 is the "5" entry that ApplyDefaultControls picks.
const char* kTimerMinutes[] = {"3", "5", "10"};

}  // namespace

// Only ASCII letters and digits count; kNameCharacters also takes '-' and '_', and kAnything takes
// everything. Any other character, such as a space or a non-ASCII letter, fails both restricted
// modes; a value outside the enum is accepted.
bool CDeviceTextEdit::Accepted(Accepts accepts, QChar ch)
{
    const char16_t c = ch.unicode();
    const bool letterOrDigit = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    switch (accepts) {
    case Accepts::kNameCharacters: return letterOrDigit || c == u'-' || c == u'_';
    case Accepts::kLettersAndDigits: return letterOrDigit;
    case Accepts::kAnything: return true;
    }
    return true;
}

// Counts the characters of text that m_accepts turns down. The change handlers compare this count
// between the new text and the last accepted one rather than demanding zero.
qsizetype CDeviceTextEdit::Refused(const QString& text) const
{
    return std::count_if(text.begin(), text.end(), [this](QChar ch) { return !Accepted(m_accepts, ch); });
}

// Only typed characters arrive here; text set with SetWindowText or pasted does not, which is why
// OnSsidChanged and OnPasswordChanged check the text again.
void CDeviceTextEdit::OnChar(UINT ch, UINT, UINT)
{
    // A character the box does not take is dropped before it reaches the text.
    if (Accepted(m_accepts, QChar(static_cast<char16_t>(ch))))
        Default();
}

// The key list goes to the base with the page's IDD, the host window and the page's text table; it
// includes the keys that OnHScroll later passes to UserEdited.
CSettingsZR3DeviceDlg::CSettingsZR3DeviceDlg(korvi::settings_ui::SettingsPageHost& window)
    : CSettingsFormPage(
          IDD, window,
          // The texts too: a name without the unit's prefix, a password the "not set
          // here" choice or the "None" security hides, or a text longer than its box
          // takes are not shown, and go back to the card as they came.
          {"cw_wifi_ap_ssid", "cw_wifi_ap_pwd", "cw_wifi_off_timer_sec", "cw_wifi_channel", "cw_ddns_use_flag",
           "cw_ddns_ssid", "cw_ddns_security", "cw_ddns_pwd", "cw_ddns_boot_start_flag",
           "cw_gsensor_intensity_always_x", "cw_gsensor_intensity_always_y", "cw_gsensor_intensity_always_z",
           "cw_gsensor_intensity_parking_x", "cw_gsensor_intensity_parking_y", "cw_gsensor_intensity_parking_z",
           "cw_gsensor_motionsensitivity", "cw_led_rec_always", "cw_led_rec_parking"},
          korvi::settings_ui::DeviceTexts())
{
    // Each radio of a pair gets its own handler. The password box gets two: EN_CHANGE for the
    // character check and EN_KILLFOCUS for the length check.
    MapCommand(IDC_INPUT_ON, &CSettingsZR3DeviceDlg::OnChangeInputOn);
    MapCommand(IDC_INPUT_OFF, &CSettingsZR3DeviceDlg::OnChangeInputOff);
    MapCommand(IDC_SHOW_PASSWORD_ON, &CSettingsZR3DeviceDlg::OnShowPasswordOn);
    MapCommand(IDC_SHOW_PASSWORD_OFF, &CSettingsZR3DeviceDlg::OnShowPasswordOff);
    MapCommand(IDC_DDNS_ON, &CSettingsZR3DeviceDlg::OnRemoteMonitoringOn);
    MapCommand(IDC_DDNS_OFF, &CSettingsZR3DeviceDlg::OnRemoteMonitoringOff);
    MapCommand(IDC_SHOW_DDNS_PASSWORD_ON, &CSettingsZR3DeviceDlg::OnShowRemotePasswordOn);
    MapCommand(IDC_SHOW_DDNS_PASSWORD_OFF, &CSettingsZR3DeviceDlg::OnShowRemotePasswordOff);
    MapCommand(IDC_SSID, EN_CHANGE, &CSettingsZR3DeviceDlg::OnSsidChanged);
    MapCommand(IDC_WIFI_PASSWORD, EN_CHANGE, &CSettingsZR3DeviceDlg::OnPasswordChanged);
    MapCommand(IDC_WIFI_PASSWORD, EN_KILLFOCUS, &CSettingsZR3DeviceDlg::OnPasswordKillFocus);
    MapCommand(IDC_DDNS_SECURITY, CBN_SELCHANGE, &CSettingsZR3DeviceDlg::OnSecurityChanged);
    MapMessage(UM_CHECK_PASSWORD_LENGTH, &CSettingsZR3DeviceDlg::OnCheckPasswordLength);
}

// DeviceUnit::KX1 gets the KX1 prefix and every other unit, the rear one included, gets the KX2
// prefix.
QString CSettingsZR3DeviceDlg::SsidPrefix(DeviceUnit unit)
{
    return unit == DeviceUnit::KX1 ? QStringLiteral("KORVI-KX1") : QStringLiteral("KORVI-KX2");
}

// Turns a slider level 1 to 9 into the stored motion value by wrapping at 100: 1 gives 94, 6 gives
// 99, 7 gives 0 and 9 gives 2. A level out of range gives 99, the value of level 6.
int CSettingsZR3DeviceDlg::MotionValueOfLevel(int level)
{
    if (level < 1 || level > 9)
        return 99;
    return (level + 93) % 100;
}

// Inverse of MotionValueOfLevel: 94 to 99 give levels 1 to 6 and 0 to 2 give 7 to 9, so value 1
// shows level 8. Any other value, for example 50, falls back to level 6, which collects as 99.
int CSettingsZR3DeviceDlg::MotionLevelOfValue(int value)
{
    if (value >= 94 && value <= 99)
        return value - 93;
    if (value >= 0 && value <= 2)
        return value + 7;
    return 6;
}

// Each pair takes its ON and OFF radio ids and then the ids of the matching captions, placed
// beside them in kGrid. The G-sensor sliders are bound as IDC_GSENSOR_FIRST plus their index, so
// their ids must be consecutive.
void CSettingsZR3DeviceDlg::DoDataExchange()
{
    for (size_t i = 0; i < kLabelCount; ++i)
        m_labels[i].SubclassDlgItem(kLabelSpecs[i].id, this);
    m_pairInput.Bind(this, IDC_INPUT_ON, IDC_INPUT_OFF, 15103, 15104);
    m_pairShowPassword.Bind(this, IDC_SHOW_PASSWORD_ON, IDC_SHOW_PASSWORD_OFF, 15108, 15109);
    m_pairDdns.Bind(this, IDC_DDNS_ON, IDC_DDNS_OFF, 15137, 15138);
    m_pairShowDdnsPassword.Bind(this, IDC_SHOW_DDNS_PASSWORD_ON, IDC_SHOW_DDNS_PASSWORD_OFF, 15144, 15145);
    m_pairBootStart.Bind(this, IDC_BOOT_START_ON, IDC_BOOT_START_OFF, 15147, 15148);
    m_pairLedDriving.Bind(this, IDC_LED_DRIVING_ON, IDC_LED_DRIVING_OFF, 15183, 15184);
    m_pairLedParking.Bind(this, IDC_LED_PARKING_ON, IDC_LED_PARKING_OFF, 15186, 15187);
    m_editSsid.SubclassDlgItem(IDC_SSID, this);
    m_editPassword.SubclassDlgItem(IDC_WIFI_PASSWORD, this);
    m_editDdnsSsid.SubclassDlgItem(IDC_DDNS_SSID, this);
    m_editDdnsPassword.SubclassDlgItem(IDC_DDNS_PASSWORD, this);
    m_comboTimer.SubclassDlgItem(IDC_WIFI_TIMER, this);
    m_comboChannel.SubclassDlgItem(IDC_WIFI_CHANNEL, this);
    m_comboSecurity.SubclassDlgItem(IDC_DDNS_SECURITY, this);
    for (size_t i = 0; i < m_sliderGSensor.size(); ++i) {
        m_sliderGSensor[i].SubclassDlgItem(IDC_GSENSOR_FIRST + static_cast<UINT>(i), this);
        m_valueGSensor[i].SubclassDlgItem(kGSensorValueIds[i], this);
    }
    m_sliderMotion.SubclassDlgItem(IDC_MOTION, this);
    m_valueMotion.SubclassDlgItem(15161, this);
}

// Linear search of kLabelSpecs by id; an id not in the table falls back to the first label, the
// Wi-Fi title, which then receives the move or text meant for the other control.
CRyxStaticTrans& CSettingsZR3DeviceDlg::Label(UINT id)
{
    for (size_t i = 0; i < kLabelCount; ++i) {
        if (kLabelSpecs[i].id == id)
            return m_labels[i];
    }
    return m_labels[0];
}

// Calls the base first, then styles and fills every label, sets up the boxes, sliders and lists,
// and ends with UpdateForUnit so the first display already has the language's layout and the
// unit's rows.
BOOL CSettingsZR3DeviceDlg::OnInitDialog()
{
    CSettingsFormPage::OnInitDialog();
    for (size_t i = 0; i < kLabelCount; ++i) {
        const LabelSpec& spec = kLabelSpecs[i];
        CRyxStaticTrans& label = m_labels[i];
        if (spec.look == Look::kTitle) {
            StyleTitle(label);
        } else {
            StyleLabel(label);
            if (spec.look == Look::kSmall)
                label.SetFontHeight(13);
        }
        label.SetWindowText(spec.key ? Text(spec.key) : QString::fromUtf8(spec.literal));
    }

    // Only these two boxes get a filter here; the remote monitoring boxes keep whatever m_accepts
    // they had.
    m_editSsid.m_accepts = CDeviceTextEdit::Accepts::kNameCharacters;
    m_editPassword.m_accepts = CDeviceTextEdit::Accepts::kLettersAndDigits;
    const std::pair<CDeviceTextEdit*, int> limits[] = {
        {&m_editSsid, kSsidLimit},
        {&m_editPassword, kPasswordLimit},
        {&m_editDdnsSsid, kDdnsSsidLimit},
        {&m_editDdnsPassword, kDdnsPasswordLimit},
    };
    // All four boxes start disabled; LoadControls, ApplyDefaultControls or the radio handlers
    // enable them.
    for (const auto& [box, limit] : limits) {
        box->SetBackgroundBitmap(295);
        box->SetLimitText(static_cast<UINT>(limit));
        box->EnableWindow(FALSE);
    }
    Mask(m_editPassword, true);
    Mask(m_editDdnsPassword, true);

    // G-sensor sliders run 0 to 9 and store their position as it is. The motion slider runs 1 to 9
    // because its position is a level that MotionValueOfLevel converts, so the starting 6 is
    // stored as 99.
    for (size_t i = 0; i < m_sliderGSensor.size(); ++i) {
        m_sliderGSensor[i].SetBitmaps(263, 264, 265, 265, 265);
        m_sliderGSensor[i].SetRange(0, 9);
        StyleValue(m_valueGSensor[i]);
        SetSliderValue(m_sliderGSensor[i], m_valueGSensor[i], 4, 4);
    }
    m_sliderMotion.SetBitmaps(263, 264, 265, 265, 265);
    m_sliderMotion.SetRange(1, 9);
    StyleValue(m_valueMotion);
    SetSliderValue(m_sliderMotion, m_valueMotion, 6, 6);

    // Each entry is the number followed by the page's MINUTE text; the index, not this text, is
    // what the record keeps.
    for (const char* minutes : kTimerMinutes)
        m_comboTimer.AddString(QString::fromLatin1(minutes) + Text("MINUTE"));
    m_comboTimer.SetCurSel(0);
    // Entry i holds channel i + 1, the offset that LoadControls and CollectControls apply.
    for (int channel = 1; channel <= 11; ++channel)
        m_comboChannel.AddString(QString::number(channel));
    m_comboChannel.SetCurSel(0);
    m_comboSecurity.AddString(Text("DEVICE3_4_1_1"));
    m_comboSecurity.AddString(QStringLiteral("WEP"));
    m_comboSecurity.AddString(QStringLiteral("WPA/WPA2 PSK"));
    m_comboSecurity.SetCurSel(kSecurityWpa);
    SetListArrows({&m_comboTimer, &m_comboChannel, &m_comboSecurity});

    // Set quietly so the EN_CHANGE handlers do not judge these starting texts before any record is
    // loaded.
    SetQuietly(m_editSsid, QStringLiteral("KORVI-KX1"));
    SetQuietly(m_editDdnsSsid, QStringLiteral("ufwxzz_25868"));
    SetQuietly(m_editDdnsPassword, QStringLiteral("router_7305916248"));
    UpdateForUnit();
    return TRUE;
}

// Lays out the whole page for the current language and unit. Every call rebuilds the layout from
// kGrid, and rows hidden for a rear unit are shown again for any other unit, so switching units
// needs no undo step.
void CSettingsZR3DeviceDlg::UpdateForUnit()
{
    const LANGID language = GetLanguage();
    const bool rear = m_window.Unit() == DeviceUnit::KX2_R;
    // Ids in the layout that the dialog lacks are skipped, because GetDlgItem returns null for
    // them.
    for (const Spot& spot : LayoutFor(language)) {
        if (CWnd* control = GetDlgItem(spot.id))
            control->MoveWindow(spot.x, spot.y, spot.w, spot.h);
    }
    for (UINT id : kAccessPointIds) {
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(rear ? SW_HIDE : SW_SHOW);
    }
    // For DeviceUnit::KX2_R only: the two MAC labels move to fixed points, keeping the size they
    // already have.
    if (rear) {
        // The MAC address alone under the Wi-Fi title.
        CRect label;
        CRect value;
        Label(IDC_MAC_LABEL).GetRectInParent(&label);
        Label(IDC_MAC_VALUE).GetRectInParent(&value);
        Label(IDC_MAC_LABEL).MoveWindow(kRearMacLabel.x, kRearMacLabel.y, label.Width(), label.Height());
        Label(IDC_MAC_VALUE).MoveWindow(kRearMacValue.x, kRearMacValue.y, value.Width(), value.Height());
    }
    // Only language 1049 puts the left separator at 248 and the right one at 284, matching
    // kRussian's remote monitoring title at y 258 instead of 280. Every other language uses 264
    // for both.
    if (language == 1049)
        SetSeparators({{16, 292, 248}, {320, 596, 284}});
    else
        SetSeparators({{16, 292, 264}, {320, 596, 264}});
    Invalidate();
}

// m_bSettingText is true only during SetWindowText, when the box's EN_CHANGE arrives, so the
// change handlers return early. For the password box the new text also becomes m_strPassword, the
// text later edits are compared with. For the SSID box, callers set m_strSsid themselves.
void CSettingsZR3DeviceDlg::SetQuietly(CDeviceTextEdit& box, const QString& text)
{
    m_bSettingText = true;
    box.SetWindowText(text);
    m_bSettingText = false;
    if (&box == &m_editPassword)
        m_strPassword = box.GetWindowText();
}

// Leaves an empty selection after the last character, so typing continues after text that was put
// back.
void CSettingsZR3DeviceDlg::CaretToEnd(CDeviceTextEdit& box)
{
    const int end = static_cast<int>(box.GetWindowText().size());
    box.SetSel(end, end);
}

// When mask is false a null QChar is passed, which turns the asterisks off.
void CSettingsZR3DeviceDlg::Mask(CDeviceTextEdit& box, bool mask)
{
    box.SetPasswordChar(mask ? QChar(u'*') : QChar());
    box.Invalidate();
}

// Every caller passes the same number twice: the thumb goes to position and the label shows shown.
void CSettingsZR3DeviceDlg::SetSliderValue(CRyxImageSlider& slider, CRyxStaticTrans& value, int position, int shown)
{
    slider.SetPos(position);
    value.SetWindowText(QString::number(shown));
    value.RedrawParentArea();
}

// Unlike OnRemoteMonitoringOff and LoadControls, the password box here also follows the security
// choice: it is enabled only when enable is true and the selection is above kSecurityNone.
void CSettingsZR3DeviceDlg::EnableRemoteMonitoring(bool enable)
{
    m_editDdnsSsid.EnableWindow(enable);
    m_comboSecurity.EnableWindow(enable);
    m_pairShowDdnsPassword.Enable(enable);
    m_pairBootStart.Enable(enable);
    const int security = m_comboSecurity.GetCurSel();
    m_editDdnsPassword.EnableWindow(enable && security > kSecurityNone);
}

void CSettingsZR3DeviceDlg::LoadControls(const CSettingsRecord& record)
{
    // A card SSID counts as set here only if it starts with the unit's prefix. For a KX1 unit, a
    // card SSID with the KX2 prefix is not shown; the box keeps m_strSsid, the last name kept, the
    // input pair turns off and both boxes are disabled.
    const QString prefix = SsidPrefix(m_window.Unit());
    const QString ssid = QString::fromStdString(record.cw_wifi_ap_ssid);
    const bool setHere = ssid.startsWith(prefix);
    if (setHere) {
        SetQuietly(m_editSsid, ssid);
        m_strSsid = m_editSsid.GetWindowText();
    } else {
        SetQuietly(m_editSsid, m_strSsid);
    }
    m_pairInput.Set(setHere);
    m_editSsid.EnableWindow(setHere);
    Mask(m_editPassword, true);
    // The card's password is loaded even when setHere is false, only disabled, and SetQuietly
    // makes it the password baseline.
    SetQuietly(m_editPassword, QString::fromStdString(record.cw_wifi_ap_pwd));
    m_editPassword.EnableWindow(setHere);

    m_pairShowPassword.Set(false);
    // The timer is stored as the list index, but the channel is stored as a number from 1, hence
    // the minus one: channel 6 selects entry 5.
    m_comboTimer.SetCurSel(record.cw_wifi_off_timer_sec);
    m_comboChannel.SetCurSel(record.cw_wifi_channel - 1);
    Label(IDC_MAC_VALUE).SetWindowText(QString::fromStdString(record.cw_mac_address));

    // Only a flag of exactly 1 turns remote monitoring on; any other value loads the off state
    // with empty texts and the WPA choice.
    const bool ddns = record.cw_ddns_use_flag == 1;
    Mask(m_editDdnsPassword, true);
    if (ddns) {
        m_pairDdns.Set(true);
        SetQuietly(m_editDdnsSsid, QString::fromStdString(record.cw_ddns_ssid));
        m_comboSecurity.SetCurSel(record.cw_ddns_security);
        // With security at kSecurityNone the card's password is not shown and the box stays empty.
        SetQuietly(m_editDdnsPassword,
                   record.cw_ddns_security != kSecurityNone ? QString::fromStdString(record.cw_ddns_pwd) : QString());
        m_pairShowDdnsPassword.Set(false);
        m_pairBootStart.Set(record.cw_ddns_boot_start_flag == 1);
    } else {
        m_pairDdns.Set(false);
        SetQuietly(m_editDdnsSsid, QString());
        m_comboSecurity.SetCurSel(kSecurityWpa);
        SetQuietly(m_editDdnsPassword, QString());
        m_pairShowDdnsPassword.Set(false);
        m_pairBootStart.Set(false);
    }
    // Loading enables the password box with the others, whatever the security (also none).
    m_editDdnsSsid.EnableWindow(ddns);
    m_comboSecurity.EnableWindow(ddns);
    m_editDdnsPassword.EnableWindow(ddns);
    m_pairShowDdnsPassword.Enable(ddns);
    m_pairBootStart.Enable(ddns);

    // Card values become slider positions unchanged, in slider order: always x, y, z, then parking
    // x, y, z.
    const int gsensor[] = {record.cw_gsensor_intensity_always_x,  record.cw_gsensor_intensity_always_y,
                           record.cw_gsensor_intensity_always_z,  record.cw_gsensor_intensity_parking_x,
                           record.cw_gsensor_intensity_parking_y, record.cw_gsensor_intensity_parking_z};
    for (size_t i = 0; i < m_sliderGSensor.size(); ++i)
        SetSliderValue(m_sliderGSensor[i], m_valueGSensor[i], gsensor[i], gsensor[i]);
    const int level = MotionLevelOfValue(record.cw_gsensor_motionsensitivity);
    SetSliderValue(m_sliderMotion, m_valueMotion, level, level);

    // Any nonzero value counts as on.
    m_pairLedDriving.Set(record.cw_led_rec_always != 0);
    m_pairLedParking.Set(record.cw_led_rec_parking != 0);
}

// The SSID is exactly the unit's prefix and becomes m_strSsid as well. The timer takes entry 1 and
// the channel entry 0, which is channel 1. G-sensor sliders start at 3 for DeviceUnit::KX2_R and
// at 4 for every other unit.
void CSettingsZR3DeviceDlg::ApplyDefaultControls(DeviceUnit unit)
{
    m_pairInput.Set(true);
    m_strSsid = SsidPrefix(unit);
    SetQuietly(m_editSsid, m_strSsid);
    m_editSsid.EnableWindow(TRUE);
    SetQuietly(m_editPassword, QStringLiteral("5820417369"));
    m_editPassword.EnableWindow(TRUE);
    m_pairShowPassword.Set(false);
    Mask(m_editPassword, true);
    m_comboTimer.SetCurSel(1);
    m_comboChannel.SetCurSel(0);
    const int sensitivity = unit == DeviceUnit::KX2_R ? 3 : 4;
    for (size_t i = 0; i < m_sliderGSensor.size(); ++i)
        SetSliderValue(m_sliderGSensor[i], m_valueGSensor[i], sensitivity, sensitivity);
    m_pairDdns.Set(false);
    SetQuietly(m_editDdnsSsid, QString());
    m_comboSecurity.SetCurSel(kSecurityWpa);
    SetQuietly(m_editDdnsPassword, QString());
    m_pairShowDdnsPassword.Set(false);
    Mask(m_editDdnsPassword, true);
    m_pairBootStart.Set(false);
    // Runs with the remote monitoring pair already off, so it disables the remote boxes, the show
    // pair and the boot start pair.
    OnRemoteMonitoringOff();
    SetSliderValue(m_sliderMotion, m_valueMotion, 6, 6);
    m_pairLedDriving.Set(true);
    m_pairLedParking.Set(true);
}

void CSettingsZR3DeviceDlg::CollectControls(CSettingsRecord& record)
{
    // With input off the card gets an empty SSID and password, not what the boxes still hold.
    if (m_pairInput.IsOn()) {
        record.cw_wifi_ap_ssid = m_editSsid.GetWindowText().toStdString();
        record.cw_wifi_ap_pwd = m_editPassword.GetWindowText().toStdString();
    } else {
        record.cw_wifi_ap_ssid.clear();
        record.cw_wifi_ap_pwd.clear();
    }
    record.cw_wifi_ap_pwd_encript = 0;

    // Index 1 or 2 is stored as it is; index 0, or no selection at all, stores 0.
    const int timer = m_comboTimer.GetCurSel();
    record.cw_wifi_off_timer_sec = timer == 1 || timer == 2 ? timer : 0;
    // Index 1 to 10 stores index + 1, so 10 stores channel 11; index 0 or no selection stores 1.
    const int channel = m_comboChannel.GetCurSel();
    record.cw_wifi_channel = channel >= 1 && channel <= 10 ? channel + 1 : 1;

    // Every remote monitoring field is reset first, so with the pair off the card gets zero flags
    // and empty texts, whatever the boxes show.
    record.cw_ddns_use_flag = 0;
    record.cw_ddns_ssid.clear();
    record.cw_ddns_security = 0;
    record.cw_ddns_pwd.clear();
    record.cw_ddns_boot_start_flag = 0;
    if (m_pairDdns.IsOn()) {
        record.cw_ddns_use_flag = 1;
        record.cw_ddns_ssid = m_editDdnsSsid.GetWindowText().toStdString();
        // Security is the list index. The password is taken from the box as it stands;
        // OnSecurityChanged empties that box when the choice is not above kSecurityNone.
        record.cw_ddns_security = m_comboSecurity.GetCurSel();
        record.cw_ddns_pwd = m_editDdnsPassword.GetWindowText().toStdString();
        record.cw_ddns_boot_start_flag = m_pairBootStart.IsOn() ? 1 : 0;
    }
    record.cw_ddns_pwd_encript = 0;

    // Written back through pointers in the same order in which LoadControls read them, so slider i
    // always maps to the same field.
    int* const gsensor[] = {&record.cw_gsensor_intensity_always_x,  &record.cw_gsensor_intensity_always_y,
                            &record.cw_gsensor_intensity_always_z,  &record.cw_gsensor_intensity_parking_x,
                            &record.cw_gsensor_intensity_parking_y, &record.cw_gsensor_intensity_parking_z};
    for (size_t i = 0; i < m_sliderGSensor.size(); ++i)
        *gsensor[i] = m_sliderGSensor[i].GetPos();
    // Level 7 stores 0, level 1 stores 94 and level 6 stores 99.
    record.cw_gsensor_motionsensitivity = MotionValueOfLevel(m_sliderMotion.GetPos());

    // Each LED starts at 1 and only an explicit OFF radio writes 0, so a pair with neither radio
    // checked is stored as on.
    record.cw_led_rec_always = 1;
    if (m_pairLedDriving.IsOn())
        record.cw_led_rec_always = 1;
    if (m_pairLedDriving.IsOff())
        record.cw_led_rec_always = 0;
    record.cw_led_rec_parking = 1;
    if (m_pairLedParking.IsOn())
        record.cw_led_rec_parking = 1;
    if (m_pairLedParking.IsOff())
        record.cw_led_rec_parking = 0;
}

// If the pair did not end up on, the boxes are only disabled. Otherwise both are enabled, and an
// SSID lacking the prefix is replaced by the bare prefix, which also becomes m_strSsid. The box
// thus never holds a name that OnSsidChanged would reject on the next keystroke.
void CSettingsZR3DeviceDlg::OnChangeInputOn()
{
    if (!m_pairInput.IsOn()) {
        m_editSsid.EnableWindow(FALSE);
        m_editPassword.EnableWindow(FALSE);
        return;
    }
    m_editSsid.EnableWindow(TRUE);
    m_editPassword.EnableWindow(TRUE);
    const QString prefix = SsidPrefix(m_window.Unit());
    if (!m_editSsid.GetWindowText().startsWith(prefix)) {
        SetQuietly(m_editSsid, prefix);
        m_strSsid = prefix;
        CaretToEnd(m_editSsid);
    }
}

// Reads the pair instead of assuming OFF: the boxes stay enabled unless the pair reports off.
void CSettingsZR3DeviceDlg::OnChangeInputOff()
{
    const bool enable = !m_pairInput.IsOff();
    m_editSsid.EnableWindow(enable);
    m_editPassword.EnableWindow(enable);
}

// Both radios run the same check, so the mask follows the pair's state whichever radio sent the
// click.
void CSettingsZR3DeviceDlg::OnShowPasswordOn() { Mask(m_editPassword, !m_pairShowPassword.IsOn()); }

void CSettingsZR3DeviceDlg::OnShowPasswordOff() { Mask(m_editPassword, !m_pairShowPassword.IsOn()); }

// Goes through EnableRemoteMonitoring, so the password box stays disabled when the security choice
// is not above kSecurityNone.
void CSettingsZR3DeviceDlg::OnRemoteMonitoringOn() { EnableRemoteMonitoring(m_pairDdns.IsOn()); }

// Unlike OnRemoteMonitoringOn, this enables the password box whenever the pair is not off,
// whatever the security choice.
void CSettingsZR3DeviceDlg::OnRemoteMonitoringOff()
{
    const bool enable = !m_pairDdns.IsOff();
    m_editDdnsSsid.EnableWindow(enable);
    m_comboSecurity.EnableWindow(enable);
    m_editDdnsPassword.EnableWindow(enable);
    m_pairShowDdnsPassword.Enable(enable);
    m_pairBootStart.Enable(enable);
}

void CSettingsZR3DeviceDlg::OnShowRemotePasswordOn() { Mask(m_editDdnsPassword, !m_pairShowDdnsPassword.IsOn()); }

void CSettingsZR3DeviceDlg::OnShowRemotePasswordOff() { Mask(m_editDdnsPassword, !m_pairShowDdnsPassword.IsOn()); }

void CSettingsZR3DeviceDlg::OnSsidChanged()
{
    // Putting the last good name back is no edit of the user's: while there was none yet, the
    // box would otherwise refuse its own empty text without end.
    if (m_bSettingText)
        return;
    // New text is kept if it starts with the unit's prefix and has no more refused characters than
    // m_strSsid. Otherwise m_strSsid is restored and the caret goes to its end, so deleting a
    // prefix character or pasting a space into a name without one brings back the previous name.
    const QString text = m_editSsid.GetWindowText();
    if (text.startsWith(SsidPrefix(m_window.Unit())) && m_editSsid.Refused(text) <= m_editSsid.Refused(m_strSsid)) {
        m_strSsid = text;
        return;
    }
    SetQuietly(m_editSsid, m_strSsid);
    CaretToEnd(m_editSsid);
}

void CSettingsZR3DeviceDlg::OnPasswordChanged()
{
    // Typed characters were filtered already; a paste that brings others is refused whole. A card's
    // password that holds such characters can still be shortened.
    if (m_bSettingText)
        return;
    const QString text = m_editPassword.GetWindowText();
    // If the card's password was "ab#cd", with one refused character, deleting "#" leaves 0, which
    // is not more than 1, so it is kept and becomes the baseline. Pasting a "#" back afterwards
    // counts 1 against 0 and is undone.
    if (m_editPassword.Refused(text) <= m_editPassword.Refused(m_strPassword)) {
        m_strPassword = text;
        return;
    }
    SetQuietly(m_editPassword, m_strPassword);
    CaretToEnd(m_editPassword);
}

void CSettingsZR3DeviceDlg::OnPasswordKillFocus()
{
    // Only a length outside the allowed range goes further: 0 characters, or 8 to 16, ends the
    // check here.
    const auto n = m_editPassword.GetWindowText().size();
    if (n == 0 || (n >= kPasswordMin && n <= kPasswordLimit))
        return;
    CWnd* to = GetFocus();
    if (to == &m_pairInput.m_off)
        return;  // the password is being given up
    // A click on either show-password radio is remembered, so OnCheckPasswordLength can carry it
    // out after taking the focus back instead of showing the message.
    FocusWent went = FocusWent::kElsewhere;
    if (to == &m_pairShowPassword.m_on)
        went = FocusWent::kShowRadio;
    else if (to == &m_pairShowPassword.m_off)
        went = FocusWent::kMaskRadio;
    // The focus is still moving: the box takes it back once that is done.
    PostMessage(UM_CHECK_PASSWORD_LENGTH, static_cast<WPARAM>(went));
}

LRESULT CSettingsZR3DeviceDlg::OnCheckPasswordLength(WPARAM wParam, LPARAM)
{
    // Nothing to return to once the page was left or the box given up meanwhile.
    if (!IsWindowVisible() || !m_editPassword.IsWindowEnabled())
        return 0;
    // For the two show-password radios the click is carried out without a message; for anywhere
    // else the page's length message is shown. In every case the focus returns to the password box
    // with the caret at its end.
    switch (static_cast<FocusWent>(wParam)) {
    case FocusWent::kShowRadio:
        m_pairShowPassword.Set(true);
        Mask(m_editPassword, false);
        break;
    case FocusWent::kMaskRadio:
        m_pairShowPassword.Set(false);
        Mask(m_editPassword, true);
        break;
    case FocusWent::kElsewhere: MessageBox(Text("DEVICE_PASSWORD_LENGTH"), QString(), MB_OK); break;
    }
    m_editPassword.SetFocus();
    CaretToEnd(m_editPassword);
    return 0;
}

void CSettingsZR3DeviceDlg::OnSecurityChanged()
{
    // Above kSecurityNone the password box and its show pair are enabled. Otherwise the box is
    // emptied and disabled, but the show pair is disabled only at exactly kSecurityNone; a
    // selection below it leaves the pair as it was.
    const int security = m_comboSecurity.GetCurSel();
    if (security > kSecurityNone) {
        m_editDdnsPassword.EnableWindow(TRUE);
        m_pairShowDdnsPassword.Enable(true);
        return;
    }
    SetQuietly(m_editDdnsPassword, QString());
    m_editDdnsPassword.EnableWindow(FALSE);
    if (security == kSecurityNone)
        m_pairShowDdnsPassword.Enable(false);
}

void CSettingsZR3DeviceDlg::OnHScroll(UINT code, UINT, CWnd* scrollBar)
{
    // Every move shows the new position; the end of a scroll moves nothing.
    if (code > TB_BOTTOM)
        return;
    // A slider the user moved saves where it stands, even back where loading put it: its label
    // says so, and the card's own value is no longer what the user sees.
    static constexpr const char* kGSensorKeys[] = {"cw_gsensor_intensity_always_x",  "cw_gsensor_intensity_always_y",
                                                   "cw_gsensor_intensity_always_z",  "cw_gsensor_intensity_parking_x",
                                                   "cw_gsensor_intensity_parking_y", "cw_gsensor_intensity_parking_z"};
    // Keeps the key table as long as the slider array, so every G-sensor slider has its key.
    static_assert(std::size(kGSensorKeys) == std::tuple_size_v<decltype(m_sliderGSensor)>);
    for (size_t i = 0; i < m_sliderGSensor.size(); ++i) {
        // Matched by the control pointer the notification carries; a slider that is neither a
        // G-sensor one nor the motion one changes nothing.
        if (scrollBar == &m_sliderGSensor[i]) {
            const int pos = m_sliderGSensor[i].GetPos();
            SetSliderValue(m_sliderGSensor[i], m_valueGSensor[i], pos, pos);
            UserEdited(kGSensorKeys[i]);
            return;
        }
    }
    if (scrollBar == &m_sliderMotion) {
        // The label shows the level 1 to 9, not the value that CollectControls stores through
        // MotionValueOfLevel.
        const int pos = m_sliderMotion.GetPos();
        SetSliderValue(m_sliderMotion, m_valueMotion, pos, pos);
        UserEdited("cw_gsensor_motionsensitivity");
    }
}

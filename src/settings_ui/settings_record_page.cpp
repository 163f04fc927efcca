/*
 * Runs the recording page: it places its controls from a per-language table shifted for the front
 * unit, fills its lists, and moves values between the controls and the record. Parking and
 * shutdown voltages are offered from lists built for the unit and the chosen vehicle voltage. A
 * record's voltage off that grid leaves its list unselected, and the base page then keeps the
 * card's value. The shutdown timer is a read-only HH:MM box whose fields are chosen by clicking
 * and changed with the up and down buttons. OnInitDialog fills the voltage lists before
 * UpdateForUnit, which keeps the shown voltages across its own refill.
 */
#include "settings_ui/settings_record_page.h"

#include "platform/ui/app_language.h"
#include "platform/ui/modal_host.h"

#include <QFontMetricsF>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

using korvi::settings::CSettingsRecord;
using korvi::settings::DeviceUnit;
using korvi::settings_ui::VoltageList;
using korvi::settings_ui::VoltageLists;

namespace korvi::settings_ui {

// Treats the list as counting down from firstTenths in steps of stepTenths. For a list starting at
// 131 with step 1, 12.8 V is 128 tenths, 131 − 128 = 3, index 3, while 13.5 V gives −4 and so −1.
// The sign test comes before the remainder, so a value above the first entry never reaches it. At
// 24 V (first 262, step 2), 25.9 V leaves 3, odd, so −1. A stored 0.0 V gives 131, which is −1 for
// any shorter list.
int VoltageList::IndexOf(double volts) const
{
    // The card stores one decimal; a value off the list's grid is not one of its entries.
    const long tenths = std::lround(volts * 10.0);
    const long fromFirst = firstTenths - tenths;
    if (fromFirst < 0 || fromFirst % stepTenths != 0)
        return -1;
    const long index = fromFirst / stepTenths;
    return index < count ? static_cast<int>(index) : -1;
}

VoltageLists VoltageListsFor(DeviceUnit unit, bool vehicle24V)
{
    // With the first entry doubled and the step doubled, every 24 V entry is twice the 12 V entry
    // at the same index: 13.1 V becomes 26.2 V.
    const int step = vehicle24V ? 2 : 1;
    // 24 V lists start at twice the 12 V ones' first entries.
    const auto first = [vehicle24V](int tenths12V) { return vehicle24V ? 2 * tenths12V : tenths12V; };
    // KX1 and KX2_R have their own lists, and KX2_R's start 0.2 V lower (12.9 V and 12.1 V). Every
    // other unit, KX2_F included, takes the default case.
    switch (unit) {
    case DeviceUnit::KX1: return {{first(131), step, 8, 4}, {first(123), step, 7, 4}};
    case DeviceUnit::KX2_R: return {{first(129), step, 12, 2}, {first(121), step, 15, vehicle24V ? 7 : 8}};
    default: return {{first(131), step, 12, 2}, {first(123), step, 15, 8}};
    }
}

QString TimerText(int minutes)
{
    // 5999 minutes is 99:59, the most the two-digit fields hold. So 1440 shows as 24:00, −5 as
    // 00:00 and 7000 as 99:59.
    const int shown = std::clamp(minutes, 0, 99 * 60 + 59);
    return QString::asprintf("%02d:%02d", shown / 60, shown % 60);
}

}  // namespace korvi::settings_ui

namespace {

constexpr int kListWidth = 195;
constexpr int kListHeight = 22;
// The timer box's two background bitmaps; Place picks the wide one for Russian, whose timer box is
// 175 wide instead of 105.
constexpr UINT IDB_TIMER_BOX = 484;
constexpr UINT IDB_TIMER_BOX_WIDE = 483;
constexpr int kUnitFrontOffset = 96;  // the synchronisation group above the left column

// Where a control goes: top-left corner and size. Controls of the left column below the
// synchronisation group are moved down by the front unit's offset.
struct Spot {
    UINT id;
    int x;
    int y;
    int width;
    int height;
    // False in every language table and in kEnglish's right column. A language change replaces the
    // whole spot, so a change for a left-column control would have to set it again.
    bool belowSync = false;
};

using Page = CSettingsZR3RecordDlg;

// The English layout; the other languages change only the spots their texts need.
constexpr int kTitleHeight = 22;
// Label heights for one, two and three lines. The ON and OFF caption widths each end one pixel
// left of their radio: 184 + 26 = 210 before 211, and 246 + 29 = 275 before 276.
constexpr int kLineHeight = 20;
constexpr int kTwoLines = 38;
constexpr int kThreeLines = 56;
constexpr int kOnWidth = 26;
constexpr int kOffWidth = 29;
constexpr int kCaptionHeight = 18;

// Without the offset the left column starts at y 15, where the hidden sync group would be. On
// KX2_F it moves down 96, so the drive title goes from y 15 to 111, below the sync radios at y 40.
const Spot kEnglish[] = {
    {Page::IDC_SYNC_TITLE, 14, 15, 300, kTitleHeight},
    {Page::IDC_SYNC_LABEL, 16, 37, 166, kTwoLines},
    {Page::IDC_SYNC_ON_CAPTION, 184, 43, kOnWidth, kCaptionHeight},
    {Page::IDC_SYNC_OFF_CAPTION, 246, 43, kOffWidth, kCaptionHeight},
    {Page::IDC_SYNC_ON, 211, 40, 19, 19},
    {Page::IDC_SYNC_OFF, 276, 40, 19, 19},
    {Page::IDC_DRIVE_TITLE, 14, 15, 278, kTitleHeight, true},
    {Page::IDC_PERIOD_LABEL, 16, 37, 78, kTwoLines, true},
    {Page::IDC_PERIOD, 95, 39, kListWidth, kListHeight, true},
    {Page::IDC_DELETE_TITLE, 14, 111, 278, kTitleHeight, true},
    {Page::IDC_ORDER_LABEL, 16, 133, 73, kTwoLines, true},
    {Page::IDC_ORDER, 90, 135, kListWidth, kListHeight, true},
    {Page::IDC_ALLOCATION_LABEL, 16, 175, 276, kTwoLines, true},
    {Page::IDC_NEM_CAPTION, 21, 218, 68, kLineHeight, true},
    {Page::IDC_NEM, 90, 214, kListWidth, kListHeight, true},
    {Page::IDC_NM_E_CAPTION, 21, 253, 68, kLineHeight, true},
    {Page::IDC_NM_E, 90, 248, kListWidth, kListHeight, true},
    {Page::IDC_PARK_TITLE, 320, 15, 266, kTitleHeight},
    {Page::IDC_ALWAYS_LABEL, 322, 37, 157, kTwoLines},
    {Page::IDC_ALWAYS_ON_CAPTION, 480, 43, kOnWidth, kCaptionHeight},
    {Page::IDC_ALWAYS_OFF_CAPTION, 542, 43, kOffWidth, kCaptionHeight},
    {Page::IDC_ALWAYS_ON, 507, 40, 19, 19},
    {Page::IDC_ALWAYS_OFF, 572, 40, 19, 19},
    {Page::IDC_INTERVAL_LABEL, 322, 71, 68, kTwoLines},
    {Page::IDC_INTERVAL, 391, 73, kListWidth, kListHeight},
    {Page::IDC_VEHICLE_LABEL, 322, 105, 68, kTwoLines},
    {Page::IDC_VEHICLE, 391, 107, kListWidth, kListHeight},
    {Page::IDC_PARK_USE_LABEL, 327, 139, 152, kTwoLines},
    {Page::IDC_PARK_USE_ON_CAPTION, 480, 145, kOnWidth, kCaptionHeight},
    {Page::IDC_PARK_USE_OFF_CAPTION, 542, 145, kOffWidth, kCaptionHeight},
    {Page::IDC_PARK_USE_ON, 507, 142, 19, 19},
    {Page::IDC_PARK_USE_OFF, 572, 142, 19, 19},
    {Page::IDC_PARK_VOLTAGE_LABEL, 327, 173, 63, kTwoLines},
    {Page::IDC_PARK_VOLTAGE, 391, 175, kListWidth, kListHeight},
    {Page::IDC_TIMER_LABEL, 327, 207, 133, kTwoLines},
    {Page::IDC_TIMER, 461, 212, 105, 19},
    {Page::IDC_TIMER_UP, 570, 212, 17, 10},
    {Page::IDC_TIMER_DOWN, 570, 222, 17, 10},
    {Page::IDC_SHUTDOWN_USE_LABEL, 327, 241, 152, kTwoLines},
    {Page::IDC_SHUTDOWN_USE_ON_CAPTION, 480, 247, kOnWidth, kCaptionHeight},
    {Page::IDC_SHUTDOWN_USE_OFF_CAPTION, 542, 247, kOffWidth, kCaptionHeight},
    {Page::IDC_SHUTDOWN_USE_ON, 507, 244, 19, 19},
    {Page::IDC_SHUTDOWN_USE_OFF, 572, 244, 19, 19},
    {Page::IDC_SHUTDOWN_VOLTAGE_LABEL, 327, 272, 63, kTwoLines},
    {Page::IDC_SHUTDOWN_VOLTAGE, 391, 277, kListWidth, kListHeight},
    {Page::IDC_DRIVE_SHUTDOWN_LABEL, 327, 309, 152, kTwoLines},
    {Page::IDC_DRIVE_SHUTDOWN_ON_CAPTION, 480, 315, kOnWidth, kCaptionHeight},
    {Page::IDC_DRIVE_SHUTDOWN_OFF_CAPTION, 542, 315, kOffWidth, kCaptionHeight},
    {Page::IDC_DRIVE_SHUTDOWN_ON, 507, 312, 19, 19},
    {Page::IDC_DRIVE_SHUTDOWN_OFF, 572, 312, 19, 19},
};

// Japanese and Korean keep the English grid; their shorter labels take one line, level with their
// list or radios, which leaves air between the crowded rows.
const Spot kJapanese[] = {
    {Page::IDC_ALWAYS_LABEL, 322, 42, 157, kLineHeight},
    {Page::IDC_VEHICLE_LABEL, 322, 109, 68, kLineHeight},
    {Page::IDC_PARK_USE_LABEL, 327, 144, 152, kLineHeight},
    {Page::IDC_PARK_VOLTAGE_LABEL, 327, 177, 63, kLineHeight},
    {Page::IDC_SHUTDOWN_USE_LABEL, 327, 246, 152, kLineHeight},
};

// The Japanese changes plus the shutdown voltage label, moved from y 272 to 279 and one line high.
const Spot kKorean[] = {
    {Page::IDC_ALWAYS_LABEL, 322, 42, 157, kLineHeight},
    {Page::IDC_VEHICLE_LABEL, 322, 109, 68, kLineHeight},
    {Page::IDC_PARK_USE_LABEL, 327, 144, 152, kLineHeight},
    {Page::IDC_PARK_VOLTAGE_LABEL, 327, 177, 63, kLineHeight},
    {Page::IDC_SHUTDOWN_USE_LABEL, 327, 246, 152, kLineHeight},
    {Page::IDC_SHUTDOWN_VOLTAGE_LABEL, 327, 279, 63, kLineHeight},
};

// Russian labels need three lines beside a list: the right column spreads down the page.
const Spot kRussian[] = {
    {Page::IDC_INTERVAL_LABEL, 322, 79, 68, kThreeLines},
    {Page::IDC_INTERVAL, 391, 95, kListWidth, kListHeight},
    {Page::IDC_VEHICLE_LABEL, 322, 139, 68, kTwoLines},
    {Page::IDC_VEHICLE, 391, 146, kListWidth, kListHeight},
    {Page::IDC_PARK_USE_LABEL, 322, 184, 157, kTwoLines},
    {Page::IDC_PARK_USE_ON_CAPTION, 480, 190, kOnWidth, kCaptionHeight},
    {Page::IDC_PARK_USE_OFF_CAPTION, 542, 190, kOffWidth, kCaptionHeight},
    {Page::IDC_PARK_USE_ON, 507, 187, 19, 19},
    {Page::IDC_PARK_USE_OFF, 572, 187, 19, 19},
    {Page::IDC_PARK_VOLTAGE_LABEL, 322, 229, 68, kTwoLines},
    {Page::IDC_PARK_VOLTAGE, 391, 236, kListWidth, kListHeight},
    {Page::IDC_TIMER_LABEL, 322, 274, 68, kThreeLines},
    {Page::IDC_TIMER, 391, 290, 175, 19},
    {Page::IDC_TIMER_UP, 570, 290, 17, 10},
    {Page::IDC_TIMER_DOWN, 570, 300, 17, 10},
    {Page::IDC_SHUTDOWN_USE_LABEL, 322, 336, 157, kTwoLines},
    {Page::IDC_SHUTDOWN_USE_ON_CAPTION, 480, 342, kOnWidth, kCaptionHeight},
    {Page::IDC_SHUTDOWN_USE_OFF_CAPTION, 542, 342, kOffWidth, kCaptionHeight},
    {Page::IDC_SHUTDOWN_USE_ON, 507, 339, 19, 19},
    {Page::IDC_SHUTDOWN_USE_OFF, 572, 339, 19, 19},
    {Page::IDC_SHUTDOWN_VOLTAGE_LABEL, 322, 381, 68, kTwoLines},
    {Page::IDC_SHUTDOWN_VOLTAGE, 391, 388, kListWidth, kListHeight},
    {Page::IDC_DRIVE_SHUTDOWN_LABEL, 322, 426, 157, kTwoLines},
    {Page::IDC_DRIVE_SHUTDOWN_ON_CAPTION, 480, 432, kOnWidth, kCaptionHeight},
    {Page::IDC_DRIVE_SHUTDOWN_OFF_CAPTION, 542, 432, kOffWidth, kCaptionHeight},
    {Page::IDC_DRIVE_SHUTDOWN_ON, 507, 429, 19, 19},
    {Page::IDC_DRIVE_SHUTDOWN_OFF, 572, 429, 19, 19},
};

// Starts from the English spots and replaces, by id, each one a language lists. Any other language
// gets English unchanged, and a listed id missing from English would be ignored.
std::vector<Spot> LayoutFor(LANGID language)
{
    std::vector<Spot> spots(std::begin(kEnglish), std::end(kEnglish));
    std::span<const Spot> changes;
    switch (language) {
    case 1041: changes = kJapanese; break;
    case 1042: changes = kKorean; break;
    // The Russian table pushes the right column down below its three-line labels, ending with the
    // drive-shutdown radios at y 429 instead of 312.
    case 1049: changes = kRussian; break;
    default: break;
    }
    for (const Spot& change : changes) {
        for (Spot& spot : spots) {
            if (spot.id == change.id)
                spot = change;
        }
    }
    return spots;
}

// Deleting order list entries and what they store.
constexpr int kOrderChronological = 0;
// Indices in the order list, matching the order in which OnInitDialog adds RECORD5_1_1 to _3; they
// store as cw_limit_space_type 1, 2 and 3.
constexpr int kOrderSeparate = 1;
constexpr int kOrderNormalWithMotion = 2;

// Two characters from `first`; QString::toInt gives 0 when they are not a number, so "ab:30" reads
// 0 hours.
int TimerField(const QString& text, int first) { return text.mid(first, 2).toInt(); }

}  // namespace

// --- the timer box

int CShutdownTimerEdit::CharacterUnder(CPoint point)
{
    // The box answers with the boundary between characters nearest the point; the character under
    // the point is the one on the point's side of that boundary. The answer turns to a boundary at
    // the middle of the character left of it, so the boundary lies half that character further.
    const int boundary = LOWORD(CharFromPos(point));
    const QString text = GetWindowText();
    // A boundary of 0, or one past the text, is returned as it came without correction.
    if (boundary <= 0 || boundary > text.size())
        return boundary;
    int turn = point.x;
    // Walks left one pixel at a time to the leftmost x that still answers this boundary, taking at
    // most point.x steps.
    while (turn > 0 && LOWORD(CharFromPos(CPoint(turn - 1, point.y))) >= boundary)
        --turn;
    // The turn is the first whole pixel past the middle: half a pixel early on average.
    const qreal leftWidth = QFontMetricsF(Widget()->font()).horizontalAdvance(text.at(boundary - 1));
    // Example in "12:30" with boundary 3: if the turn is x 50 and ':' is 4 pixels wide, the cut is
    // 50 − 0.5 + 2 = 51.5. So x 51 gives 2 (the colon) and x 52 gives 3.
    return point.x < turn - 0.5 + leftWidth / 2 ? boundary - 1 : boundary;
}

// With any parent other than the recording page, the press is dropped altogether.
void CShutdownTimerEdit::OnLButtonDown(UINT, CPoint point)
{
    // The press never reaches the box itself: the caret does not land inside the text.
    if (auto* page = dynamic_cast<CSettingsZR3RecordDlg*>(GetParent()))
        page->OnTimerClick(point);
}

// A double click is handled as another press, so it too reselects a field instead of reaching the
// box.
void CShutdownTimerEdit::OnLButtonDblClk(UINT flags, CPoint point) { OnLButtonDown(flags, point); }

void CShutdownTimerEdit::OnMouseMove(UINT flags, CPoint point)
{
    // Dragging would stretch the selection over both fields.
    if (flags & MK_LBUTTON)
        return;
    // Moves without the left button still reach the base class.
    CRyxImageEdit::OnMouseMove(flags, point);
}

// --- the page

CSettingsZR3RecordDlg::CSettingsZR3RecordDlg(korvi::settings_ui::SettingsPageHost& window)
    : CSettingsFormPage(IDD, window,
                        {"cw_file_name_sync_type", "cw_recording_interval_drive", "cw_use_rec_parking_always",
                         "cw_park_counter_time", "cw_park_voltage_use_flag", "cw_park_voltage",
                         "cw_new_park_duration_min", "cw_shutdown_voltage_use_flag", "cw_park_shutdown_voltage",
                         "cw_use_drive_shutdown_voltage", "cw_limit_space_type", "cw_limit_space_percent_type"},
                        korvi::settings_ui::RecordPageTexts())
{
    // The vehicle and order lists react to selection changes, and each radio of the two voltage
    // pairs and each timer button has its own handler. The sync, always-recording and
    // drive-shutdown radios get no handler here.
    MapCommand(IDC_VEHICLE, CBN_SELCHANGE, &CSettingsZR3RecordDlg::OnVehicleVoltageChanged);
    MapCommand(IDC_ORDER, CBN_SELCHANGE, &CSettingsZR3RecordDlg::OnDeletingOrderChanged);
    MapCommand(IDC_PARK_USE_ON, &CSettingsZR3RecordDlg::OnParkingVoltageOn);
    MapCommand(IDC_PARK_USE_OFF, &CSettingsZR3RecordDlg::OnParkingVoltageOff);
    MapCommand(IDC_SHUTDOWN_USE_ON, &CSettingsZR3RecordDlg::OnShutdownVoltageOn);
    MapCommand(IDC_SHUTDOWN_USE_OFF, &CSettingsZR3RecordDlg::OnShutdownVoltageOff);
    MapCommand(IDC_TIMER_UP, &CSettingsZR3RecordDlg::OnTimerUp);
    MapCommand(IDC_TIMER_DOWN, &CSettingsZR3RecordDlg::OnTimerDown);
}

void CSettingsZR3RecordDlg::DoDataExchange()
{
    const struct {
        CRyxStaticTrans* label;
        UINT id;
    } labels[] = {
        {&m_titleSync, IDC_SYNC_TITLE},
        {&m_labelSync, IDC_SYNC_LABEL},
        {&m_titleDrive, IDC_DRIVE_TITLE},
        {&m_labelPeriod, IDC_PERIOD_LABEL},
        {&m_titleDelete, IDC_DELETE_TITLE},
        {&m_labelOrder, IDC_ORDER_LABEL},
        {&m_labelAllocation, IDC_ALLOCATION_LABEL},
        {&m_captionNormalEventMotion, IDC_NEM_CAPTION},
        {&m_captionNormalMotionEvent, IDC_NM_E_CAPTION},
        {&m_titlePark, IDC_PARK_TITLE},
        {&m_labelAlways, IDC_ALWAYS_LABEL},
        {&m_labelInterval, IDC_INTERVAL_LABEL},
        {&m_labelVehicle, IDC_VEHICLE_LABEL},
        {&m_labelParkUse, IDC_PARK_USE_LABEL},
        {&m_labelParkVoltage, IDC_PARK_VOLTAGE_LABEL},
        {&m_labelTimer, IDC_TIMER_LABEL},
        {&m_labelShutdownUse, IDC_SHUTDOWN_USE_LABEL},
        {&m_labelShutdownVoltage, IDC_SHUTDOWN_VOLTAGE_LABEL},
        {&m_labelDriveShutdown, IDC_DRIVE_SHUTDOWN_LABEL},
    };
    // Each member is bound to its template control by id; styling, texts and Place then work
    // through these members or the same ids.
    for (const auto& l : labels)
        l.label->SubclassDlgItem(l.id, this);
    const struct {
        CRYXComboBox* list;
        UINT id;
    } lists[] = {
        {&m_listPeriod, IDC_PERIOD},
        {&m_listOrder, IDC_ORDER},
        {&m_listNormalEventMotion, IDC_NEM},
        {&m_listNormalMotionEvent, IDC_NM_E},
        {&m_listInterval, IDC_INTERVAL},
        {&m_listVehicle, IDC_VEHICLE},
        {&m_listParkVoltage, IDC_PARK_VOLTAGE},
        {&m_listShutdownVoltage, IDC_SHUTDOWN_VOLTAGE},
    };
    for (const auto& l : lists)
        l.list->SubclassDlgItem(l.id, this);
    // Each pair binds its ON and OFF radios with their captions, so Show and Enable on the pair
    // reach all four.
    m_sync.Bind(this, IDC_SYNC_ON, IDC_SYNC_OFF, IDC_SYNC_ON_CAPTION, IDC_SYNC_OFF_CAPTION);
    m_parkAlways.Bind(this, IDC_ALWAYS_ON, IDC_ALWAYS_OFF, IDC_ALWAYS_ON_CAPTION, IDC_ALWAYS_OFF_CAPTION);
    m_parkVoltageUse.Bind(this, IDC_PARK_USE_ON, IDC_PARK_USE_OFF, IDC_PARK_USE_ON_CAPTION, IDC_PARK_USE_OFF_CAPTION);
    m_shutdownVoltageUse.Bind(this, IDC_SHUTDOWN_USE_ON, IDC_SHUTDOWN_USE_OFF, IDC_SHUTDOWN_USE_ON_CAPTION,
                              IDC_SHUTDOWN_USE_OFF_CAPTION);
    m_driveShutdown.Bind(this, IDC_DRIVE_SHUTDOWN_ON, IDC_DRIVE_SHUTDOWN_OFF, IDC_DRIVE_SHUTDOWN_ON_CAPTION,
                         IDC_DRIVE_SHUTDOWN_OFF_CAPTION);
    m_editTimer.SubclassDlgItem(IDC_TIMER, this);
    m_btnTimerUp.SubclassDlgItem(IDC_TIMER_UP, this);
    m_btnTimerDown.SubclassDlgItem(IDC_TIMER_DOWN, this);
}

BOOL CSettingsZR3RecordDlg::OnInitDialog()
{
    CSettingsFormPage::OnInitDialog();
    for (CRyxStaticTrans* title : {&m_titleSync, &m_titleDrive, &m_titleDelete, &m_titlePark})
        StyleTitle(*title);
    for (CRyxStaticTrans* label :
         {&m_labelSync, &m_labelPeriod, &m_labelOrder, &m_labelAllocation, &m_captionNormalEventMotion,
          &m_captionNormalMotionEvent, &m_labelAlways, &m_labelInterval, &m_labelVehicle, &m_labelParkUse,
          &m_labelParkVoltage, &m_labelTimer, &m_labelShutdownUse, &m_labelShutdownVoltage, &m_labelDriveShutdown})
        StyleLabel(*label);
    const struct {
        CRyxStaticTrans* label;
        const char* key;
    } texts[] = {
        {&m_titleSync, "RECORD1_0_0"},          {&m_labelSync, "RECORD1_1_0"},
        {&m_titleDrive, "RECORD3_0_0"},         {&m_labelPeriod, "RECORD3_1_0"},
        {&m_titleDelete, "RECORD5_0_0"},        {&m_labelOrder, "RECORD5_1_0"},
        {&m_labelAllocation, "RECORD5_2_0"},    {&m_titlePark, "RECORD2_0_0"},
        {&m_labelAlways, "RECORD2_1_0"},        {&m_labelInterval, "RECORD2_2_0"},
        {&m_labelVehicle, "RECORD2_3_0"},       {&m_labelParkUse, "RECORD2_4_0"},
        {&m_labelParkVoltage, "RECORD2_5_0"},   {&m_labelTimer, "RECORD2_6_0"},
        {&m_labelShutdownUse, "RECORD2_7_0"},   {&m_labelShutdownVoltage, "RECORD2_8_0"},
        {&m_labelDriveShutdown, "RECORD2_9_0"},
    };
    for (const auto& t : texts)
        t.label->SetWindowText(Text(t.key));
    // The two split captions are the same fixed text in every language.
    m_captionNormalEventMotion.SetWindowText(QStringLiteral("N / E / M"));
    m_captionNormalMotionEvent.SetWindowText(QStringLiteral("N + M / E"));

    const QString minute = Text("MINUTE");
    // Period entries are 1 to 5 minutes, so the index is cw_recording_interval_drive − 1. The
    // interval list goes from 5 to 30 in steps of 5, and its index is stored as
    // cw_park_counter_time itself.
    for (const char* number : {"1 ", "2 ", "3 ", "4 ", "5 "})
        m_listPeriod.AddString(QString::fromLatin1(number) + minute);
    m_listPeriod.SetCurSel(0);
    for (const char* number : {" 5 ", "10 ", "15 ", "20 ", "25 ", "30 "})
        m_listInterval.AddString(QString::fromLatin1(number) + minute);
    m_listInterval.SetCurSel(0);
    m_listVehicle.AddString(QStringLiteral("12 V"));
    m_listVehicle.AddString(QStringLiteral("24 V"));
    m_listVehicle.SetCurSel(0);
    for (const char* key : {"RECORD5_1_1", "RECORD5_1_2", "RECORD5_1_3"})
        m_listOrder.AddString(Text(key));
    // Separate deleting is the initial choice, which leaves only the N / E / M split enabled once
    // OnDeletingOrderChanged runs.
    m_listOrder.SetCurSel(kOrderSeparate);
    for (const char* split : {"50%/30%/20%", "60%/30%/10%", "70%/20%/10%"})
        m_listNormalEventMotion.AddString(QString::fromLatin1(split));
    m_listNormalEventMotion.SetCurSel(0);
    for (const char* split : {"70%/30%", "80%/20%"})
        m_listNormalMotionEvent.AddString(QString::fromLatin1(split));
    m_listNormalMotionEvent.SetCurSel(0);

    m_btnTimerUp.SetBitmaps(448, 450, 449);
    m_btnTimerDown.SetBitmaps(445, 447, 446);
    // Read-only: the time changes only through the up and down buttons, and clicks only choose a
    // field.
    m_editTimer.SetReadOnly(TRUE);
    SetTimerText(korvi::settings_ui::TimerText(0));
    // A fresh page shows no synchronisation: a KX1, whose page never shows it, keeps it off.
    m_sync.Set(false);

    SetListArrows({&m_listPeriod, &m_listOrder, &m_listNormalEventMotion, &m_listNormalMotionEvent, &m_listInterval,
                   &m_listVehicle, &m_listParkVoltage, &m_listShutdownVoltage});
    // Filled for 12 V with default selections before UpdateForUnit, which reads the selected texts
    // and reselects them after its own refill.
    FillVoltageLists(12);
    UpdateForUnit();
    return TRUE;
}

// --- layout

void CSettingsZR3RecordDlg::UpdateForUnit()
{
    Place();
    // Re-derives which split list is enabled from the order list as it stands now.
    OnDeletingOrderChanged();
    // Refilled for the unit, each list keeps the voltage it showed: the window has just loaded or
    // initialised the page for this unit, and a refill with the defaults would replace that.
    const int parking = m_listParkVoltage.GetCurSel();
    const int shutdown = m_listShutdownVoltage.GetCurSel();
    QString parkingText;
    QString shutdownText;
    if (parking >= 0)
        m_listParkVoltage.GetLBText(parking, parkingText);
    if (shutdown >= 0)
        m_listShutdownVoltage.GetLBText(shutdown, shutdownText);
    const VoltageLists lists = Lists();
    FillVoltageList(m_listParkVoltage, lists.parking);
    FillVoltageList(m_listShutdownVoltage, lists.shutdown);
    // FindStringExact gives −1 when the new list lacks the text, so a voltage the unit does not
    // offer leaves the list unselected rather than picking a neighbour.
    m_listParkVoltage.SetCurSel(parking >= 0 ? m_listParkVoltage.FindStringExact(-1, parkingText) : -1);
    m_listShutdownVoltage.SetCurSel(shutdown >= 0 ? m_listShutdownVoltage.FindStringExact(-1, shutdownText) : -1);
    Invalidate();
}

void CSettingsZR3RecordDlg::Place()
{
    const LANGID language = GetLanguage();
    const bool front = m_window.Unit() == DeviceUnit::KX2_F;
    // KX2_F is the only unit that shows the sync group and shifts the left column by 96.
    const int offset = front ? kUnitFrontOffset : 0;
    for (const Spot& spot : LayoutFor(language)) {
        if (CWnd* control = GetDlgItem(spot.id))
            control->MoveWindow(spot.x, spot.y + (spot.belowSync ? offset : 0), spot.width, spot.height);
    }
    m_titleSync.ShowWindow(front ? SW_SHOW : SW_HIDE);
    m_labelSync.ShowWindow(front ? SW_SHOW : SW_HIDE);
    m_sync.Show(front);
    m_editTimer.SetBackgroundBitmap(language == 1049 ? IDB_TIMER_BOX_WIDE : IDB_TIMER_BOX);
    // The front unit adds a second separator whose last value, 182, is the first's 86 plus the 96
    // offset.
    std::vector<Separator> lines = {{16, 292, 86}};
    if (front)
        lines.push_back({16, 292, 182});
    SetSeparators(std::move(lines));
}

// --- voltages

VoltageLists CSettingsZR3RecordDlg::Lists()
{
    // Follows the unit and the page's Vehicle24V() as they are now; LoadControls and
    // CollectControls both map indices to voltages through it.
    return korvi::settings_ui::VoltageListsFor(m_window.Unit(), Vehicle24V());
}

void CSettingsZR3RecordDlg::FillVoltageList(CRYXComboBox& list, const VoltageList& entries)
{
    // ResetContent drops the selection as well, and callers set it again. Entries print with one
    // decimal: 131 tenths gives "13.1V" and 262 gives "26.2V", the text UpdateForUnit matches on.
    list.ResetContent();
    for (int i = 0; i < entries.count; ++i)
        list.AddString(QString::asprintf("%2.1fV", entries.TenthsAt(i) / 10.0));
}

void CSettingsZR3RecordDlg::FillVoltageLists(int vehicleVolts)
{
    const VoltageLists lists = korvi::settings_ui::VoltageListsFor(m_window.Unit(), vehicleVolts == 24);
    FillVoltageList(m_listParkVoltage, lists.parking);
    FillVoltageList(m_listShutdownVoltage, lists.shutdown);
    // Both lists go to the unit's default entries, replacing any voltage chosen before.
    m_listParkVoltage.SetCurSel(lists.parking.defaultIndex);
    m_listShutdownVoltage.SetCurSel(lists.shutdown.defaultIndex);
}

void CSettingsZR3RecordDlg::OnVehicleVoltageChanged()
{
    // Changing the vehicle voltage discards both chosen voltages; it is also what makes unselected
    // lists select again.
    FillVoltageLists(Vehicle24V() ? 24 : 12);
    m_listParkVoltage.Invalidate();
    m_listShutdownVoltage.Invalidate();
}

// --- enabling

void CSettingsZR3RecordDlg::OnDeletingOrderChanged()
{
    // With no order selected (−1), both split lists are disabled.
    const int order = m_listOrder.GetCurSel();
    m_listNormalEventMotion.EnableWindow(order == kOrderSeparate);
    m_listNormalMotionEvent.EnableWindow(order == kOrderNormalWithMotion);
}

void CSettingsZR3RecordDlg::EnableParkingVoltage(bool enable)
{
    // The timer belongs to the parking voltage, so its box and buttons follow the list's enabling.
    m_listParkVoltage.EnableWindow(enable);
    m_editTimer.EnableWindow(enable);
    m_btnTimerUp.EnableWindow(enable);
    m_btnTimerDown.EnableWindow(enable);
}

void CSettingsZR3RecordDlg::EnableShutdownVoltage(bool enable)
{
    m_listShutdownVoltage.EnableWindow(enable);
    // The drive-shutdown radios follow the shutdown voltage's enabling.
    m_driveShutdown.Enable(enable);
}

void CSettingsZR3RecordDlg::OnParkingVoltageOn()
{
    // Turned on from off, a list without a voltage (a card that did not use one) offers the
    // unit's default rather than storing none.
    if (!m_listParkVoltage.IsWindowEnabled() && m_parkVoltageUse.IsOn() && m_listParkVoltage.GetCurSel() < 0)
        m_listParkVoltage.SetCurSel(Lists().parking.defaultIndex);
    // A disabled list means the voltage was off before this click, so the default is offered only
    // on the change from off to on. The enabling then follows whether ON is really set.
    EnableParkingVoltage(m_parkVoltageUse.IsOn());
}

// Disables only when OFF is set; a pair reporting neither leaves the controls enabled.
void CSettingsZR3RecordDlg::OnParkingVoltageOff() { EnableParkingVoltage(!m_parkVoltageUse.IsOff()); }

void CSettingsZR3RecordDlg::OnShutdownVoltageOn()
{
    if (!m_listShutdownVoltage.IsWindowEnabled() && m_shutdownVoltageUse.IsOn() &&
        m_listShutdownVoltage.GetCurSel() < 0)
        m_listShutdownVoltage.SetCurSel(Lists().shutdown.defaultIndex);
    // Same rule as the parking voltage: the default is offered only when the list was disabled, ON
    // is set and no entry is selected.
    EnableShutdownVoltage(m_shutdownVoltageUse.IsOn());
}

void CSettingsZR3RecordDlg::OnShutdownVoltageOff()
{
    // Only turning the voltage off warns: a click on the OFF that is already chosen changes nothing.
    if (!m_listShutdownVoltage.IsWindowEnabled())
        return;
    // OK turns the voltage off. Cancel sets ON back, and the list, which was never disabled, stays
    // as it was.
    if (korvi::ui::Modal().MessageBox(this, Text("RECORD2_7_0_MESSAGE"), QString(), MB_OKCANCEL) == IDOK) {
        EnableShutdownVoltage(!m_shutdownVoltageUse.IsOff());
        return;
    }
    m_shutdownVoltageUse.Set(true);
}

// --- the shutdown timer

void CSettingsZR3RecordDlg::SetTimerText(const QString& text)
{
    m_editTimer.SetWindowText(text);
    // As a fresh box: caret at the start, no field chosen.
    m_editTimer.SetSel(0, 0, TRUE);
}

void CSettingsZR3RecordDlg::OnTimerClick(CPoint point)
{
    m_editTimer.SetFocus();
    // Positions 0 to 2 (a click on the hours or the colon) select the hours, and 3 to 5 the
    // minutes. Any other answer removes the selection.
    const int position = m_editTimer.CharacterUnder(point);
    if (position >= 0 && position <= 2)
        m_editTimer.SetSel(0, 2);
    else if (position >= 3 && position <= 5)
        m_editTimer.SetSel(3, 5);
    else
        m_editTimer.SetSel(-1, 0);
}

void CSettingsZR3RecordDlg::OnTimerUp() { StepTimer(+1); }
void CSettingsZR3RecordDlg::OnTimerDown() { StepTimer(-1); }

// Steps the selected field. Text other than HH:MM with hours 0–99 and minutes 0–59 is left alone.
void CSettingsZR3RecordDlg::StepTimer(int direction)
{
    int start = 0;
    int end = 0;
    m_editTimer.GetSel(start, end);
    const QString text = m_editTimer.GetWindowText();
    if (text.size() != 5 || text.at(2) != QLatin1Char(':'))
        return;
    const int hours = TimerField(text, 0);
    const int minutes = TimerField(text, 3);
    if (hours < 0 || hours > 99 || minutes < 0 || minutes > 59)
        return;
    // Wraps within the field: 99 hours + 1 gives 00, and 00 minutes − 1 gives 59, since adding
    // count keeps the sum non-negative before the remainder.
    const auto wrap = [direction](int value, int count) { return (value + direction + count) % count; };
    // Hours step only when exactly they are selected. Minutes step when selected, with the caret
    // at the start or with the whole text selected, so a fresh box steps minutes.
    if (start == 0 && end == 2) {
        m_editTimer.SetWindowText(QString::asprintf("%02d:%02d", wrap(hours, 100), minutes));
        m_editTimer.SetSel(0, 2);
    } else if ((start == 3 && end == 5) || (start == 0 && (end == 0 || end == 5))) {
        // Minutes never carry into the hours.
        m_editTimer.SetWindowText(QString::asprintf("%02d:%02d", hours, wrap(minutes, 60)));
        m_editTimer.SetSel(3, 5);
    } else {
        // Any other selection, such as part of a field, changes nothing.
        return;
    }
    m_editTimer.SetFocus();
}

// --- the page contract

void CSettingsZR3RecordDlg::LoadControls(const CSettingsRecord& r)
{
    // A nonzero sync type is on, and a drive period of 1..5 becomes index 0..4.
    m_sync.Set(r.cw_file_name_sync_type != 0);
    m_listPeriod.SetCurSel(r.cw_recording_interval_drive - 1);
    m_parkAlways.Set(r.cw_use_rec_parking_always == 1);
    m_listInterval.SetCurSel(r.cw_park_counter_time);

    // The vehicle voltage is judged from the parking voltage alone: 25.0 V picks 24 V, while 0.0,
    // stored when the voltage is off, picks 12 V.
    const bool vehicle24V = r.cw_park_voltage > 20.0;
    m_listVehicle.SetCurSel(vehicle24V ? 1 : 0);
    FillVoltageLists(vehicle24V ? 24 : 12);
    const VoltageLists lists = Lists();
    // A card voltage off the grid gets −1 and no selection: for instance 13.7 V against a list
    // starting at 13.1 V gives 131 − 137 = −6. The base page then keeps the card's value while the
    // list is untouched.
    m_listParkVoltage.SetCurSel(lists.parking.IndexOf(r.cw_park_voltage));
    m_listShutdownVoltage.SetCurSel(lists.shutdown.IndexOf(r.cw_park_shutdown_voltage));

    const bool parkingVoltage = r.cw_park_voltage_use_flag == 1;
    m_parkVoltageUse.Set(parkingVoltage);
    EnableParkingVoltage(parkingVoltage);
    // With the parking voltage off, the box shows 24:00 rather than the card's minutes.
    SetTimerText(korvi::settings_ui::TimerText(parkingVoltage ? r.cw_new_park_duration_min : 24 * 60));

    const bool shutdownVoltage = r.cw_shutdown_voltage_use_flag == 1;
    m_shutdownVoltageUse.Set(shutdownVoltage);
    // The drive-shutdown radio shows ON whenever the shutdown voltage is off, whatever the card
    // stored.
    m_driveShutdown.Set(!shutdownVoltage || r.cw_use_drive_shutdown_voltage == 1);
    EnableShutdownVoltage(shutdownVoltage);

    // A type the list does not know leaves it without a selection, as any list does.
    switch (r.cw_limit_space_type) {
    // Case 2 uses the percent type as the N / E / M index directly. Case 3 maps percent type 2 to
    // index 1 and anything else to 0.
    case 1:
        m_listOrder.SetCurSel(kOrderChronological);
        m_listNormalEventMotion.SetCurSel(0);
        m_listNormalMotionEvent.SetCurSel(0);
        break;
    case 2:
        m_listOrder.SetCurSel(kOrderSeparate);
        m_listNormalEventMotion.SetCurSel(r.cw_limit_space_percent_type);
        m_listNormalMotionEvent.SetCurSel(0);
        break;
    case 3:
        m_listOrder.SetCurSel(kOrderNormalWithMotion);
        m_listNormalEventMotion.SetCurSel(0);
        m_listNormalMotionEvent.SetCurSel(r.cw_limit_space_percent_type == 2 ? 1 : 0);
        break;
    default:
        m_listOrder.SetCurSel(-1);
        m_listNormalEventMotion.SetCurSel(0);
        m_listNormalMotionEvent.SetCurSel(0);
        break;
    }
    // Enables the split list that matches the order just set.
    OnDeletingOrderChanged();
}

void CSettingsZR3RecordDlg::ApplyDefaultControls(DeviceUnit unit)
{
    const bool kx1 = unit == DeviceUnit::KX1;
    m_listPeriod.SetCurSel(0);
    m_parkAlways.Set(false);
    m_listInterval.SetCurSel(1);
    m_listVehicle.SetCurSel(0);
    // Refills both lists for 12 V before the fixed entries below are chosen: parking entry 4 on
    // KX1 and 2 otherwise, shutdown entry 4 on KX1 and 8 otherwise. Interval index 1 is 10
    // minutes.
    OnVehicleVoltageChanged();
    m_parkVoltageUse.Set(true);
    EnableParkingVoltage(true);
    m_listParkVoltage.SetCurSel(kx1 ? 4 : 2);
    SetTimerText(korvi::settings_ui::TimerText(24 * 60));
    m_shutdownVoltageUse.Set(true);
    EnableShutdownVoltage(true);
    m_listShutdownVoltage.SetCurSel(kx1 ? 4 : 8);
    m_driveShutdown.Set(true);
    m_listOrder.SetCurSel(kOrderSeparate);
    m_listNormalEventMotion.SetCurSel(0);
    m_listNormalMotionEvent.SetCurSel(0);
    OnDeletingOrderChanged();
    // Only the front unit of a KX2 shows the synchronisation; the others keep what they had.
    if (unit == DeviceUnit::KX2_F)
        m_sync.Set(true);
}

void CSettingsZR3RecordDlg::CollectControls(CSettingsRecord& r)
{
    // A pair showing neither ON nor OFF collects as on, here and for both voltage flags; the
    // always-recording flag needs ON set and OFF not set.
    r.cw_file_name_sync_type = m_sync.IsOff() ? 0 : 1;
    // No selection gives −1 + 1 = 0.
    r.cw_recording_interval_drive = m_listPeriod.GetCurSel() + 1;
    r.cw_use_rec_parking_always = m_parkAlways.IsOn() && !m_parkAlways.IsOff() ? 1 : 0;
    r.cw_park_counter_time = m_listInterval.GetCurSel();
    r.cw_park_voltage_use_flag = m_parkVoltageUse.IsOff() ? 0 : 1;

    // A list without a selection stores no voltage (0.0): the page keeps a card's voltage that no
    // entry shows, and once the user has changed the vehicle voltage the lists select again.
    if (m_listVehicle.GetCurSel() >= 0) {
        // With the vehicle list unselected, neither voltage is written and the record keeps what
        // the window reset it to.
        const VoltageLists lists = Lists();
        const auto volts = [](const VoltageList& entries, int index) {
            return index >= 0 ? entries.TenthsAt(index) / 10.0 : 0.0;
        };
        // A voltage that is off, or a list without a selection, stores 0.0.
        r.cw_park_voltage = m_parkVoltageUse.IsOn() ? volts(lists.parking, m_listParkVoltage.GetCurSel()) : 0.0;
        r.cw_park_shutdown_voltage =
            m_shutdownVoltageUse.IsOn() ? volts(lists.shutdown, m_listShutdownVoltage.GetCurSel()) : 0.0;
    }

    // The timer and the use while driving belong to their voltage: with it off the file holds
    // neither, and the record keeps them as it came. A card's value then stays the card's, and
    // turning the voltage on saves what the controls show, not what the card lacked.
    if (r.cw_park_voltage_use_flag == 1) {
        const QString timer = m_editTimer.GetWindowText();
        // Example: "24:00" stores 24 × 60 + 0 = 1440 minutes.
        r.cw_new_park_duration_min = TimerField(timer, 0) * 60 + TimerField(timer, 3);
    }
    r.cw_shutdown_voltage_use_flag = m_shutdownVoltageUse.IsOff() ? 0 : 1;
    if (r.cw_shutdown_voltage_use_flag == 1)
        r.cw_use_drive_shutdown_voltage = m_driveShutdown.IsOff() ? 0 : 1;

    switch (m_listOrder.GetCurSel()) {
    case kOrderChronological:
        r.cw_limit_space_type = 1;
        r.cw_limit_space_percent_type = 0;
        break;
    case kOrderSeparate: {
        const int split = m_listNormalEventMotion.GetCurSel();
        r.cw_limit_space_type = 2;
        // Only splits 1 and 2 store as themselves; index 0 or no selection stores 0.
        r.cw_limit_space_percent_type = split == 1 || split == 2 ? split : 0;
        break;
    }
    case kOrderNormalWithMotion:
        r.cw_limit_space_type = 3;
        // Index 1 (80%/20%) stores 2, which LoadControls reads back as index 1.
        r.cw_limit_space_percent_type = m_listNormalMotionEvent.GetCurSel() == 1 ? 2 : 0;
        break;
    // With no order selected, the separate values 2 and 0 are stored. If the card held a type the
    // list does not know, the base page restores it while the list is untouched.
    default:
        r.cw_limit_space_type = 2;
        r.cw_limit_space_percent_type = 0;
        break;
    }
}

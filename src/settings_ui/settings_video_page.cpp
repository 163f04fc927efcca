/*
 * Builds the video settings page. It fills the resolution, output and speed-unit lists and the
 * brightness slider, lays the controls out for the UI language and device unit, and moves values
 * between the controls and a CSettingsRecord. LoadControls and ApplyDefaultControls write a
 * record, or a unit's defaults, into the controls, and CollectControls reads them back.
 * ResolutionIndex and the division in CollectControls map list index and (mode, quality) in
 * opposite directions. Each user change calls UserEdited with one of the field names given to the
 * base class in the constructor. UpdateForUnit moves and shows controls by dialog id, so it runs
 * after OnInitDialog has bound and filled them.
 */
#include "settings_ui/settings_video_page.h"

#include "platform/ui/app_language.h"

#include <algorithm>
#include <span>

using korvi::settings::CSettingsRecord;
using korvi::settings::DeviceUnit;

namespace {

// String ids looked up with LoadLangString for the page's titles and labels.
constexpr UINT IDS_RESOLUTION = 329;
constexpr UINT IDS_DRIVING_RECORDING = 330;
constexpr UINT IDS_PARKING_RECORDING = 331;
constexpr UINT IDS_VIDEO_OUTPUT = 335;
constexpr UINT IDS_MODE = 336;
constexpr UINT IDS_DISPLAY_DATETIME = 337;
constexpr UINT IDS_BRIGHTNESS = 340;
constexpr UINT IDS_DISPLAY_GPS_SPEED = 341;
constexpr UINT IDS_SPEED_UNIT = 466;

using Page = CSettingsZR3PlayDlg;

// A resolution list index stands for a (mode, quality) pair: 1920x1080 then 1280x720, HQ then LQ.
int ResolutionIndex(int mode, int quality)
{
    // Example: mode 1 with quality 1 gives 3, the fourth item "HD (1280x720, LQ)". Any quality
    // other than 1 counts as HQ, and a mode other than 0 or 1 falls back to item 0.
    // CollectControls undoes this with index / 2 and index % 2.
    if (mode == 1)
        return quality == 1 ? 3 : 2;
    if (mode == 0)
        return quality == 1 ? 1 : 0;
    return 0;
}

// One control's place for UpdateForUnit: its dialog id and its rectangle in the page's
// coordinates. A width or height of 0 keeps the control's current size.
struct Place {
    UINT id;
    int x, y, width, height;
};

// Korean and Japanese: the places of the page's table.
constexpr Place kAsian[] = {
    {Page::IDC_TITLE_RESOLUTION, 14, 15, 80, 15},
    {Page::IDC_LABEL_DRIVING, 16, 43, 150, 15},
    {Page::IDC_LABEL_PARKING, 16, 74, 150, 15},
    {Page::IDC_RESOLUTION_DRIVING, 95, 39, 195, 22},
    {Page::IDC_RESOLUTION_PARKING, 95, 73, 195, 22},
    {Page::IDC_TITLE_OUTPUT, 14, 124, 150, 15},
    {Page::IDC_LABEL_MODE, 16, 152, 40, 15},
    {Page::IDC_VIDEO_OUTPUT, 95, 148, 195, 22},
    {Page::IDC_TITLE_BRIGHTNESS, 14, 199, 60, 15},
    {Page::IDC_BRIGHTNESS_VALUE, 211, 226, 40, 15},
    {Page::IDC_BRIGHTNESS, 16, 224, 179, 15},
    {Page::IDC_TITLE_DATETIME, 320, 15, 120, 15},
    {Page::IDC_DATETIME_ON_CAPTION, 322, 43, 40, 15},
    {Page::IDC_DATETIME_OFF_CAPTION, 393, 43, 40, 15},
    {Page::IDC_DATETIME_ON, 349, 40, 19, 19},
    {Page::IDC_DATETIME_OFF, 424, 40, 19, 19},
    {Page::IDC_TITLE_GPS_SPEED, 320, 124, 170, 15},
    {Page::IDC_GPS_SPEED_ON_CAPTION, 322, 152, 40, 15},
    {Page::IDC_GPS_SPEED_OFF_CAPTION, 393, 152, 40, 15},
    {Page::IDC_GPS_SPEED_ON, 349, 149, 19, 19},
    {Page::IDC_GPS_SPEED_OFF, 424, 149, 19, 19},
    {Page::IDC_TITLE_SPEED_UNIT, 320, 199, 170, 15},
    {Page::IDC_SPEED_UNIT, 320, 223, 195, 22},
};

// The two-line resolution labels sit centred on their lists: our lines are taller than the
// 30 pixels the boxes were made for.
constexpr Place kEnglish[] = {
    {Page::IDC_LABEL_DRIVING, 16, 32, 150, 30},
    {Page::IDC_LABEL_PARKING, 16, 67, 150, 30},
    {Page::IDC_TITLE_BRIGHTNESS, 14, 199, 80, 18},
    // 170 as the table has it is too narrow for this font; the Russian width.
    {Page::IDC_TITLE_GPS_SPEED, 320, 124, 230, 15},
};

// Applied after kAsian for Russian. Labels sit above their lists, and every row below the
// resolution section moves lower; for example, the output title goes from y 124 to y 144. Ids not
// listed here keep their kAsian places.
constexpr Place kRussian[] = {
    {Page::IDC_TITLE_RESOLUTION, 14, 15, 200, 15},
    {Page::IDC_LABEL_DRIVING, 16, 37, 200, 15},
    {Page::IDC_LABEL_PARKING, 16, 83, 200, 15},
    {Page::IDC_RESOLUTION_DRIVING, 95, 54, 195, 22},
    {Page::IDC_RESOLUTION_PARKING, 95, 100, 195, 22},
    {Page::IDC_TITLE_OUTPUT, 14, 144, 150, 15},
    {Page::IDC_LABEL_MODE, 16, 172, 40, 15},
    {Page::IDC_VIDEO_OUTPUT, 95, 168, 195, 22},
    {Page::IDC_TITLE_BRIGHTNESS, 14, 219, 60, 15},
    {Page::IDC_BRIGHTNESS_VALUE, 211, 246, 40, 15},
    {Page::IDC_BRIGHTNESS, 16, 244, 179, 15},
    {Page::IDC_TITLE_DATETIME, 320, 15, 170, 15},
    {Page::IDC_TITLE_GPS_SPEED, 320, 144, 230, 15},
    {Page::IDC_GPS_SPEED_ON_CAPTION, 322, 172, 40, 15},
    {Page::IDC_GPS_SPEED_OFF_CAPTION, 393, 172, 40, 15},
    {Page::IDC_GPS_SPEED_ON, 349, 169, 19, 19},
    {Page::IDC_GPS_SPEED_OFF, 424, 169, 19, 19},
    {Page::IDC_TITLE_SPEED_UNIT, 320, 219, 170, 15},
    {Page::IDC_SPEED_UNIT, 320, 243, 195, 22},
};

// Without the video output section the brightness controls take its place.
constexpr Place kBrightnessRaised[] = {
    {Page::IDC_TITLE_BRIGHTNESS, 14, 124, 0, 0},
    {Page::IDC_BRIGHTNESS_VALUE, 211, 152, 0, 0},
    {Page::IDC_BRIGHTNESS, 16, 150, 0, 0},
};
// kBrightnessRaised uses the y values that kAsian gives the output section. The Russian layout
// puts that section 20 pixels lower, so the same offset is added when brightness is raised.
constexpr int kRussianDrop = 20;

}  // namespace

// The list names the record fields this page edits. The handlers below report changes under the
// same names through UserEdited.
CSettingsZR3PlayDlg::CSettingsZR3PlayDlg(korvi::settings_ui::SettingsPageHost& window)
    : CSettingsFormPage(IDD, window,
                        {"cw_display_mode", "cw_display_quality", "cw_display_mode_park", "cw_display_quality_park",
                         "cw_display_brightness", "cw_osd_datetime", "cw_osd_gps_speed_display",
                         "cw_osd_speed_display_type", "cw_local_display"},
                        {})
{
    // Both buttons of each on/off pair report clicks. The GPS buttons get separate handlers
    // because the speed-unit list's enabled state follows whichever button is now on.
    MapCommand(IDC_GPS_SPEED_ON, &CSettingsZR3PlayDlg::OnGpsSpeedOn);
    MapCommand(IDC_GPS_SPEED_OFF, &CSettingsZR3PlayDlg::OnGpsSpeedOff);
    MapCommand(IDC_DATETIME_ON, &CSettingsZR3PlayDlg::OnDateTimeClicked);
    MapCommand(IDC_DATETIME_OFF, &CSettingsZR3PlayDlg::OnDateTimeClicked);
    // The lists report only selection changes. One resolution list covers two record fields.
    MapCommand(IDC_RESOLUTION_DRIVING, CBN_SELCHANGE, &CSettingsZR3PlayDlg::OnDrivingChanged);
    MapCommand(IDC_RESOLUTION_PARKING, CBN_SELCHANGE, &CSettingsZR3PlayDlg::OnParkingChanged);
    MapCommand(IDC_VIDEO_OUTPUT, CBN_SELCHANGE, &CSettingsZR3PlayDlg::OnOutputChanged);
    MapCommand(IDC_SPEED_UNIT, CBN_SELCHANGE, &CSettingsZR3PlayDlg::OnSpeedUnitChanged);
}

// Ties each member to its control in the dialog template, so the later styling, texts and moves
// reach those windows. COnOffPair binds both buttons and both captions at once.
void CSettingsZR3PlayDlg::DoDataExchange()
{
    m_staticResolution.SubclassDlgItem(IDC_TITLE_RESOLUTION, this);
    m_staticDriving.SubclassDlgItem(IDC_LABEL_DRIVING, this);
    m_staticParking.SubclassDlgItem(IDC_LABEL_PARKING, this);
    m_comboDriving.SubclassDlgItem(IDC_RESOLUTION_DRIVING, this);
    m_comboParking.SubclassDlgItem(IDC_RESOLUTION_PARKING, this);
    m_staticOutput.SubclassDlgItem(IDC_TITLE_OUTPUT, this);
    m_staticMode.SubclassDlgItem(IDC_LABEL_MODE, this);
    m_comboOutput.SubclassDlgItem(IDC_VIDEO_OUTPUT, this);
    m_staticBrightness.SubclassDlgItem(IDC_TITLE_BRIGHTNESS, this);
    m_staticBrightnessValue.SubclassDlgItem(IDC_BRIGHTNESS_VALUE, this);
    m_sliderBrightness.SubclassDlgItem(IDC_BRIGHTNESS, this);
    m_staticDateTime.SubclassDlgItem(IDC_TITLE_DATETIME, this);
    m_dateTime.Bind(this, IDC_DATETIME_ON, IDC_DATETIME_OFF, IDC_DATETIME_ON_CAPTION, IDC_DATETIME_OFF_CAPTION);
    m_staticGpsSpeed.SubclassDlgItem(IDC_TITLE_GPS_SPEED, this);
    m_gpsSpeed.Bind(this, IDC_GPS_SPEED_ON, IDC_GPS_SPEED_OFF, IDC_GPS_SPEED_ON_CAPTION, IDC_GPS_SPEED_OFF_CAPTION);
    m_staticSpeedUnit.SubclassDlgItem(IDC_TITLE_SPEED_UNIT, this);
    m_comboSpeedUnit.SubclassDlgItem(IDC_SPEED_UNIT, this);
}

BOOL CSettingsZR3PlayDlg::OnInitDialog()
{
    // The base runs first. The controls are then styled, given their texts and filled, and
    // UpdateForUnit lays them out at the end.
    CSettingsFormPage::OnInitDialog();
    for (CRyxStaticTrans* title : {&m_staticResolution, &m_staticOutput, &m_staticBrightness, &m_staticDateTime,
                                   &m_staticGpsSpeed, &m_staticSpeedUnit})
        StyleTitle(*title);
    for (CRyxStaticTrans* label : {&m_staticDriving, &m_staticParking, &m_staticMode})
        StyleLabel(*label);
    StyleValue(m_staticBrightnessValue);

    m_staticResolution.SetWindowText(LoadLangString(IDS_RESOLUTION));
    m_staticOutput.SetWindowText(LoadLangString(IDS_VIDEO_OUTPUT));
    m_staticMode.SetWindowText(LoadLangString(IDS_MODE));
    m_staticBrightness.SetWindowText(LoadLangString(IDS_BRIGHTNESS));
    m_staticDateTime.SetWindowText(LoadLangString(IDS_DISPLAY_DATETIME));
    m_staticGpsSpeed.SetWindowText(LoadLangString(IDS_DISPLAY_GPS_SPEED));
    m_staticSpeedUnit.SetWindowText(LoadLangString(IDS_SPEED_UNIT));

    // Items are added in the order ResolutionIndex numbers them: index = mode * 2 + quality,
    // 1920x1080 first.
    for (CRYXComboBox* list : {&m_comboDriving, &m_comboParking}) {
        for (const char* item :
             {"Full HD (1920x1080, HQ)", "Full HD (1920x1080, LQ)", "HD (1280x720, HQ)", "HD (1280x720, LQ)"})
            list->AddString(QString::fromLatin1(item));
        list->SetCurSel(0);
    }
    m_comboOutput.AddString(QStringLiteral("NTSC"));
    m_comboOutput.AddString(QStringLiteral("PAL"));
    m_comboOutput.SetCurSel(0);
    m_comboSpeedUnit.AddString(QStringLiteral("km/h"));
    m_comboSpeedUnit.AddString(QStringLiteral("mph"));
    m_comboSpeedUnit.SetCurSel(0);

    SetListArrows({&m_comboDriving, &m_comboParking, &m_comboOutput, &m_comboSpeedUnit});
    // Slider skin bitmaps are given by resource id. The range 0 to 10 holds both default
    // brightness values, 5 and 6.
    m_sliderBrightness.SetBitmaps(263, 264, 265, 265, 265);
    m_sliderBrightness.SetRange(0, 10);
    ShowBrightness(5);
    // Without this call the output section stays visible and every control stays where the
    // template puts it.
    UpdateForUnit();
    return TRUE;
}

void CSettingsZR3PlayDlg::UpdateForUnit()
{
    // The output section is hidden first, so every pass starts the same. Only the KX1 branch below
    // shows it again.
    for (CWnd* control :
         {static_cast<CWnd*>(&m_staticOutput), static_cast<CWnd*>(&m_staticMode), static_cast<CWnd*>(&m_comboOutput)})
        control->ShowWindow(SW_HIDE);

    const LANGID language = GetLanguage();
    const bool russian = language == 1049;
    // A language outside these four moves no control; brightness then stays where the template
    // puts it, below the hidden output section.
    const bool known = language == 1033 || language == 1041 || language == 1042 || russian;
    // Moves each listed control that exists. drop shifts only y, and a zero size keeps the
    // control's current size. A later table overrides an earlier one for the same id.
    auto apply = [this](std::span<const Place> places, int drop = 0) {
        for (const Place& p : places) {
            CWnd* control = GetDlgItem(p.id);
            if (!control)
                continue;
            CRect now;
            control->GetRectInParent(&now);
            control->MoveWindow(p.x, p.y + drop, p.width ? p.width : now.Width(), p.height ? p.height : now.Height());
        }
    };
    // kAsian is the base for all four known languages; the English and Russian tables then rewrite
    // some of its entries. For example, English keeps the driving list at y 39 but places its
    // label at y 32 with height 30.
    if (known)
        apply(kAsian);
    if (language == 1033)
        apply(kEnglish);
    if (russian)
        apply(kRussian);

    // The resolution labels are two lines in the string table; only the English layout has room
    // for two. Japanese joins the words, Korean and Russian keep a blank between them.
    const auto labelText = [language](UINT id) {
        QString text = LoadLangString(id);
        // Example: a label "X\nY" becomes "XY" for 1041 and "X Y" for 1042 or 1049. Any other
        // language keeps both lines.
        if (language == 1041)
            text.remove(QLatin1Char('\n'));
        else if (language == 1042 || language == 1049)
            text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return text;
    };
    m_staticDriving.SetWindowText(labelText(IDS_DRIVING_RECORDING));
    m_staticParking.SetWindowText(labelText(IDS_PARKING_RECORDING));

    // Only KX1 shows the output section. For other units a known layout lifts brightness into the
    // output rows: the brightness title goes from y 199 to 124, or from 219 to 144 in Russian.
    if (m_window.Unit() == DeviceUnit::KX1) {
        for (CWnd* control : {static_cast<CWnd*>(&m_staticOutput), static_cast<CWnd*>(&m_staticMode),
                              static_cast<CWnd*>(&m_comboOutput)})
            control->ShowWindow(SW_SHOW);
    } else if (known) {
        apply(kBrightnessRaised, russian ? kRussianDrop : 0);
    }

    // The Russian set differs only in its last values, each 25 larger, to follow its lower rows.
    if (russian)
        SetSeparators({{16, 292, 133}, {322, 598, 133}, {16, 292, 208}, {322, 598, 208}});
    else
        SetSeparators({{16, 292, 108}, {322, 598, 108}, {16, 292, 183}, {322, 598, 183}});
    // Runs after every move and text change on this pass; the whole page is then repainted.
    FitLabelHeights();
    Invalidate();
}

void CSettingsZR3PlayDlg::LoadControls(const CSettingsRecord& record)
{
    m_comboDriving.SetCurSel(ResolutionIndex(record.cw_display_mode, record.cw_display_quality));
    m_comboParking.SetCurSel(ResolutionIndex(record.cw_display_mode_park, record.cw_display_quality_park));
    ShowBrightness(record.cw_display_brightness);
    m_dateTime.Set(record.cw_osd_datetime != 0);
    const bool speedShown = record.cw_osd_gps_speed_display != 0;
    m_gpsSpeed.Set(speedShown);
    // The unit list's selection is set only when the speed is shown; otherwise it keeps its
    // previous choice and is disabled. Any type other than 1 selects km/h.
    if (speedShown)
        m_comboSpeedUnit.SetCurSel(record.cw_osd_speed_display_type == 1 ? 1 : 0);
    m_comboSpeedUnit.EnableWindow(speedShown);
    // A value of 2 selects PAL (item 1); every other value selects NTSC.
    m_comboOutput.SetCurSel(record.cw_local_display == 2 ? 1 : 0);
}

// Unit defaults are: first resolution item (1920x1080 HQ) for both lists, both stamps on, km/h,
// and NTSC. Brightness is 6 for KX2_R and 5 for every other unit.
void CSettingsZR3PlayDlg::ApplyDefaultControls(DeviceUnit unit)
{
    m_comboDriving.SetCurSel(0);
    m_comboParking.SetCurSel(0);
    ShowBrightness(unit == DeviceUnit::KX2_R ? 6 : 5);
    m_dateTime.Set(true);
    m_gpsSpeed.Set(true);
    m_comboSpeedUnit.SetCurSel(0);
    m_comboSpeedUnit.EnableWindow(TRUE);
    m_comboOutput.SetCurSel(0);
}

void CSettingsZR3PlayDlg::CollectControls(CSettingsRecord& record)
{
    const auto resolution = [](CRYXComboBox& list, int& mode, int& quality) {
        // No selection (-1) is read as item 0. Example: item 2 gives mode 1 and quality 0, which
        // ResolutionIndex maps back to 2.
        const int index = std::max(list.GetCurSel(), 0);
        mode = index / 2;
        quality = index % 2;
    };
    resolution(m_comboDriving, record.cw_display_mode, record.cw_display_quality);
    resolution(m_comboParking, record.cw_display_mode_park, record.cw_display_quality_park);
    record.cw_display_brightness = m_sliderBrightness.GetPos();
    record.cw_osd_datetime = m_dateTime.IsOn() ? 1 : 0;
    record.cw_osd_gps_speed_display = m_gpsSpeed.IsOn() ? 1 : 0;
    // Stored as the list index (0 km/h, 1 mph), even while GPS speed display is off. LoadControls
    // reads 1 as mph.
    record.cw_osd_speed_display_type = m_comboSpeedUnit.GetCurSel();
    // The reverse of LoadControls: PAL writes 2 and NTSC writes 1.
    record.cw_local_display = m_comboOutput.GetCurSel() == 1 ? 2 : 1;
}

// Sets the slider and the number beside it together. The label is redrawn through its parent's
// area.
void CSettingsZR3PlayDlg::ShowBrightness(int value)
{
    m_sliderBrightness.SetPos(value);
    m_staticBrightnessValue.SetWindowText(QString::number(value));
    m_staticBrightnessValue.RedrawParentArea();
}

void CSettingsZR3PlayDlg::OnHScroll(UINT code, UINT pos, CWnd* scrollBar)
{
    // Only the brightness slider is handled here. Every scroll code marks the field edited, but
    // the number is refreshed only for codes TB_PAGEUP through TB_THUMBTRACK. The base handler
    // always runs afterwards.
    if (scrollBar == &m_sliderBrightness) {
        UserEdited("cw_display_brightness");
        if (code >= TB_PAGEUP && code <= TB_THUMBTRACK) {
            m_staticBrightnessValue.SetWindowText(QString::number(m_sliderBrightness.GetPos()));
            m_staticBrightnessValue.RedrawParentArea();
        }
    }
    CSettingsFormPage::OnHScroll(code, pos, scrollBar);
}

void CSettingsZR3PlayDlg::OnGpsSpeedOn()
{
    // The unit list is enabled only once the pair reads on; LoadControls and ApplyDefaultControls
    // keep the same rule.
    UserEdited("cw_osd_gps_speed_display");
    if (m_gpsSpeed.IsOn())
        m_comboSpeedUnit.EnableWindow(TRUE);
}

void CSettingsZR3PlayDlg::OnGpsSpeedOff()
{
    // The unit list is disabled only once the pair reads off. Its selection is kept and is still
    // collected.
    UserEdited("cw_osd_gps_speed_display");
    if (m_gpsSpeed.IsOff())
        m_comboSpeedUnit.EnableWindow(FALSE);
}

void CSettingsZR3PlayDlg::OnDateTimeClicked() { UserEdited("cw_osd_datetime"); }

// One list holds both fields, so a change marks both.
void CSettingsZR3PlayDlg::OnDrivingChanged()
{
    UserEdited("cw_display_mode");
    UserEdited("cw_display_quality");
}

void CSettingsZR3PlayDlg::OnParkingChanged()
{
    UserEdited("cw_display_mode_park");
    UserEdited("cw_display_quality_park");
}

void CSettingsZR3PlayDlg::OnOutputChanged() { UserEdited("cw_local_display"); }

void CSettingsZR3PlayDlg::OnSpeedUnitChanged() { UserEdited("cw_osd_speed_display_type"); }

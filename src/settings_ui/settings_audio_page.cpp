/*
 * Builds the sound settings page: a volume slider, six on/off switch pairs and a voice-language
 * list, tied to the eight record keys passed to the base page. LoadControls fills the controls
 * from a record, and ApplyDefaultControls fills them from unit defaults. CollectControls writes
 * the controls back into a record, and each user change reports its key through UserEdited. The
 * Switches table links each pair to its record field and key, and loading, collecting and click
 * handling all read it. UpdateForUnit places the controls for the program language by applying the
 * Japanese layout first and then a smaller table of changes.
 */
#include "settings_ui/settings_audio_page.h"

#include "platform/ui/app_language.h"

#include <span>

using korvi::settings::CSettingsRecord;
using korvi::settings::DeviceUnit;
using korvi::settings_ui::KeyText;

namespace {

constexpr UINT IDS_VOLUME = 344;
constexpr UINT IDS_SOUND_RECORDING = 345;
constexpr UINT IDS_VOICE_INSTRUCTIONS = 348;
constexpr UINT IDS_SYSTEM_ALERT = 349;
constexpr UINT IDS_EVENT_ALERT = 352;
constexpr UINT IDS_DRIVING_ALERT = 355;
constexpr UINT IDS_PARKING_ALERT = 358;
constexpr UINT IDS_VOICE_LANGUAGE = 467;

// Japanese and Korean say the button label in one line, the others in two.
constexpr KeyText kTexts[] = {
    {"SOUND2_2_0", "Press button for Sound\nRecording Settings", "ボタンで録音を切替", "버튼으로 녹음 전환",
     "Запись звука\nвключается кнопкой"},
    {"SOUND2_2_3", "To start sound recording press button once", "ボタンを1回押すと録音を開始します",
     "버튼을 한 번 누르면 녹음을 시작합니다", "Чтобы начать запись звука, нажмите кнопку один раз"},
};

// The voice guide's languages: the entry's text and its cw_lang value.
struct VoiceLanguage {
    const char* text;
    const char* value;
};
// An entry's index is its position in the list, because entries are added in this order.
// CollectControls and SelectLanguageOf convert between index and cw_lang through it.
constexpr VoiceLanguage kVoiceLanguages[] = {
    {"English", "EN"}, {"한국어", "KO"}, {"日本語", "JA"}, {"Pусский", "RU"}, {"简体", "CN"},
};

using Page = CSettingsZR3SoundDlg;

// A control's position and size, passed to MoveWindow.
struct Place {
    UINT id;
    int x, y, width, height;
};

// Japanese: every control where the table of the page puts it.
constexpr Place kJapanese[] = {
    {Page::IDC_TITLE_VOLUME, 14, 15, 80, 15},
    {Page::IDC_VOLUME, 16, 40, 179, 15},
    {Page::IDC_VOLUME_VALUE, 211, 42, 30, 15},
    {Page::IDC_TITLE_SOUND, 320, 15, 150, 17},
    {Page::IDC_SOUND_ON_CAPTION, 322, 43, 30, 15},
    {Page::IDC_SOUND_OFF_CAPTION, 393, 43, 30, 15},
    {Page::IDC_SOUND_ON, 349, 40, 19, 19},
    {Page::IDC_SOUND_OFF, 424, 40, 19, 19},
    {Page::IDC_LABEL_BUTTON, 322, 72, 150, 15},
    {Page::IDC_BUTTON_ON_CAPTION, 480, 72, 30, 15},
    {Page::IDC_BUTTON_OFF_CAPTION, 542, 72, 30, 15},
    {Page::IDC_BUTTON_ON, 507, 69, 19, 19},
    {Page::IDC_BUTTON_OFF, 572, 69, 19, 19},
    {Page::IDC_BUTTON_NOTE, 322, 97, 250, 45},
    {Page::IDC_TITLE_VOICE, 14, 84, 120, 15},
    {Page::IDC_LABEL_SYSTEM, 16, 112, 120, 15},
    {Page::IDC_SYSTEM_ON_CAPTION, 151, 112, 30, 15},
    {Page::IDC_SYSTEM_OFF_CAPTION, 213, 112, 30, 15},
    {Page::IDC_SYSTEM_ON, 178, 109, 19, 19},
    {Page::IDC_SYSTEM_OFF, 243, 109, 19, 19},
    {Page::IDC_LABEL_EVENT, 16, 137, 120, 15},
    {Page::IDC_EVENT_ON_CAPTION, 151, 137, 30, 15},
    {Page::IDC_EVENT_OFF_CAPTION, 213, 137, 30, 15},
    {Page::IDC_EVENT_ON, 178, 137, 19, 19},
    {Page::IDC_EVENT_OFF, 243, 137, 19, 19},
    {Page::IDC_LABEL_DRIVING, 16, 162, 140, 15},
    {Page::IDC_DRIVING_ON_CAPTION, 151, 162, 30, 15},
    {Page::IDC_DRIVING_OFF_CAPTION, 213, 162, 30, 15},
    {Page::IDC_DRIVING_ON, 178, 162, 19, 19},
    {Page::IDC_DRIVING_OFF, 243, 162, 19, 19},
    {Page::IDC_LABEL_PARKING, 16, 187, 140, 15},
    {Page::IDC_PARKING_ON_CAPTION, 151, 187, 30, 15},
    {Page::IDC_PARKING_OFF_CAPTION, 213, 187, 30, 15},
    {Page::IDC_PARKING_ON, 178, 187, 19, 19},
    {Page::IDC_PARKING_OFF, 243, 187, 19, 19},
    {Page::IDC_LABEL_LANGUAGE, 16, 212, 140, 15},
    {Page::IDC_LANGUAGE, 14, 235, 195, 22},
};

// Korean changes only the volume title width from the Japanese layout.
constexpr Place kKorean[] = {
    {Page::IDC_TITLE_VOLUME, 14, 15, 50, 15},
};

// English gives the button label two lines of height and moves the note below it by the same 6
// pixels.
constexpr Place kEnglish[] = {
    {Page::IDC_LABEL_BUTTON, 322, 66, 150, 30},
    {Page::IDC_BUTTON_NOTE, 322, 103, 250, 45},
};

// Russian widens the labels and moves each switch row down under its label. For example, the
// system switch moves from y 109 to 124, and the language list moves from 235 to 325.
constexpr Place kRussian[] = {
    {Page::IDC_TITLE_VOLUME, 14, 15, 80, 15},
    {Page::IDC_TITLE_SOUND, 320, 15, 150, 15},
    {Page::IDC_LABEL_BUTTON, 322, 66, 150, 30},
    {Page::IDC_BUTTON_NOTE, 322, 103, 250, 45},
    {Page::IDC_TITLE_VOICE, 14, 84, 200, 15},
    {Page::IDC_LABEL_SYSTEM, 16, 112, 200, 15},
    {Page::IDC_SYSTEM_ON_CAPTION, 151, 127, 30, 15},
    {Page::IDC_SYSTEM_OFF_CAPTION, 213, 127, 30, 15},
    {Page::IDC_SYSTEM_ON, 178, 124, 19, 19},
    {Page::IDC_SYSTEM_OFF, 243, 124, 19, 19},
    {Page::IDC_LABEL_EVENT, 16, 152, 200, 15},
    {Page::IDC_EVENT_ON_CAPTION, 151, 167, 30, 15},
    {Page::IDC_EVENT_OFF_CAPTION, 213, 167, 30, 15},
    {Page::IDC_EVENT_ON, 178, 167, 19, 19},
    {Page::IDC_EVENT_OFF, 243, 167, 19, 19},
    {Page::IDC_LABEL_DRIVING, 16, 192, 260, 30},
    {Page::IDC_DRIVING_ON_CAPTION, 151, 222, 30, 15},
    {Page::IDC_DRIVING_OFF_CAPTION, 213, 222, 30, 15},
    {Page::IDC_DRIVING_ON, 178, 222, 19, 19},
    {Page::IDC_DRIVING_OFF, 243, 222, 19, 19},
    {Page::IDC_LABEL_PARKING, 16, 247, 260, 30},
    {Page::IDC_PARKING_ON_CAPTION, 151, 277, 30, 15},
    {Page::IDC_PARKING_OFF_CAPTION, 213, 277, 30, 15},
    {Page::IDC_PARKING_ON, 178, 277, 19, 19},
    {Page::IDC_PARKING_OFF, 243, 277, 19, 19},
    {Page::IDC_LABEL_LANGUAGE, 16, 302, 180, 15},
    {Page::IDC_LANGUAGE, 14, 325, 195, 22},
};

}  // namespace

// Every command ID in each range goes to OnRadioClicked, which reacts only to the IDs of a
// switch's two radios.
CSettingsZR3SoundDlg::CSettingsZR3SoundDlg(korvi::settings_ui::SettingsPageHost& window)
    : CSettingsFormPage(IDD, window,
                        {"cw_audio_volume", "cw_voice_system", "cw_voice_rec_event", "cw_voice_rec_always",
                         "cw_voice_rec_parking", "cw_lang", "cw_audio_enable", "cw_button_control"},
                        kTexts)
{
    MapCommandRange(IDC_SOUND_ON, IDC_PARKING_OFF, &CSettingsZR3SoundDlg::OnRadioClicked);
    MapCommandRange(IDC_BUTTON_ON, IDC_BUTTON_OFF, &CSettingsZR3SoundDlg::OnRadioClicked);
    MapCommand(IDC_LANGUAGE, CBN_SELCHANGE, &CSettingsZR3SoundDlg::OnLanguageChanged);
}

// Built from member addresses on each call, in this order: sound, button, then the four voice
// alerts.
std::array<CSettingsZR3SoundDlg::Switch, 6> CSettingsZR3SoundDlg::Switches()
{
    return {{
        {&m_sound, &CSettingsRecord::cw_audio_enable, "cw_audio_enable"},
        {&m_button, &CSettingsRecord::cw_button_control, "cw_button_control"},
        {&m_system, &CSettingsRecord::cw_voice_system, "cw_voice_system"},
        {&m_event, &CSettingsRecord::cw_voice_rec_event, "cw_voice_rec_event"},
        {&m_driving, &CSettingsRecord::cw_voice_rec_always, "cw_voice_rec_always"},
        {&m_parking, &CSettingsRecord::cw_voice_rec_parking, "cw_voice_rec_parking"},
    }};
}

// Attaches each member to its dialog control; Bind joins a pair's two radios with their captions.
void CSettingsZR3SoundDlg::DoDataExchange()
{
    m_staticVolume.SubclassDlgItem(IDC_TITLE_VOLUME, this);
    m_sliderVolume.SubclassDlgItem(IDC_VOLUME, this);
    m_staticVolumeValue.SubclassDlgItem(IDC_VOLUME_VALUE, this);
    m_staticSound.SubclassDlgItem(IDC_TITLE_SOUND, this);
    m_sound.Bind(this, IDC_SOUND_ON, IDC_SOUND_OFF, IDC_SOUND_ON_CAPTION, IDC_SOUND_OFF_CAPTION);
    m_staticButton.SubclassDlgItem(IDC_LABEL_BUTTON, this);
    m_button.Bind(this, IDC_BUTTON_ON, IDC_BUTTON_OFF, IDC_BUTTON_ON_CAPTION, IDC_BUTTON_OFF_CAPTION);
    m_staticButtonNote.SubclassDlgItem(IDC_BUTTON_NOTE, this);
    m_staticVoice.SubclassDlgItem(IDC_TITLE_VOICE, this);
    m_staticSystem.SubclassDlgItem(IDC_LABEL_SYSTEM, this);
    m_system.Bind(this, IDC_SYSTEM_ON, IDC_SYSTEM_OFF, IDC_SYSTEM_ON_CAPTION, IDC_SYSTEM_OFF_CAPTION);
    m_staticEvent.SubclassDlgItem(IDC_LABEL_EVENT, this);
    m_event.Bind(this, IDC_EVENT_ON, IDC_EVENT_OFF, IDC_EVENT_ON_CAPTION, IDC_EVENT_OFF_CAPTION);
    m_staticDriving.SubclassDlgItem(IDC_LABEL_DRIVING, this);
    m_driving.Bind(this, IDC_DRIVING_ON, IDC_DRIVING_OFF, IDC_DRIVING_ON_CAPTION, IDC_DRIVING_OFF_CAPTION);
    m_staticParking.SubclassDlgItem(IDC_LABEL_PARKING, this);
    m_parking.Bind(this, IDC_PARKING_ON, IDC_PARKING_OFF, IDC_PARKING_ON_CAPTION, IDC_PARKING_OFF_CAPTION);
    m_staticLanguage.SubclassDlgItem(IDC_LABEL_LANGUAGE, this);
    m_comboLanguage.SubclassDlgItem(IDC_LANGUAGE, this);
}

BOOL CSettingsZR3SoundDlg::OnInitDialog()
{
    CSettingsFormPage::OnInitDialog();
    for (CRyxStaticTrans* title : {&m_staticVolume, &m_staticSound, &m_staticVoice})
        StyleTitle(*title);
    for (CRyxStaticTrans* label : {&m_staticButton, &m_staticButtonNote, &m_staticSystem, &m_staticEvent,
                                   &m_staticDriving, &m_staticParking, &m_staticLanguage})
        StyleLabel(*label);
    StyleValue(m_staticVolumeValue);

    m_staticVolume.SetWindowText(LoadLangString(IDS_VOLUME));
    m_staticSound.SetWindowText(LoadLangString(IDS_SOUND_RECORDING));
    m_staticButton.SetWindowText(Text("SOUND2_2_0"));
    m_staticButtonNote.SetWindowText(Text("SOUND2_2_3"));
    m_staticVoice.SetWindowText(LoadLangString(IDS_VOICE_INSTRUCTIONS));
    m_staticSystem.SetWindowText(LoadLangString(IDS_SYSTEM_ALERT));
    m_staticEvent.SetWindowText(LoadLangString(IDS_EVENT_ALERT));
    m_staticDriving.SetWindowText(LoadLangString(IDS_DRIVING_ALERT));
    m_staticParking.SetWindowText(LoadLangString(IDS_PARKING_ALERT));
    m_staticLanguage.SetWindowText(LoadLangString(IDS_VOICE_LANGUAGE));

    SetListArrows({&m_comboLanguage});
    // The range is 0 to 10, and the page shows 7 until a record or the defaults are loaded.
    m_sliderVolume.SetBitmaps(263, 264, 265, 265, 265);
    m_sliderVolume.SetRange(0, 10);
    ShowVolume(7);
    for (const VoiceLanguage& language : kVoiceLanguages)
        m_comboLanguage.AddString(QString::fromUtf8(language.text));
    // Selects the first entry, English, so the list has a selection before any record is loaded.
    m_comboLanguage.SetCurSel(0);
    SetSeparators({{16, 292, 68}});
    UpdateForUnit();
    return TRUE;
}

void CSettingsZR3SoundDlg::UpdateForUnit()
{
    auto apply = [this](std::span<const Place> places) {
        for (const Place& p : places) {
            if (CWnd* control = GetDlgItem(p.id))
                control->MoveWindow(p.x, p.y, p.width, p.height);
        }
    };
    // The cases are Windows language IDs: 1041 Japanese, 1042 Korean, 1033 English, 1049 Russian.
    // Each non-Japanese case applies the Japanese layout first, so a control missing from its
    // table keeps its Japanese place.
    switch (GetLanguage()) {
    case 1041: apply(kJapanese); break;
    case 1042:
        apply(kJapanese);
        apply(kKorean);
        break;
    case 1033:
        apply(kJapanese);
        apply(kEnglish);
        break;
    case 1049:
        apply(kJapanese);
        apply(kRussian);
        break;
    default: break;  // the controls stay where they are
    }
    // After the moves, label heights are refitted to their text and the page is repainted.
    FitLabelHeights();
    Invalidate();
}

void CSettingsZR3SoundDlg::LoadControls(const CSettingsRecord& record)
{
    ShowVolume(record.cw_audio_volume);
    // Any nonzero field turns the switch on; a stored 2 shows as ON.
    for (const Switch& s : Switches())
        s.pair->Set(record.*s.field != 0);
    SelectLanguageOf(record.cw_lang);
}

void CSettingsZR3SoundDlg::ApplyDefaultControls(DeviceUnit unit)
{
    // Defaults: volume 10, sound on, voice alerts on except for KX2_R, button control on except
    // for KX1, and the voice language taken from the program language.
    ShowVolume(10);
    const bool alerts = unit != DeviceUnit::KX2_R;
    for (COnOffPair* alert : {&m_system, &m_event, &m_driving, &m_parking})
        alert->Set(alerts);
    SelectLanguageOf(korvi::settings_ui::VoiceLanguageFor(GetLanguage()));
    m_sound.Set(true);
    m_button.Set(unit != DeviceUnit::KX1);
}

void CSettingsZR3SoundDlg::CollectControls(CSettingsRecord& record)
{
    record.cw_audio_volume = m_sliderVolume.GetPos();
    // A pair with neither radio checked counts as ON.
    for (const Switch& s : Switches())
        record.*s.field = s.pair->IsOff() && !s.pair->IsOn() ? 0 : 1;
    const int selected = m_comboLanguage.GetCurSel();
    // With no selection GetCurSel gives a negative index, so "EN" is stored.
    record.cw_lang =
        selected >= 0 && selected < int(std::size(kVoiceLanguages)) ? kVoiceLanguages[selected].value : "EN";
}

void CSettingsZR3SoundDlg::SelectLanguageOf(const std::string& value)
{
    // Exact, case-sensitive match: "ja" does not select "JA".
    for (size_t i = 0; i < std::size(kVoiceLanguages); ++i) {
        if (value == kVoiceLanguages[i].value) {
            m_comboLanguage.SetCurSel(int(i));
            return;
        }
    }
    // Not a language of the guide: the one the user reads the program in.
    const std::string fallback = korvi::settings_ui::VoiceLanguageFor(GetLanguage());
    // If the fallback is not in the list either, the selection is left as it was.
    for (size_t i = 0; i < std::size(kVoiceLanguages); ++i) {
        if (fallback == kVoiceLanguages[i].value)
            m_comboLanguage.SetCurSel(int(i));
    }
}

// Sets the slider and its number label together so they show the same value.
void CSettingsZR3SoundDlg::ShowVolume(int value)
{
    m_sliderVolume.SetPos(value);
    m_staticVolumeValue.SetWindowText(QString::number(value));
    m_staticVolumeValue.RedrawParentArea();
}

void CSettingsZR3SoundDlg::OnHScroll(UINT code, UINT pos, CWnd* scrollBar)
{
    // Every scroll notification from the slider marks the volume as edited, even when its position
    // did not change.
    if (scrollBar == &m_sliderVolume) {
        UserEdited("cw_audio_volume");
        // Only notifications from TB_PAGEUP to TB_THUMBTRACK refresh the number here; other codes
        // leave the label as it was.
        if (code >= TB_PAGEUP && code <= TB_THUMBTRACK) {
            m_staticVolumeValue.SetWindowText(QString::number(m_sliderVolume.GetPos()));
            m_staticVolumeValue.RedrawParentArea();
        }
    }
    CSettingsFormPage::OnHScroll(code, pos, scrollBar);
}

void CSettingsZR3SoundDlg::OnRadioClicked(UINT id)
{
    for (const Switch& s : Switches()) {
        // Matches the radios' own IDs, so a click on a caption marks nothing.
        if (id == UINT(s.pair->m_on.GetDlgCtrlID()) || id == UINT(s.pair->m_off.GetDlgCtrlID()))
            UserEdited(s.key);
    }
}

// Any selection change marks cw_lang as edited; the value is read later by CollectControls.
void CSettingsZR3SoundDlg::OnLanguageChanged() { UserEdited("cw_lang"); }

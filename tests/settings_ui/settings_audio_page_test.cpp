// The audio page in the settings window: the voice language a card's value selects, radio values
// no pair shows kept until the user acts on the pair, the initial values of each unit, the volume
// number following the slider, the layouts of the four languages, and a real edit reaching exactly
// its key in the saved file.
#include "settings_ui/settings_audio_page.h"
#include "page_text_fit.h"
#include "settings_page_steps.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>

#include <set>

using korvi::settings::CSettingsRecord;
using korvi::settings::DeviceUnit;
using korvi::settings::FieldText;
using korvi::settings::FindSettingsKey;
using namespace korvi::test;

using korvi::test::ClickAt;
using korvi::test::Key;
using korvi::test::Place;
using korvi::test::Shown;

namespace {

// The keys the audio page edits; ExpectAudioKeys compares exactly these, so a key the page gains
// but this list lacks goes unchecked by the initial-value and round-trip tests.
constexpr const char* kAudioKeys[] = {"cw_audio_volume",     "cw_voice_system",      "cw_voice_rec_event",
                                      "cw_voice_rec_always", "cw_voice_rec_parking", "cw_lang",
                                      "cw_audio_enable",     "cw_button_control"};

// The page button is pressed first so that the page is the one shown, as a user would reach it;
// index 2 follows the page order time, video, audio, recording, device, information.
CSettingsZR3SoundDlg& AudioPage(CSettingsDlg& dlg)
{
    Press(dlg.m_btnTabAudio);
    return *dynamic_cast<CSettingsZR3SoundDlg*>(dlg.Pages()[2]);
}

// Each audio key is compared in its text form from FieldText, with the key's name on failure, so
// one run reports every differing key and not just the first.
void ExpectAudioKeys(const CSettingsRecord& actual, const CSettingsRecord& expected)
{
    for (const char* name : kAudioKeys)
        EXPECT_EQ(FieldText(*FindSettingsKey(name), actual), FieldText(*FindSettingsKey(name), expected)) << name;
}

TEST(AudioPage, TheVoiceLanguageIsTheCardsOrElseTheInterfaceOnes)
{
    struct Case {
        const char* lang;
        LANGID language;
        const char* shown;
    };
    // The card's value wins when the list has it: "RU" under 1042 still shows Pусский. The
    // lower-case "cn" and the empty value match no entry, so the interface language's entry shows
    // instead, English under 1033 and 日本語 under 1041.
    const Case cases[] = {
        {"JA", 1033, "日本語"},
        {"CN", 1033, "简体"},
        {"RU", 1042, "Pусский"},
        // Not a value of the list (the match is exact): the interface language's entry shows, and
        // the card's value survives a save that leaves the list alone.
        {"cn", 1033, "English"},
        {"cn", 1041, "日本語"},
        {"", 1042, "한국어"},
        {"DE", 1049, "Pусский"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.lang << "' in " << c.language);
        Ui ui;
        ui.language.Set(c.language);
        Card card;
        CSettingsRecord file = CameraRecord(DeviceUnit::KX2_F);
        file.cw_lang = c.lang;
        auto dlg = OpenOn(card, ui, DeviceUnit::KX2_F, file);
        CSettingsZR3SoundDlg& page = AudioPage(*dlg);
        EXPECT_EQ(Shown(page.m_comboLanguage), QString::fromUtf8(c.shown));
        // Nothing was chosen in the list, so every case, even an unmatched one, collects the
        // card's text unchanged.
        EXPECT_EQ(Collected(*dlg).cw_lang, c.lang);
    }
}

TEST(AudioPage, AValueNoControlShowsIsKeptUntilItsControlIsUsed)
{
    Ui ui;
    Card card;
    CSettingsRecord file = CameraRecord(DeviceUnit::KX2_F);
    file.cw_audio_enable = 2;
    file.cw_voice_system = 2;
    file.cw_voice_rec_event = -1;
    file.cw_audio_volume = 12;  // beyond the slider's 10
    auto dlg = OpenOn(card, ui, DeviceUnit::KX2_F, file);
    CSettingsZR3SoundDlg& page = AudioPage(*dlg);
    // The values 2 and -1 are neither 0 nor 1, yet each pair shows ON; the record collected below
    // still carries 2 and -1, not the 1 a press would write.
    EXPECT_TRUE(page.m_sound.IsOn());
    EXPECT_TRUE(page.m_system.IsOn());
    EXPECT_TRUE(page.m_event.IsOn());
    CSettingsRecord r = Collected(*dlg);
    EXPECT_EQ(r.cw_audio_enable, 2);
    EXPECT_EQ(r.cw_voice_system, 2);
    EXPECT_EQ(r.cw_voice_rec_event, -1);
    EXPECT_EQ(r.cw_audio_volume, 12);
    // The number beside the slider shows the kept 12, not a position the slider can reach.
    EXPECT_EQ(page.m_staticVolumeValue.GetWindowText(), "12");

    // Clicking ON again is the user's choice of ON: 1 from now on. The other pairs keep theirs.
    Press(page.m_sound.m_on);
    r = Collected(*dlg);
    EXPECT_EQ(r.cw_audio_enable, 1);
    // Only the pressed pair's value changes; the system pair keeps its 2.
    EXPECT_EQ(r.cw_voice_system, 2);
    // OFF and back to ON likewise.
    Press(page.m_system.m_off);
    EXPECT_EQ(Collected(*dlg).cw_voice_system, 0);
    Press(page.m_system.m_on);
    EXPECT_EQ(Collected(*dlg).cw_voice_system, 1);
    // The event pair was never pressed, so its -1 survives both presses on the system pair.
    EXPECT_EQ(Collected(*dlg).cw_voice_rec_event, -1);
}

TEST(AudioPage, InitialValuesOfEachUnit)
{
    struct Case {
        DeviceUnit unit;
        bool alerts, button;
    };
    // Alerts start on for KX1 and KX2_F and off for KX2_R; the button pair starts on for the two
    // KX2 units only.
    for (const Case& c : {Case{DeviceUnit::KX1, true, false}, Case{DeviceUnit::KX2_F, true, true},
                          Case{DeviceUnit::KX2_R, false, true}}) {
        SCOPED_TRACE(korvi::settings::DeviceUnitName(c.unit));
        Ui ui;
        ui.language.Set(1042);
        Card card;
        // Open finds no settings file on this card, so the card's model alone decides the unit.
        card.model = c.unit == DeviceUnit::KX1 ? SettingsWindowOwner::kModelKX1 : SettingsWindowOwner::kModelKX2;
        // A card without settings: the window initialises its unit; the rear unit through its radio.
        auto dlg = Open(card, ui);
        // The rear radio is pressed before the page is read, so the checks below see the rear
        // unit's initial values.
        if (c.unit == DeviceUnit::KX2_R)
            Press(dlg->m_radioRear);
        CSettingsZR3SoundDlg& page = AudioPage(*dlg);
        for (COnOffPair* alert : {&page.m_system, &page.m_event, &page.m_driving, &page.m_parking})
            EXPECT_EQ(alert->IsOn(), c.alerts);
        EXPECT_EQ(page.m_button.IsOn(), c.button);
        EXPECT_TRUE(page.m_sound.IsOn());
        EXPECT_EQ(page.m_sliderVolume.GetPos(), 10);
        EXPECT_EQ(page.m_staticVolumeValue.GetWindowText(), "10");
        EXPECT_EQ(Shown(page.m_comboLanguage), QString::fromUtf8("한국어"));
        // Interface language 1042 is passed to InitialSettings too, so cw_lang's initial value is
        // expected to follow the interface language, as the 한국어 entry above does.
        ExpectAudioKeys(Collected(*dlg), korvi::settings_ui::InitialSettings(c.unit, 1042));
    }
}

TEST(AudioPage, DraggingTheVolumeThumbUpdatesItsNumberAtEveryMove)
{
    Ui ui;
    Card card;
    auto dlg = OpenOn(card, ui, DeviceUnit::KX1, CameraRecord(DeviceUnit::KX1));
    CSettingsZR3SoundDlg& page = AudioPage(*dlg);
    // CameraRecord sets the volume to 2, so the drag starts from a known position away from both
    // ends.
    ASSERT_EQ(page.m_staticVolumeValue.GetWindowText(), "2");
    QWidget* slider = page.m_sliderVolume.Widget();
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(178, 7));
    QApplication::processEvents();
    std::set<int> seen;
    // Twenty-nine moves of 6 pixels, from 178 down to 10; the number must match the slider after
    // every move, not just at the release.
    for (int x = 178; x >= 8; x -= 6) {
        QTest::mouseMove(slider, QPoint(x, 7));
        QApplication::processEvents();
        const int position = page.m_sliderVolume.GetPos();
        seen.insert(position);
        ASSERT_EQ(page.m_staticVolumeValue.GetWindowText(), QString::number(position)) << "at x " << x;
    }
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(8, 7));
    QApplication::processEvents();
    // Eleven distinct positions means every value from 0 to 10 was passed and none skipped.
    EXPECT_EQ(seen.size(), 11u);
    EXPECT_EQ(page.m_staticVolumeValue.GetWindowText(), "0");
    // The release position is what the page collects as the volume.
    EXPECT_EQ(Collected(*dlg).cw_audio_volume, 0);
}

TEST(AudioPage, LayoutsByLanguage)
{
    struct Case {
        LANGID language;
        int volumeTitleWidth, buttonLabelY, buttonNoteY, parkingLabelY, listY;
    };
    // Only 1049 moves the lower part of the page: the parking label 60 pixels and the language
    // list 90 pixels further down. The button label and its note sit at 66 and 103 under 1033 and
    // 1049, at 72 and 97 under 1041 and 1042; only 1042 narrows the volume title, from 80 to 50.
    const Case cases[] = {
        {1033, 80, 66, 103, 187, 235},
        {1041, 80, 72, 97, 187, 235},
        {1042, 50, 72, 97, 187, 235},
        {1049, 80, 66, 103, 247, 325},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Ui ui;
        ui.language.Set(c.language);
        Card card;
        auto dlg = OpenOn(card, ui, DeviceUnit::KX2_F, CameraRecord(DeviceUnit::KX2_F));
        CSettingsZR3SoundDlg& page = AudioPage(*dlg);
        EXPECT_EQ(Place(page.m_staticVolume).Width(), c.volumeTitleWidth);
        EXPECT_EQ(Place(page.m_staticButton).top, c.buttonLabelY);
        EXPECT_EQ(Place(page.m_staticButtonNote).top, c.buttonNoteY);
        EXPECT_EQ(Place(page.m_staticParking).top, c.parkingLabelY);
        EXPECT_EQ(Place(page.m_comboLanguage).top, c.listY);
        // Comparing the joined list with an empty string prints every entry on failure, not just a
        // count.
        EXPECT_EQ(ClippedLabels(page).join("\n").toStdString(), "");
        // The picture goes to the build folder's screenshots as settings_audio_<language>.png; the
        // expectation checks only that it was saved.
        EXPECT_TRUE(KeepScreenshot(*dlg, "audio", c.language));
    }
}

TEST(AudioPage, EachUnitsFileCollectsBackUnchanged)
{
    for (DeviceUnit unit : {DeviceUnit::KX1, DeviceUnit::KX2_F, DeviceUnit::KX2_R}) {
        SCOPED_TRACE(korvi::settings::DeviceUnitName(unit));
        Ui ui;
        Card card;
        CSettingsRecord file = CameraRecord(unit);
        // Sound recording is set off and button control opposite to the initial states
        // InitialValuesOfEachUnit expects, so a page that initialised instead of loading would
        // fail the comparison.
        file.cw_voice_system = 0;
        file.cw_voice_rec_parking = 0;
        file.cw_audio_enable = 0;
        file.cw_button_control = unit == DeviceUnit::KX1 ? 1 : 0;
        file.cw_lang = "CN";
        auto dlg = OpenOn(card, ui, unit, file);
        // m_pcmRecord holds what the window read from the card, the reference for every audio key.
        ExpectAudioKeys(Collected(*dlg), card.settings.m_pcmRecord);
    }
}

TEST(AudioPage, ASoundRecordingClickChangesOnlyItsLineInTheSavedFile)
{
    Ui ui;
    Card card;
    auto dlg = OpenOn(card, ui, DeviceUnit::KX2_R, CameraRecord(DeviceUnit::KX2_R));
    // Taken before any edit, these are the lines CameraRecord's record was written as.
    const auto before = KeyLines(card.Pcm());
    CSettingsZR3SoundDlg& page = AudioPage(*dlg);
    Press(page.m_sound.m_off);
    Press(dlg->m_btnSave);
    EXPECT_EQ(ui.BoxTexts(), std::vector<QString>{"Saved"});
    const auto after = KeyLines(card.Pcm());
    // CameraRecord's version 1.3.3 is the one the program writes, so the save leaves pcm_version
    // as it was and only the pressed pair's key changes.
    EXPECT_EQ(ChangedKeys(before, after), std::vector<std::string>{"cw_audio_enable"});
    EXPECT_EQ(after.at("cw_audio_enable"), "0");
}

}  // namespace

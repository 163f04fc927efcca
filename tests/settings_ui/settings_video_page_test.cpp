// The video page in the settings window: which list entries a card's values select and what they
// collect back to, the brightness number following the slider, the KX1-only video output section,
// the layouts of the four languages, and a real edit reaching exactly its key in the saved file.
#include "settings_ui/settings_video_page.h"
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

// The keys the video page edits; the rear-unit switch and round-trip tests compare exactly these.
constexpr const char* kVideoKeys[] = {"cw_display_mode",          "cw_display_quality",        "cw_display_mode_park",
                                      "cw_display_quality_park",  "cw_display_brightness",     "cw_osd_datetime",
                                      "cw_osd_gps_speed_display", "cw_osd_speed_display_type", "cw_local_display"};

// The page button is pressed so the page shows before use; index 1 is the video page in the
// window's page order.
CSettingsZR3PlayDlg& VideoPage(CSettingsDlg& dlg)
{
    Press(dlg.m_btnTabVideo);
    return *dynamic_cast<CSettingsZR3PlayDlg*>(dlg.Pages()[1]);
}

TEST(VideoPage, CardValuesSelectTheirEntriesAndValuesNoEntryShowsAreKept)
{
    struct Case {
        int mode, quality, localDisplay;
        const char* resolution;
        const char* output;
        int collectedMode, collectedQuality, collectedLocal;  // untouched
    };
    // Read from the table: mode 0 is Full HD and 1 is HD, quality 0 is HQ and 1 is LQ, output 1 is
    // NTSC and 2 is PAL. Mode 2, quality 7 and outputs 0 and 5 match no entry, so the first entry
    // shows, yet the record collects the card's values.
    const Case cases[] = {
        {1, 0, 1, "HD (1280x720, HQ)", "NTSC", 1, 0, 1},
        {0, 1, 2, "Full HD (1920x1080, LQ)", "PAL", 0, 1, 2},
        {1, 1, 1, "HD (1280x720, LQ)", "NTSC", 1, 1, 1},
        // Outside every entry: the first entry shows, the card's value survives a save.
        {2, 0, 0, "Full HD (1920x1080, HQ)", "NTSC", 2, 0, 0},
        {1, 7, 5, "HD (1280x720, HQ)", "NTSC", 1, 7, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " quality " << c.quality << " output "
                                        << c.localDisplay);
        Ui ui;
        Card card;
        CSettingsRecord file = CameraRecord(DeviceUnit::KX1);
        // Driving and parking get the same values, so one expected entry checks both lists.
        file.cw_display_mode = file.cw_display_mode_park = c.mode;
        file.cw_display_quality = file.cw_display_quality_park = c.quality;
        file.cw_local_display = c.localDisplay;
        // KX1, because only its page has the output list.
        auto dlg = OpenOn(card, ui, DeviceUnit::KX1, file);
        CSettingsZR3PlayDlg& page = VideoPage(*dlg);
        EXPECT_EQ(Shown(page.m_comboDriving), c.resolution);
        EXPECT_EQ(Shown(page.m_comboParking), c.resolution);
        EXPECT_EQ(Shown(page.m_comboOutput), c.output);
        const CSettingsRecord r = Collected(*dlg);
        EXPECT_EQ(r.cw_display_mode, c.collectedMode);
        EXPECT_EQ(r.cw_display_quality, c.collectedQuality);
        EXPECT_EQ(r.cw_display_mode_park, c.collectedMode);
        EXPECT_EQ(r.cw_display_quality_park, c.collectedQuality);
        EXPECT_EQ(r.cw_local_display, c.collectedLocal);
    }
}

TEST(VideoPage, ChoosingAnEntryCollectsItsValuesEvenOverAKeptOne)
{
    Ui ui;
    Card card;
    CSettingsRecord file = CameraRecord(DeviceUnit::KX1);
    file.cw_display_mode = 2;
    file.cw_local_display = 0;
    file.cw_display_brightness = 15;  // beyond the slider, which stops at 10; left alone
    auto dlg = OpenOn(card, ui, DeviceUnit::KX1, file);
    CSettingsZR3PlayDlg& page = VideoPage(*dlg);
    // The slider stops at its end, 10, while the number beside it shows the card's 15.
    EXPECT_EQ(page.m_sliderBrightness.GetPos(), 10);
    EXPECT_EQ(page.m_staticBrightnessValue.GetWindowText(), "15");
    // The user re-chooses what the lists show: the entries' values now count.
    page.m_comboDriving.SetFocus();
    // Down then Up lands back on the first entry, which was already showing; the keys still count
    // as the user's choice, so that entry's 0 and 0 replace the kept mode 2.
    QTest::keyClick(page.m_comboDriving.Widget(), Qt::Key_Down);
    QTest::keyClick(page.m_comboDriving.Widget(), Qt::Key_Up);
    page.m_comboOutput.SetFocus();
    // The output list showed its first entry for the unmatched 0; one Down selects PAL, collected
    // as 2.
    QTest::keyClick(page.m_comboOutput.Widget(), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(Shown(page.m_comboDriving), "Full HD (1920x1080, HQ)");
    const CSettingsRecord r = Collected(*dlg);
    EXPECT_EQ(r.cw_display_mode, 0);
    EXPECT_EQ(r.cw_display_quality, 0);
    EXPECT_EQ(r.cw_local_display, 2);
    // The slider was never moved, so the kept 15 is collected.
    EXPECT_EQ(r.cw_display_brightness, 15);
}

TEST(VideoPage, GpsSpeedOffDisablesTheUnitListWhoseIndexIsStillCollected)
{
    Ui ui;
    Card card;
    CSettingsRecord file = CameraRecord(DeviceUnit::KX2_F);
    file.cw_osd_gps_speed_display = 1;
    // Type 1 selects mph in the unit list.
    file.cw_osd_speed_display_type = 1;
    auto dlg = OpenOn(card, ui, DeviceUnit::KX2_F, file);
    CSettingsZR3PlayDlg& page = VideoPage(*dlg);
    EXPECT_EQ(Shown(page.m_comboSpeedUnit), "mph");
    EXPECT_TRUE(page.m_comboSpeedUnit.IsWindowEnabled());
    Press(page.m_gpsSpeed.m_off);
    // Turning the speed display off only disables the list: its selection stays and is collected
    // as 1 below, while the display key collects 0.
    EXPECT_FALSE(page.m_comboSpeedUnit.IsWindowEnabled());
    CSettingsRecord r = Collected(*dlg);
    EXPECT_EQ(r.cw_osd_gps_speed_display, 0);
    EXPECT_EQ(r.cw_osd_speed_display_type, 1);
    Press(page.m_gpsSpeed.m_on);
    EXPECT_TRUE(page.m_comboSpeedUnit.IsWindowEnabled());
}

TEST(VideoPage, DraggingTheBrightnessThumbUpdatesItsNumberAtEveryMove)
{
    Ui ui;
    Card card;
    auto dlg = OpenOn(card, ui, DeviceUnit::KX2_F, CameraRecord(DeviceUnit::KX2_F));
    CSettingsZR3PlayDlg& page = VideoPage(*dlg);
    // CameraRecord sets brightness 8, where the drag starts from.
    ASSERT_EQ(page.m_staticBrightnessValue.GetWindowText(), "8");
    QWidget* slider = page.m_sliderBrightness.Widget();
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(8, 7));
    QApplication::processEvents();
    std::set<int> seen;
    // Twenty-nine moves of 6 pixels, from 8 up to 176, with the release at 178 ending on 10; the
    // number must match the slider after every move.
    for (int x = 8; x <= 178; x += 6) {
        QTest::mouseMove(slider, QPoint(x, 7));
        QApplication::processEvents();
        const int position = page.m_sliderBrightness.GetPos();
        seen.insert(position);
        ASSERT_EQ(page.m_staticBrightnessValue.GetWindowText(), QString::number(position)) << "at x " << x;
    }
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(178, 7));
    QApplication::processEvents();
    EXPECT_EQ(seen.size(), 11u) << "every position from 0 to 10 passed";
    EXPECT_EQ(page.m_staticBrightnessValue.GetWindowText(), "10");
    // The end position is what the page collects.
    EXPECT_EQ(Collected(*dlg).cw_display_brightness, 10);
}

// The video output section is the KX1's only; without it the brightness controls move up. The
// labels fit in every language, and the window is kept as a picture.
TEST(VideoPage, LayoutsByUnitAndLanguage)
{
    struct Case {
        LANGID language;
        DeviceUnit unit;
        bool output;
        int brightnessTitleY, sliderY, valueY;
    };
    // Without the output section the brightness title moves up 75 pixels (199 to 124), the slider
    // and its number 74 (224 to 150, 226 to 152). Under 1049 all three sit 20 pixels lower for
    // either kind of unit.
    const Case cases[] = {
        {1033, DeviceUnit::KX1, true, 199, 224, 226},    {1033, DeviceUnit::KX2_F, false, 124, 150, 152},
        {1033, DeviceUnit::KX2_R, false, 124, 150, 152}, {1041, DeviceUnit::KX1, true, 199, 224, 226},
        {1041, DeviceUnit::KX2_F, false, 124, 150, 152}, {1042, DeviceUnit::KX1, true, 199, 224, 226},
        {1042, DeviceUnit::KX2_R, false, 124, 150, 152}, {1049, DeviceUnit::KX1, true, 219, 244, 246},
        {1049, DeviceUnit::KX2_F, false, 144, 170, 172},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << korvi::settings::DeviceUnitName(c.unit));
        Ui ui;
        ui.language.Set(c.language);
        Card card;
        auto dlg = OpenOn(card, ui, c.unit, CameraRecord(c.unit));
        CSettingsZR3PlayDlg& page = VideoPage(*dlg);
        EXPECT_EQ(page.m_comboOutput.IsWindowVisible(), c.output);
        EXPECT_EQ(page.m_staticOutput.IsWindowVisible(), c.output);
        EXPECT_EQ(page.m_staticMode.IsWindowVisible(), c.output);
        EXPECT_EQ(Place(page.m_staticBrightness).top, c.brightnessTitleY);
        EXPECT_EQ(Place(page.m_sliderBrightness).top, c.sliderY);
        EXPECT_EQ(Place(page.m_staticBrightnessValue).top, c.valueY);
        EXPECT_EQ(ClippedLabels(page).join("\n").toStdString(), "");
        // Pictures are kept only for KX1, where the output section shows, one per language.
        if (c.unit == DeviceUnit::KX1) {
            EXPECT_TRUE(KeepScreenshot(*dlg, "video", c.language));
        }
    }
}

TEST(VideoPage, ASwitchToTheRearUnitMovesTheBrightnessAndInitialisesIt)
{
    Ui ui;
    Card card;
    auto dlg = OpenOn(card, ui, DeviceUnit::KX2_F, CameraRecord(DeviceUnit::KX2_F));
    CSettingsZR3PlayDlg& page = VideoPage(*dlg);
    // The rear unit has no output section, so the slider moves to the 150 the other KX2 layouts
    // use, while the page stays the one shown.
    Press(dlg->m_radioRear);
    EXPECT_FALSE(page.m_comboOutput.IsWindowVisible());
    EXPECT_EQ(Place(page.m_sliderBrightness).top, 150);
    // The rear unit's initial brightness is 6, unlike CameraRecord's 8, so the number shows the
    // page was reinitialised and not kept.
    EXPECT_EQ(page.m_staticBrightnessValue.GetWindowText(), "6");
    const CSettingsRecord r = Collected(*dlg);
    const CSettingsRecord initial = korvi::settings_ui::InitialSettings(DeviceUnit::KX2_R, 1033);
    for (const char* name : kVideoKeys)
        EXPECT_EQ(FieldText(*FindSettingsKey(name), r), FieldText(*FindSettingsKey(name), initial)) << name;
}

TEST(VideoPage, EachUnitsFileCollectsBackUnchanged)
{
    for (DeviceUnit unit : {DeviceUnit::KX1, DeviceUnit::KX2_F, DeviceUnit::KX2_R}) {
        SCOPED_TRACE(korvi::settings::DeviceUnitName(unit));
        Ui ui;
        Card card;
        CSettingsRecord file = CameraRecord(unit);
        // Values set off the initial ones; output 2 (PAL) only for the KX1, whose page has the
        // output list.
        file.cw_display_mode = 1;
        file.cw_display_quality = 1;
        file.cw_display_quality_park = 1;
        file.cw_osd_datetime = 0;
        file.cw_osd_speed_display_type = 1;
        file.cw_local_display = unit == DeviceUnit::KX1 ? 2 : 0;
        auto dlg = OpenOn(card, ui, unit, file);
        // What the window read back from the card: keys not written for the unit read as 0.
        const CSettingsRecord& read = card.settings.m_pcmRecord;
        const CSettingsRecord r = Collected(*dlg);
        for (const char* name : kVideoKeys)
            EXPECT_EQ(FieldText(*FindSettingsKey(name), r), FieldText(*FindSettingsKey(name), read)) << name;
    }
}

TEST(VideoPage, ADateTimeClickChangesOnlyItsLineInTheSavedFile)
{
    Ui ui;
    Card card;
    auto dlg = OpenOn(card, ui, DeviceUnit::KX1, CameraRecord(DeviceUnit::KX1));
    const auto before = KeyLines(card.Pcm());
    CSettingsZR3PlayDlg& page = VideoPage(*dlg);
    Press(page.m_dateTime.m_off);
    Press(dlg->m_btnSave);
    EXPECT_EQ(ui.BoxTexts(), std::vector<QString>{"Saved"});
    const auto after = KeyLines(card.Pcm());
    // The record's version already equals the program's 1.3.3, so after the save only
    // cw_osd_datetime differs.
    EXPECT_EQ(ChangedKeys(before, after), std::vector<std::string>{"cw_osd_datetime"});
    EXPECT_EQ(after.at("cw_osd_datetime"), "0");
}

}  // namespace

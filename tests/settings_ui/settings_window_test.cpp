// The settings window on cards in temporary folders: which unit it edits, where its page buttons
// go, what Save and Close write, and what they ask.
#include "settings_window_fixture.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>

#include <filesystem>
#include <set>

using korvi::settings::CSettingsInfo;
using korvi::settings::CSettingsRecord;
using korvi::settings::DeviceUnit;
using korvi::settings_ui::SettingsWindowOwner;
using korvi::test::ReadFile;
using korvi::test::TempDir;

using korvi::test::CameraRecord;
using korvi::test::Card;
using korvi::test::Collected;
using korvi::test::Open;
using korvi::test::Press;
using korvi::test::Ui;

namespace {

// The left edge of each of the six page buttons in row order, with a check along the way that all
// of them sit at top 48.
std::vector<int> ButtonXs(CSettingsDlg& dlg)
{
    std::vector<int> xs;
    for (CWnd* b : std::initializer_list<CWnd*>{&dlg.m_btnTabTime, &dlg.m_btnTabVideo, &dlg.m_btnTabAudio,
                                                &dlg.m_btnTabRecord, &dlg.m_btnTabDevice, &dlg.m_btnTabInfo}) {
        CRect r;
        b->GetRectInParent(&r);
        EXPECT_EQ(r.top, 48);
        xs.push_back(r.left);
    }
    return xs;
}

TEST(SettingsWindow, OpensRoundedAndCentredOnItsOwnerWithEveryPage)
{
    Ui ui;
    Card card;
    card.Write(card.Pcm(), CameraRecord(DeviceUnit::KX2_F), DeviceUnit::KX2_F);
    auto dlg = Open(card, ui);
    CRect window, owner;
    dlg->GetWindowRect(&window);
    ui.main.GetWindowRect(&owner);
    EXPECT_EQ(window.Width(), 615);
    EXPECT_EQ(window.Height(), 667);
    // Middles a pixel apart at most: an odd width has no middle pixel.
    EXPECT_NEAR(window.left + window.right, owner.left + owner.right, 2);
    EXPECT_NEAR(window.top + window.bottom, owner.top + owner.bottom, 2);
    const QRegion& region = dlg->WindowRegion();
    // 614 and 666 are the last column and row of a 615 by 667 window; the rounded outline leaves
    // all four corner pixels out and keeps the middle (307, 333) in.
    for (QPoint corner : {QPoint(0, 0), QPoint(614, 0), QPoint(0, 666), QPoint(614, 666)})
        EXPECT_FALSE(region.contains(corner)) << corner.x() << "," << corner.y();
    EXPECT_TRUE(region.contains(QPoint(307, 333)));

    // Six pages, the first shown.
    const auto pages = dlg->Pages();
    for (CSettingsPage* page : pages) {
        ASSERT_NE(page, nullptr);
        // Exactly the first page, the date/time one, is visible.
        EXPECT_EQ(page->IsWindowVisible(), page == pages[0]);
    }
    EXPECT_EQ(dlg->m_btnTabTime.GetCheck(), 1);
    EXPECT_EQ(dlg->m_staticTitle.GetWindowText(), "Date/Time Settings");
    // The card has a file, so no initialisation message appears.
    EXPECT_TRUE(ui.modal.Boxes().empty());
}

TEST(SettingsWindow, TheModelAndTheFileDecideTheUnitAndTheButtonRow)
{
    // The KX1 row is the KX2 row moved 211 pixels left at every button, with the same spacing.
    const std::vector<int> kx2Row = {213, 280, 346, 412, 478, 544};
    const std::vector<int> kx1Row = {2, 69, 135, 201, 267, 333};
    // A file of the other model's unit is not loaded: the window takes the model's unit,
    // initialises it and says so in a message.
    const struct {
        const char* name;
        int model;
        DeviceUnit fileUnit;
        bool pcmFile;  // else only setting.ini
        DeviceUnit unit;
        bool initialised;
    } cases[] = {
        {"KX2 card, rear file", SettingsWindowOwner::kModelKX2, DeviceUnit::KX2_R, true, DeviceUnit::KX2_R, false},
        {"KX2 card, front camera file", SettingsWindowOwner::kModelKX2, DeviceUnit::KX2_F, false, DeviceUnit::KX2_F,
         false},
        {"KX1 card", SettingsWindowOwner::kModelKX1, DeviceUnit::KX1, true, DeviceUnit::KX1, false},
        {"KX1 model, KX2-F file", SettingsWindowOwner::kModelKX1, DeviceUnit::KX2_F, true, DeviceUnit::KX1, true},
        {"KX2 model, KX1 file", SettingsWindowOwner::kModelKX2, DeviceUnit::KX1, true, DeviceUnit::KX2_F, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ui ui;
        Card card;
        card.model = c.model;
        const CSettingsRecord file = CameraRecord(c.fileUnit);
        card.Write(c.pcmFile ? card.Pcm() : card.Device(), file, c.fileUnit);
        auto dlg = Open(card, ui);
        // One file read when setting_pcm.ini exists, two when only setting.ini is on the card.
        EXPECT_EQ(dlg->m_nFilesRead, c.pcmFile ? 1 : 2);
        EXPECT_EQ(dlg->m_nUnit, c.unit);
        const bool kx2 = c.model == SettingsWindowOwner::kModelKX2;
        EXPECT_EQ(dlg->m_radioFront.IsWindowVisible(), kx2);
        EXPECT_EQ(dlg->m_radioRear.IsWindowVisible(), kx2);
        if (kx2) {
            // Exactly the radio of the chosen unit is checked.
            EXPECT_EQ(dlg->m_radioRear.GetCheck(), c.unit == DeviceUnit::KX2_R);
            EXPECT_EQ(dlg->m_radioFront.GetCheck(), c.unit == DeviceUnit::KX2_F);
        }
        EXPECT_EQ(ButtonXs(*dlg), kx2 ? kx2Row : kx1Row);

        // Loaded: what the file holds as read, so keys the unit's file leaves out count as absent.
        CSettingsRecord expected = c.initialised ? korvi::settings_ui::InitialSettings(c.unit, 1033)
                                   : c.pcmFile   ? card.settings.m_pcmRecord
                                                 : card.settings.m_deviceRecord;
        // CameraRecord's volume 2, against an initial 10, shows that a loaded record really came
        // from the file.
        if (!c.initialised) {
            EXPECT_EQ(expected.cw_audio_volume, file.cw_audio_volume);
        }
        // The collected version is the program's 1.3.3 whether the values were loaded or
        // initialised.
        expected.pcm_version = "1.3.3";
        EXPECT_FALSE(CSettingsInfo::RecordsDiffer(Collected(*dlg), expected, c.unit))
            << CSettingsInfo::FirstDifferingKey(Collected(*dlg), expected, c.unit);
        // Only the initialised cases show a message, and just the one.
        EXPECT_EQ(ui.BoxTexts(),
                  c.initialised ? std::vector<QString>{"Initialize all settings."} : std::vector<QString>{});
    }
}

TEST(SettingsWindow, KX1InitialValuesAreTheKX1Ones)
{
    Ui ui;
    Card card;
    card.model = SettingsWindowOwner::kModelKX1;
    card.Write(card.Pcm(), CameraRecord(DeviceUnit::KX2_F), DeviceUnit::KX2_F);
    auto dlg = Open(card, ui);
    const CSettingsRecord r = Collected(*dlg);
    // The KX2_F file is ignored for a KX1 model; these are the KX1 initial values, device name and
    // access point name included.
    EXPECT_EQ(r.cw_device, "KX1");
    EXPECT_EQ(r.cw_park_voltage, 12.7);
    EXPECT_EQ(r.cw_park_shutdown_voltage, 11.9);
    EXPECT_EQ(r.cw_button_control, 0);
    EXPECT_EQ(r.cw_wifi_ap_ssid, "KORVI-KX1");
    EXPECT_EQ(r.cw_display_brightness, 5);
    EXPECT_EQ(r.cw_local_display, 1);
    // KX1 keeps what the recording page showed for the synchronisation: it never showed the file.
    EXPECT_EQ(r.cw_file_name_sync_type, 0);
}

TEST(SettingsWindow, SaveWithoutChangeWritesNothingAndStays)
{
    Ui ui;
    Card card;
    card.Write(card.Pcm(), CameraRecord(DeviceUnit::KX2_F), DeviceUnit::KX2_F);
    const std::string before = ReadFile(card.Pcm());
    const auto stamp = std::filesystem::last_write_time(card.Pcm());
    auto dlg = Open(card, ui);
    // Called directly, the save reports kNotWritten; the button press that follows must then
    // neither close, ask nor write.
    EXPECT_EQ(dlg->SaveSettings(), CSettingsDlg::kNotWritten);
    Press(dlg->m_btnSave);
    EXPECT_TRUE(dlg->IsWindowVisible());
    EXPECT_TRUE(ui.modal.Boxes().empty());
    EXPECT_EQ(ReadFile(card.Pcm()), before);
    // The unchanged modification time shows the file was not even rewritten with the same bytes.
    EXPECT_EQ(std::filesystem::last_write_time(card.Pcm()), stamp);
}

TEST(SettingsWindow, SaveWithOnlyTheCamerasFileWritesTheProgramsFileAndCloses)
{
    Ui ui;
    Card card;
    card.Write(card.Device(), CameraRecord(DeviceUnit::KX2_F), DeviceUnit::KX2_F);
    auto dlg = Open(card, ui);
    // Opening read setting.ini and did not create setting_pcm.ini.
    ASSERT_FALSE(std::filesystem::exists(card.Pcm()));
    Press(dlg->m_btnSave);
    EXPECT_EQ(ui.BoxTexts(), std::vector<QString>{"Saved"});
    EXPECT_FALSE(dlg->IsWindowVisible());
    ASSERT_TRUE(std::filesystem::exists(card.Pcm()));
    // Slot 1 is what is on the card now, and it carries the camera's values.
    CSettingsInfo reread;
    // A fresh CSettingsInfo rereads the written file itself, not the window's memory of it.
    ASSERT_EQ(reread.Read(card.Pcm(), CSettingsInfo::kPcmSlot), CSettingsInfo::kReadOk);
    EXPECT_EQ(reread.m_pcmRecord, card.settings.m_pcmRecord);
    EXPECT_EQ(reread.m_pcmRecord.cw_audio_volume, 2);
    EXPECT_EQ(reread.m_pcmRecord.pcm_version, "1.3.3");
}

TEST(SettingsWindow, UnitSwitchInitialisesWithoutAMessageAndSwitchingBackReloads)
{
    Ui ui;
    Card card;
    const CSettingsRecord file = CameraRecord(DeviceUnit::KX2_F);
    card.Write(card.Pcm(), file, DeviceUnit::KX2_F);
    auto dlg = Open(card, ui);
    // A page other than the first, so the switch can be seen to leave the shown page alone.
    Press(dlg->m_btnTabVideo);

    Press(dlg->m_radioRear);
    EXPECT_EQ(dlg->m_nUnit, DeviceUnit::KX2_R);
    EXPECT_EQ(dlg->m_radioRear.GetCheck(), 1);
    EXPECT_EQ(dlg->m_radioFront.GetCheck(), 0);
    CSettingsRecord rear = korvi::settings_ui::InitialSettings(DeviceUnit::KX2_R, 1033);
    rear.pcm_version = "1.3.3";
    // The rear unit's initial values, compared by the rear unit's keys, with no message shown.
    EXPECT_FALSE(CSettingsInfo::RecordsDiffer(Collected(*dlg), rear, DeviceUnit::KX2_R));
    EXPECT_TRUE(ui.modal.Boxes().empty());
    // The page shown and its title stay.
    EXPECT_EQ(dlg->m_staticTitle.GetWindowText(), "Video Settings");
    EXPECT_TRUE(dlg->Pages()[1]->IsWindowVisible());

    Press(dlg->m_radioRear);  // already the unit: stays checked, nothing reloads
    EXPECT_EQ(dlg->m_radioRear.GetCheck(), 1);
    EXPECT_EQ(dlg->m_nUnit, DeviceUnit::KX2_R);

    // Back on the front unit the card's file is read again, so the collected record equals what
    // was written, still without a message.
    Press(dlg->m_radioFront);
    EXPECT_EQ(dlg->m_nUnit, DeviceUnit::KX2_F);
    EXPECT_EQ(dlg->m_radioRear.GetCheck(), 0);
    EXPECT_FALSE(CSettingsInfo::RecordsDiffer(Collected(*dlg), file, DeviceUnit::KX2_F));
    EXPECT_TRUE(ui.modal.Boxes().empty());
}

TEST(SettingsWindow, PageButtonsSwitchPagesAndTheShownOnesButtonChangesNothing)
{
    Ui ui;
    Card card;
    card.Write(card.Pcm(), CameraRecord(DeviceUnit::KX2_F), DeviceUnit::KX2_F);
    auto dlg = Open(card, ui);
    const auto pages = dlg->Pages();  // time, video, audio, recording, device, information
    // Video comes twice in a row: pressing the button of the page already shown must leave page,
    // title and checks as they are.
    const struct {
        CRyxSkinButton* button;
        size_t page;
        const char* title;
    } steps[] = {
        {&dlg->m_btnTabVideo, 1, "Video Settings"},      {&dlg->m_btnTabVideo, 1, "Video Settings"},
        {&dlg->m_btnTabRecord, 3, "Recording Settings"}, {&dlg->m_btnTabAudio, 2, "Audio Settings"},
        {&dlg->m_btnTabDevice, 4, "Device Settings"},    {&dlg->m_btnTabInfo, 5, "Information"},
        {&dlg->m_btnTabTime, 0, "Date/Time Settings"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.title);
        Press(*step.button);
        EXPECT_EQ(dlg->m_staticTitle.GetWindowText(), step.title);
        for (size_t i = 0; i < pages.size(); ++i)
            EXPECT_EQ(pages[i]->IsWindowVisible(), i == step.page) << i;
        // After each step only the pressed page's button is checked.
        for (CRyxSkinButton* b : {&dlg->m_btnTabTime, &dlg->m_btnTabVideo, &dlg->m_btnTabAudio, &dlg->m_btnTabRecord,
                                  &dlg->m_btnTabDevice, &dlg->m_btnTabInfo})
            EXPECT_EQ(b->GetCheck(), b == step.button);
    }
}

TEST(SettingsWindow, CloseAsksOnlyWhenChangedAndCancelWritesNothing)
{
    Ui ui;
    Card card;
    card.Write(card.Pcm(), CameraRecord(DeviceUnit::KX2_F), DeviceUnit::KX2_F);
    const std::string before = ReadFile(card.Pcm());
    {
        // Unchanged, Close just closes, without a box.
        auto dlg = Open(card, ui);
        Press(dlg->m_btnClose);
        EXPECT_TRUE(ui.modal.Boxes().empty());
        EXPECT_FALSE(dlg->IsWindowVisible());
    }
    auto dlg = Open(card, ui);
    // The rear switch counts as an edit since it replaces the values with the rear unit's initial
    // ones.
    Press(dlg->m_radioRear);  // an edit: the rear unit's values
    // The scripted host answers the next box with Cancel; the answer has to be queued before the
    // press that opens the box.
    ui.modal.QueueAnswer(IDCANCEL);
    Press(dlg->m_btnClose);
    EXPECT_EQ(ui.BoxTexts(), std::vector<QString>{"Save settings?"});
    EXPECT_EQ(ui.modal.Boxes()[0].type, static_cast<UINT>(MB_OKCANCEL));
    // Cancel still closes the window; it only skips the write.
    EXPECT_FALSE(dlg->IsWindowVisible());
    EXPECT_EQ(ReadFile(card.Pcm()), before);
}

TEST(SettingsWindow, CloseAfterAnEditAndOkSavesForTheNewUnit)
{
    Ui ui;
    Card card;
    card.Write(card.Pcm(), CameraRecord(DeviceUnit::KX2_F), DeviceUnit::KX2_F);
    auto dlg = Open(card, ui);
    Press(dlg->m_radioRear);
    ui.modal.QueueAnswer(IDOK);
    Press(dlg->m_btnClose);
    EXPECT_FALSE(dlg->IsWindowVisible());
    // The saved record names the new unit, and its line in the file ends in CR LF.
    EXPECT_EQ(card.settings.m_pcmRecord.cw_device, "KX2-R");
    EXPECT_NE(ReadFile(card.Pcm()).find("cw_device=KX2-R\r\n"), std::string::npos);
}

TEST(SettingsWindow, TheKeyboardMovesFocusClosesWithEscapeAndNeverWithEnter)
{
    Ui ui;
    Card card;
    card.Write(card.Pcm(), CameraRecord(DeviceUnit::KX2_F), DeviceUnit::KX2_F);
    const std::string before = ReadFile(card.Pcm());
    auto dlg = Open(card, ui);
    dlg->Widget()->activateWindow();
    QApplication::processEvents();

    // Round the unit radios, the page buttons in the row's order, Save and Close.
    dlg->m_radioFront.SetFocus();
    std::vector<UINT> order;
    // Nine Tab presses starting from the front radio; a focus that is no control records 0.
    for (int i = 0; i < 9; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        CWnd* focus = CWnd::FromWidget(QApplication::focusWidget());
        order.push_back(focus ? focus->GetDlgCtrlID() : 0);
    }
    EXPECT_EQ(order, (std::vector<UINT>{1103, 1030, 1031, 1033, 1032, 1034, 1036, 1038, 1037}));

    // Return and Enter on a page button, on Save and on the first page itself must keep the window
    // open and show no box.
    for (CWnd* focus : std::initializer_list<CWnd*>{&dlg->m_btnTabVideo, &dlg->m_btnSave, dlg->Pages()[0]}) {
        focus->SetFocus();
        QTest::keyClick(focus->Widget(), Qt::Key_Return);
        QTest::keyClick(focus->Widget(), Qt::Key_Enter);
        QApplication::processEvents();
        EXPECT_TRUE(dlg->IsWindowVisible());
    }
    EXPECT_TRUE(ui.modal.Boxes().empty());

    // Escape is Close: unchanged, it just closes.
    dlg->m_btnTabVideo.SetFocus();
    QTest::keyClick(dlg->m_btnTabVideo.Widget(), Qt::Key_Escape);
    EXPECT_FALSE(dlg->IsWindowVisible());
    EXPECT_TRUE(ui.modal.Boxes().empty());

    // Changed, it asks first.
    dlg = Open(card, ui);
    Press(dlg->m_radioRear);
    ui.modal.QueueAnswer(IDCANCEL);
    // Escape after an edit asks the same question as Close; with Cancel it closes without writing.
    QTest::keyClick(dlg->m_radioRear.Widget(), Qt::Key_Escape);
    EXPECT_EQ(ui.BoxTexts(), std::vector<QString>{"Save settings?"});
    EXPECT_FALSE(dlg->IsWindowVisible());
    EXPECT_EQ(ReadFile(card.Pcm()), before);
}

TEST(SettingsWindow, ALanguageOutsideTheFourGivesEmptyTexts)
{
    Ui ui;
    // 1036 is not one of the four languages with texts, 1033, 1041, 1042 and 1049.
    ui.language.Set(1036);
    Card card;  // no settings files: the initialisation message appears, empty
    auto dlg = Open(card, ui);
    EXPECT_EQ(dlg->m_staticTitle.GetWindowText(), QString());
    EXPECT_EQ(dlg->m_radioFront.GetWindowText(), QString());
    // With no file on the card the initialisation box still appears, its text empty.
    EXPECT_EQ(ui.BoxTexts(), std::vector<QString>{QString()});
    // The version collects empty too, matching "version" being one of the looked-up texts, 1.3.3
    // in each of the four languages.
    EXPECT_EQ(Collected(*dlg).pcm_version, "");
}

TEST(SettingsWindow, TextsExistInEveryLanguage)
{
    // Twelve keys: in each language every text must be non-empty and all twelve distinct, which
    // the set's size checks.
    const char* keys[] = {"timeTitle", "playTitle", "soundTitle",   "recordTitle",  "deviceTitle", "infoTitle",
                          "initText",  "saveText",  "saveComplete", "channelFront", "channelRear", "version"};
    for (LANGID language : {1033, 1041, 1042, 1049}) {
        std::set<QString> seen;
        for (const char* key : keys) {
            const QString text = korvi::settings_ui::LookupText(key, language);
            EXPECT_FALSE(text.isEmpty()) << key << " " << language;
            seen.insert(text);
        }
        EXPECT_EQ(seen.size(), std::size(keys)) << language;
        EXPECT_EQ(korvi::settings_ui::LookupText("version", language), "1.3.3");
        EXPECT_TRUE(korvi::settings_ui::LookupText("channelRear", language).startsWith("  "));
        // An unknown key gives an empty text, not a failure.
        EXPECT_EQ(korvi::settings_ui::LookupText("noSuchKey", language), QString());
    }
    // The table's first and last codes and two inside it are fixed: index 16 holds 0 and index 26
    // holds 545.
    EXPECT_EQ(korvi::settings_ui::TimeZoneCodes.front(), -1200);
    EXPECT_EQ(korvi::settings_ui::TimeZoneCodes[16], 0);
    EXPECT_EQ(korvi::settings_ui::TimeZoneCodes[26], 545);
    EXPECT_EQ(korvi::settings_ui::TimeZoneCodes.back(), 1300);
}

// --- the card under the window

TEST(SettingsWindow, WithItsCardGoneSaveWritesNothingAndSaysSo)
{
    // The empty replacement leaves no root at all; "OTHER" gives a root naming a folder that is
    // never created.
    for (const char* replacement : {"", "OTHER"}) {
        SCOPED_TRACE(replacement);
        Ui ui;
        Card card;
        card.Write(card.Device(), CameraRecord(DeviceUnit::KX2_F), DeviceUnit::KX2_F);
        auto dlg = Open(card, ui);
        // As the main window does when the card goes: no root, both records reset. Another card may
        // then be chosen in its place.
        const std::string old = card.root;
        card.root = *replacement ? (card.dir / replacement).string() + "/" : std::string();
        CSettingsInfo::Reset(card.settings.m_pcmRecord);
        CSettingsInfo::Reset(card.settings.m_deviceRecord);
        // The old folder is removed as well, so nothing is left on the old path to write to.
        std::filesystem::remove_all(old);

        EXPECT_EQ(dlg->SaveSettings(), CSettingsDlg::kNoCard);
        Press(dlg->m_btnSave);
        EXPECT_EQ(ui.BoxTexts(), std::vector<QString>{"Detected no drive with a memory card."});
        EXPECT_TRUE(dlg->IsWindowVisible());
        EXPECT_FALSE(std::filesystem::exists(old));
        if (*replacement) {
            // The save did not create a file under the replacement root either.
            EXPECT_FALSE(std::filesystem::exists(card.Pcm()));
        }

        // Close asks nothing it could not do.
        Press(dlg->m_btnClose);
        // Close adds no box: it does not offer a save there is no card to write to.
        EXPECT_EQ(ui.modal.Boxes().size(), 1u);
        EXPECT_FALSE(dlg->IsWindowVisible());
    }
}

// Creates the new file, then cannot put it in place: the card keeps its old file.
class RenameFails : public korvi::settings::PosixSettingsFileSystem {
public:
    // Every rename fails, so the new file can never replace the old one.
    bool Rename(const std::filesystem::path&, const std::filesystem::path&) override { return false; }
};

TEST(SettingsWindow, ASaveThatFailsKeepsTheOldFileAndTheWindow)
{
    Ui ui;
    Card card;
    // Version 1.0.0 differs from the program's 1.3.3, so the save has something to write and gets
    // as far as the rename.
    card.Write(card.Pcm(), CameraRecord(DeviceUnit::KX2_F, "1.0.0"), DeviceUnit::KX2_F);  // an older program's
    const std::string before = ReadFile(card.Pcm());
    auto dlg = Open(card, ui);
    RenameFails failing;
    // From here the window's saves go through the failing file system.
    dlg->SetFileSystem(failing);
    Press(dlg->m_btnSave);
    EXPECT_TRUE(dlg->IsWindowVisible());
    // No box at all, neither "Saved" nor a failure message.
    EXPECT_TRUE(ui.modal.Boxes().empty());
    EXPECT_EQ(ReadFile(card.Pcm()), before);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(card.Pcm().parent_path()))
        left.push_back(entry.path().filename().string());
    // Only the original file remains: the new file made before the rename is not left in the
    // folder.
    EXPECT_EQ(left, std::vector<std::string>{"setting_pcm.ini"});
}

TEST(SettingsWindow, SavingTheDemoCardChangesNoKeyButTheProgramVersion)
{
    Ui ui;
    Card card;
    const auto made = korvi::test::RunTool({"demo-card", card.root, "--seconds", "2"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const std::string before = ReadFile(card.Pcm());
    ASSERT_NE(before.find("pcm_version=\r\n"), std::string::npos);  // written by the demo, no version
    auto dlg = Open(card, ui);
    EXPECT_TRUE(ui.modal.Boxes().empty());
    Press(dlg->m_btnSave);
    EXPECT_EQ(ui.BoxTexts(), std::vector<QString>{"Saved"});
    std::string expected = before;
    // 14 is the length of "pcm_version=\r\n", 12 characters for the key and '=' plus CR and LF;
    // every other byte must stay as the demo wrote it.
    expected.replace(expected.find("pcm_version=\r\n"), 14, "pcm_version=1.3.3\r\n");
    EXPECT_EQ(ReadFile(card.Pcm()), expected);
}

TEST(SettingsWindow, TheBackgroundDragsTheWindow)
{
    Ui ui;
    Card card;
    auto dlg = Open(card, ui);
    CRect start;
    dlg->GetWindowRect(&start);
    // The point 300, 20 from the window's top left is background, and the hit test answers
    // HTCAPTION for it, as for a title bar.
    EXPECT_EQ(dlg->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(start.left + 300, start.top + 20)), HTCAPTION);
    QWidget* w = dlg->Widget();
    // A press there and a move by (40, 30) must move the window by exactly that much.
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(300, 20));
    QTest::mouseMove(w, QPoint(340, 50));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(340, 50));
    QApplication::processEvents();
    CRect moved;
    dlg->GetWindowRect(&moved);
    EXPECT_EQ(moved.left - start.left, 40);
    EXPECT_EQ(moved.top - start.top, 30);
    // The drag only moves the window; its width is unchanged.
    EXPECT_EQ(moved.Width(), 615);
}

}  // namespace

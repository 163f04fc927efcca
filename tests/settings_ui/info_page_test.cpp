// The information page: what the card's recordings take, the versions it shows, and the card's
// format with a scripted formatter: what is touched, in which order, and what survives.
#include "page_text_fit.h"
#include "settings_window_fixture.h"
#include "wait_until.h"

#include "platform/shell/card_formatter.h"
#include "platform/shell/volume_monitor.h"
#include "settings_ui/card_format_dlgs.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <fstream>
#include <functional>
#include <optional>

using korvi::settings::CSettingsInfo;
using korvi::settings::CSettingsRecord;
using korvi::settings::DeviceUnit;
using korvi::shell::FormatOutcome;
using korvi::shell::FormatTarget;
using korvi::test::CameraRecord;
using korvi::test::Card;
using korvi::test::Open;
using korvi::test::Press;
using korvi::test::TempDir;
using korvi::test::Ui;
using korvi::test::WaitUntil;

namespace {

// Creates any missing parent folders first, so a name such as "Sub/..." lands in a new sub-folder.
// It then writes exactly size bytes of 'x'.
void WriteBytes(const std::filesystem::path& file, size_t size)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << std::string(size, 'x');
}

// A missing file gives nullopt rather than an empty string, so a comparison can tell an absent
// file from an empty one. Two absent files still compare equal.
std::optional<std::string> Bytes(const std::filesystem::path& file)
{
    if (!std::filesystem::exists(file))
        return std::nullopt;
    return korvi::test::ReadFile(file);
}

// The information page is taken as the sixth entry of the dialog's page list, so the order of the
// pages decides what this returns.
CSettingsZR3InfoDlg& InfoPage(CSettingsDlg& dlg) { return *dynamic_cast<CSettingsZR3InfoDlg*>(dlg.Pages()[5]); }

// A card in a card reader: the scripted formatter knows its device.
struct FormattableCard : Card, korvi::settings_ui::CardFormatOwner {
    // The formatter records each call it receives as a string and keeps a list of devices. Tests
    // edit devices[0] to make the format be refused.
    korvi::shell::ScriptedCardFormatter formatter;
    TempDir data;
    // released counts ReleaseCard calls and emptied counts EmptyRecordingLists calls. A successful
    // format is expected to leave each at 1, and every other path leaves emptied at 0.
    int released = 0;
    int emptied = 0;

    // Registers one device whose first field is the card's root, so the formatter matches this
    // card. It is labelled "CARD", is removable and is not the system disk.
    FormattableCard()
    {
        model = kModelKX1;
        formatter.devices.push_back(FormatTarget{root, "/dev/sdz1", "CARD", true, false});
    }
    // Returning itself lets the dialog reach the release, emptying, formatter and backup overrides
    // through the card.
    CardFormatOwner* CardFormat() override { return this; }
    void ReleaseCard() override { ++released; }
    void EmptyRecordingLists() override { ++emptied; }
    korvi::shell::CardFormatter& Formatter() override { return formatter; }
    // Below folders that do not exist yet, as a fresh data folder is.
    std::filesystem::path FormatBackupFolder() const override { return data / "share" / "korvi" / "backup"; }
    // Gives a file inside the backup folder, used while the format runs to check that the settings
    // were copied out first.
    std::filesystem::path Backup(const char* name) const { return FormatBackupFolder() / name; }
    // One recording on the card; whether it still exists after the run shows whether the card was
    // erased.
    std::filesystem::path Recording() const
    {
        return std::filesystem::path(root) / "Recordings" / "20130502_102000_NOR_F.MP4";
    }
};

// The two confirmations, answered as a test says; records what each showed.
struct Confirmations {
    // acceptAlert picks OK or Cancel on the warning. startFormat picks Start or Cancel on the
    // format step.
    bool acceptAlert = true;
    bool startFormat = true;
    // The shown texts are kept so tests can check the root, label and device that each dialog
    // names.
    QString alertText;
    QString stepText;
    bool alertShown = false;
    bool stepShown = false;

    // Each handler is keyed by dialog ID and reads the flags through this when its dialog appears.
    // Flags set after Install still count, and this object must outlive the button press. A
    // handler answers by sending a BN_CLICKED command, which closes the modal dialog with that
    // choice.
    void Install(Ui& ui)
    {
        ui.modal.OnDialog(CAlertFormatDlg::IDD, [this](CDialog& dialog) {
            alertShown = true;
            alertText = dialog.GetDlgItem(CAlertFormatDlg::IDC_MESSAGE)->GetWindowText();
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(acceptAlert ? IDOK : IDCANCEL, BN_CLICKED), 0);
        });
        ui.modal.OnDialog(CFormatCardDlg::IDD, [this](CDialog& dialog) {
            stepShown = true;
            stepText = dialog.GetDlgItem(CFormatCardDlg::IDC_MESSAGE)->GetWindowText();
            dialog.SendMessage(WM_COMMAND,
                               MAKEWPARAM(startFormat ? CFormatCardDlg::IDC_START : UINT(IDCANCEL), BN_CLICKED), 0);
        });
    }
};

// Worked case: for NOR, 2048 and 3072 bytes give 2 + 3 = 5 KB. For EVT, 1023 bytes floor to 0 KB
// and 5000 bytes floor to 4 KB, so the total is 4, not 6023 / 1024 = 5. The .MOV, .gps, short,
// misplaced, sub-folder and directory entries add nothing.
TEST(InfoPage, KindUsageCountsWholeKilobytesOfDirectRecordingsOfTheKind)
{
    TempDir dir;
    const auto recordings = dir / "Recordings";
    const struct {
        const char* name;
        size_t bytes;
    } files[] = {
        {"20130502_102000_NOR_F.MP4", 2048},     {"20130502_102001_nor_R.mp4", 3072},  // kind and extension in any case
        {"20130502_102002_EVT_F.AVI", 1023},                                           // 0 KB: whole kilobytes per file
        {"20130502_102003_evt_F.avi", 5000},                                // 4 KB, so 1023 + 5000 bytes never make 5
        {"20130502_102004_MOT_F.MOV", 4096},                                // no recording
        {"20130502_102005_MOT_F.MP4.gps", 4096}, {"2013_NOR_F.MP4", 4096},  // shorter than 19 characters: no kind
        {"20130502_10200_NOR_F.MP4", 4096},                                 // the kind one character early
        {"Sub/20130502_102006_NOR_F.MP4", 8192},                            // the catalogue does not list sub-folders
    };
    for (const auto& file : files)
        WriteBytes(recordings / file.name, file.bytes);
    // A directory whose name looks like a recording must not be counted.
    std::filesystem::create_directories(recordings / "20130502_102007_NOR_F.MP4");

    EXPECT_EQ(CSettingsZR3InfoDlg::ComputeKindUsage(recordings, "NOR"), 5u);
    // The kind matches regardless of case, so "nor" gives the same 5 KB as "NOR".
    EXPECT_EQ(CSettingsZR3InfoDlg::ComputeKindUsage(recordings, "nor"), 5u);
    EXPECT_EQ(CSettingsZR3InfoDlg::ComputeKindUsage(recordings, "EVT"), 4u);
    EXPECT_EQ(CSettingsZR3InfoDlg::ComputeKindUsage(recordings, "MOT"), 0u);
    // A folder that does not exist gives 0 rather than failing.
    EXPECT_EQ(CSettingsZR3InfoDlg::ComputeKindUsage(dir / "Nowhere", "NOR"), 0u);
}

// Both KX2 units share one firmware label, so the label follows the model, not the unit.
TEST(InfoPage, ShowsTheMeasuredSpaceTheCameraVersionsAndTheUnitsName)
{
    const struct {
        int model;
        DeviceUnit unit;
        const char* firmwareLabel;
    } cases[] = {
        {Card::kModelKX1, DeviceUnit::KX1, "KX1 firmware version : "},
        {Card::kModelKX2, DeviceUnit::KX2_F, "KX2 firmware version : "},
        {Card::kModelKX2, DeviceUnit::KX2_R, "KX2 firmware version : "},
    };
    for (const auto& c : cases) {
        // The unit number is appended because two cases share the same label text.
        SCOPED_TRACE(c.firmwareLabel + std::to_string(int(c.unit)));
        Ui ui;
        Card card;
        card.model = c.model;
        CSettingsRecord device = CameraRecord(c.unit);
        device.cw_fw_version = "2.0.1";
        device.cw_build_number = "230101_00042";
        card.Write(card.Device(), device, c.unit);
        // The second settings file gets a plain record, so firmware and build can only come from
        // the device file.
        card.Write(card.Pcm(), CameraRecord(c.unit), c.unit);
        // 100 KB of Normal recordings read 0.0 GB; 1.5 GB of Event ones 1.5 GB (sparse files).
        for (int i = 0; i < 4; ++i)
            WriteBytes(
                std::filesystem::path(card.root) / "Recordings" / ("20130502_10200" + std::to_string(i) + "_NOR_F.MP4"),
                25 * 1024);
        {
            // One byte is written, then the file is extended to 1536 << 20 bytes, which is 1536
            // MiB, or 1.5 × 1024 MiB.
            std::filesystem::path big = std::filesystem::path(card.root) / "Recordings" / "20130502_103000_EVT_F.AVI";
            std::ofstream(big, std::ios::binary).put('x');
            std::filesystem::resize_file(big, 1536ull << 20);
        }
        // The figures are read only after SpaceShown turns true, so the test polls before checking
        // any label.
        auto dlg = Open(card, ui);
        CSettingsZR3InfoDlg& page = InfoPage(*dlg);
        ASSERT_TRUE(WaitUntil([&] { return page.SpaceShown(); }));

        EXPECT_EQ(page.m_staticNormal.GetWindowText(), "0.0 GB");
        EXPECT_EQ(page.m_staticEvent.GetWindowText(), "1.5 GB");
        EXPECT_EQ(page.m_staticMotion.GetWindowText(), "0.0 GB");
        const korvi::shell::DiskSpace space = korvi::shell::ReadDiskSpace(card.root);
        ASSERT_TRUE(space.ok);
        // The expected total is derived in this order: bytes shifted right by 20 to whole MiB,
        // divided by 1024, narrowed to float, printed with one decimal. For example,
        // 32,000,000,000 bytes gives 30517 MiB, then 29.80, then "29.8 GB".
        EXPECT_EQ(page.m_staticTotal.GetWindowText(),
                  QString::asprintf("%.1f GB", double(float(double(space.totalBytes >> 20) / 1024))));
        // Free space can change between two reads, so only the unit is checked.
        EXPECT_TRUE(page.m_staticFree.GetWindowText().endsWith(" GB"));
        EXPECT_EQ(page.m_staticFirmware.GetWindowText(), "2.0.1");
        EXPECT_EQ(page.m_staticBuild.GetWindowText(), "230101_00042");
        EXPECT_EQ(page.m_staticProgram.GetWindowText(), "1.3.3");
        EXPECT_EQ(page.m_staticFirmwareLabel.GetWindowText(), c.firmwareLabel);

        // Initialising asks first; on OK every page takes the unit's initial values, which
        // know no firmware.
        ui.modal.QueueAnswer(IDCANCEL);
        // The information tab is opened before its buttons are pressed.
        Press(dlg->m_btnTabInfo);
        Press(page.m_btnInitialize);
        // Cancel leaves the page unchanged; only the second press, answered OK, clears firmware
        // and build.
        EXPECT_EQ(ui.modal.Boxes().back().text, "Initialize settings?");
        EXPECT_EQ(page.m_staticFirmware.GetWindowText(), "2.0.1");
        ui.modal.QueueAnswer(IDOK);
        Press(page.m_btnInitialize);
        EXPECT_EQ(page.m_staticFirmware.GetWindowText(), QString());
        EXPECT_EQ(page.m_staticBuild.GetWindowText(), QString());
    }
}

TEST(InfoPage, FitsItsTextsInEveryLanguage)
{
    // Each language is opened in a fresh Ui and dialog, so no text from the previous language
    // remains.
    for (LANGID language : {1033, 1041, 1042, 1049}) {
        SCOPED_TRACE(language);
        Ui ui;
        ui.language.Set(language);
        Card card;
        CSettingsRecord device = CameraRecord(DeviceUnit::KX2_F);
        device.cw_fw_version = "2.0.1";
        device.cw_build_number = "230101_00042";
        card.Write(card.Device(), device, DeviceUnit::KX2_F);
        auto dlg = Open(card, ui);
        CSettingsZR3InfoDlg& page = InfoPage(*dlg);
        ASSERT_TRUE(WaitUntil([&] { return page.SpaceShown(); }));
        Press(dlg->m_btnTabInfo);
        EXPECT_TRUE(page.IsWindowVisible());
        // The clipped labels are joined into one string, so a failure prints their names.
        EXPECT_EQ(korvi::test::ClippedLabels(page).join("\n").toStdString(), "");
        CRect support;
        page.m_staticSupport.GetRectInParent(&support);
        // The support text is expected to take one 18-pixel line, or two for Russian.
        EXPECT_EQ(support.Height(), language == 1049 ? 36 : 18);  // two lines for the longer Russian text

        const QString kept = QStringLiteral(KORVI_BINARY_DIR "/screenshots");
        QDir().mkpath(kept);
        const QString shot = kept + QStringLiteral("/settings_information_%1.png").arg(language);
        // Removing the old screenshot first means a failed save cannot leave an image from an
        // earlier run in its place.
        QFile::remove(shot);
        EXPECT_TRUE(dlg->Widget()->grab().save(shot));
    }
}

// --- formatting

TEST(InfoPage, FormatPutsBackBothSettingsFilesByteForByteAndEmptiesTheLists)
{
    // Without setting_pcm.ini, the format must still leave one on the card afterwards.
    for (bool withPcm : {true, false}) {
        SCOPED_TRACE(withPcm ? "both files" : "no setting_pcm.ini");
        Ui ui;
        FormattableCard card;
        CSettingsRecord device = CameraRecord(DeviceUnit::KX1);
        device.cw_fw_version = "2.0.1";
        card.Write(card.Device(), device, DeviceUnit::KX1);
        if (withPcm)
            card.Write(card.Pcm(), CameraRecord(DeviceUnit::KX1, "1.3.2"), DeviceUnit::KX1);
        WriteBytes(card.Recording(), 4096);
        const auto deviceBytes = Bytes(card.Device());
        const auto pcmBytes = Bytes(card.Pcm());

        auto dlg = Open(card, ui);
        Confirmations confirm;
        confirm.Install(ui);
        bool backupDuringFormat = false;
        // The hook runs while the scripted format is in progress. It checks that setting.ini was
        // already backed up byte for byte, that a setting_pcm.ini backup exists even when the card
        // had none, and that the card was released exactly once. Release and backup must therefore
        // come before the format.
        card.formatter.duringFormat = [&] {
            backupDuringFormat = Bytes(card.Backup("setting.ini")) == deviceBytes &&
                                 Bytes(card.Backup("setting_pcm.ini")).has_value() && card.released == 1;
        };
        Press(dlg->m_btnTabInfo);
        Press(InfoPage(*dlg).m_btnFormat);

        // The warning names the card's root and its current label.
        EXPECT_TRUE(confirm.alertText.startsWith("Warning: Formatting will erase all data on the disk.(" +
                                                 QString::fromStdString(card.root) + ", CARD)\nSelect [OK]"))
            << confirm.alertText.toStdString();
        EXPECT_TRUE(confirm.stepText.contains("/dev/sdz1")) << confirm.stepText.toStdString();
        // Relabelling comes before formatting, and both use the new label, which the device keeps
        // afterwards.
        EXPECT_EQ(card.formatter.calls,
                  (std::vector<std::string>{"label /dev/sdz1 VIGILARENTO", "format /dev/sdz1 VIGILARENTO"}));
        EXPECT_TRUE(backupDuringFormat);
        // The backup folder did not exist before and is removed once the files are put back.
        EXPECT_FALSE(std::filesystem::exists(card.FormatBackupFolder()));
        EXPECT_FALSE(std::filesystem::exists(card.Recording()));
        EXPECT_EQ(Bytes(card.Device()), deviceBytes);
        if (withPcm) {
            EXPECT_EQ(Bytes(card.Pcm()), pcmBytes);
        } else {
            // Written from an empty record, as the camera reads a file it did not write.
            CSettingsRecord empty;
            // The expected file is written from a reset, empty record through the same writer, so
            // the comparison is byte for byte.
            CSettingsInfo::Reset(empty);
            TempDir expected;
            ASSERT_TRUE(CSettingsInfo::WriteSettingsFile(DeviceUnit::KX1, empty, expected / "setting_pcm.ini"));
            EXPECT_EQ(Bytes(card.Pcm()), Bytes(expected / "setting_pcm.ini"));
        }
        EXPECT_EQ(card.formatter.devices[0].label, "VIGILARENTO");
        EXPECT_EQ(card.released, 1);
        EXPECT_EQ(card.emptied, 1);
        // The in-memory device record keeps its firmware through the format.
        EXPECT_EQ(card.settings.m_deviceRecord.cw_fw_version, "2.0.1");
        // A successful format shows no message box.
        EXPECT_TRUE(ui.modal.Boxes().empty());
    }
}

TEST(InfoPage, AFailedOrDeclinedFormatPutsTheLabelBackAndLeavesTheFiles)
{
    // Cancelled here is the formatter's own outcome after both confirmations, unlike the dialog
    // refusals tested below.
    for (FormatOutcome outcome : {FormatOutcome::Failed, FormatOutcome::Cancelled}) {
        SCOPED_TRACE(int(outcome));
        Ui ui;
        FormattableCard card;
        card.Write(card.Device(), CameraRecord(DeviceUnit::KX1), DeviceUnit::KX1);
        card.Write(card.Pcm(), CameraRecord(DeviceUnit::KX1), DeviceUnit::KX1);
        WriteBytes(card.Recording(), 4096);
        const auto deviceBytes = Bytes(card.Device());
        const auto pcmBytes = Bytes(card.Pcm());
        card.formatter.outcome = outcome;
        auto dlg = Open(card, ui);
        Confirmations confirm;
        confirm.Install(ui);
        Press(dlg->m_btnTabInfo);
        Press(InfoPage(*dlg).m_btnFormat);

        // After a failed or cancelled format, a third call gives the device back its old label
        // "CARD".
        EXPECT_EQ(card.formatter.calls,
                  (std::vector<std::string>{"label /dev/sdz1 VIGILARENTO", "format /dev/sdz1 VIGILARENTO",
                                            "label /dev/sdz1 CARD"}));
        EXPECT_EQ(card.formatter.devices[0].label, "CARD");
        EXPECT_EQ(Bytes(card.Device()), deviceBytes);
        EXPECT_EQ(Bytes(card.Pcm()), pcmBytes);
        EXPECT_TRUE(std::filesystem::exists(card.Recording()));
        // The backup folder is removed here as well, and the recording lists are not emptied.
        EXPECT_FALSE(std::filesystem::exists(card.FormatBackupFolder()));
        EXPECT_EQ(card.emptied, 0);
        // A failure says why; the user's own refusal needs no message.
        EXPECT_EQ(ui.modal.Boxes().size(), outcome == FormatOutcome::Failed ? 1u : 0u);
    }
}

TEST(InfoPage, NothingIsTouchedUntilBothConfirmationsOrWhenTheDeviceIsNoCard)
{
    // Each case changes the card or the answers before Install. The last four are refused before
    // any confirmation appears.
    const struct {
        const char* name;
        std::function<void(FormattableCard&, Confirmations&)> arrange;
        bool alert;           // the first confirmation is shown
        bool step;            // the second is
        const char* message;  // a message says why nothing happens
    } cases[] = {
        {"cancel at the warning", [](FormattableCard&, Confirmations& c) { c.acceptAlert = false; }, true, false, ""},
        {"close the format step", [](FormattableCard&, Confirmations& c) { c.startFormat = false; }, true, true, ""},
        {"a fixed disk", [](FormattableCard& card, Confirmations&) { card.formatter.devices[0].removable = false; },
         false, false, "is not a removable drive"},
        {"the system disk", [](FormattableCard& card, Confirmations&) { card.formatter.devices[0].systemDisk = true; },
         false, false, "holds the system"},
        {"a --card folder", [](FormattableCard& card, Confirmations&) { card.formatter.devices.clear(); }, false, false,
         "is a folder on this computer"},
        {"no disk service", [](FormattableCard& card, Confirmations&) { card.formatter.available = false; }, false,
         false, "cannot be reached"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ui ui;
        FormattableCard card;
        card.Write(card.Device(), CameraRecord(DeviceUnit::KX1), DeviceUnit::KX1);
        WriteBytes(card.Recording(), 4096);
        const auto deviceBytes = Bytes(card.Device());
        auto dlg = Open(card, ui);
        Confirmations confirm;
        // Arranging runs before Install, so edits to the formatter's devices are in place when the
        // format button is pressed.
        c.arrange(card, confirm);
        confirm.Install(ui);
        Press(dlg->m_btnTabInfo);
        Press(InfoPage(*dlg).m_btnFormat);

        EXPECT_EQ(confirm.alertShown, c.alert);
        EXPECT_EQ(confirm.stepShown, c.step);
        // In every case no formatter call is made and the card is never released.
        EXPECT_TRUE(card.formatter.calls.empty());
        EXPECT_EQ(card.released, 0);
        // The folder case clears the device list, so the label is checked only when a device
        // remains.
        if (!card.formatter.devices.empty()) {
            EXPECT_EQ(card.formatter.devices[0].label, "CARD");
        }
        EXPECT_EQ(Bytes(card.Device()), deviceBytes);
        EXPECT_TRUE(std::filesystem::exists(card.Recording()));
        EXPECT_FALSE(std::filesystem::exists(card.FormatBackupFolder()));
        // An empty message means no box is expected. Otherwise exactly one box must name both the
        // reason and the card's root.
        if (*c.message) {
            ASSERT_EQ(ui.modal.Boxes().size(), 1u);
            EXPECT_TRUE(ui.modal.Boxes()[0].text.contains(c.message)) << ui.modal.Boxes()[0].text.toStdString();
            EXPECT_TRUE(ui.modal.Boxes()[0].text.contains(QString::fromStdString(card.root)));
        } else {
            EXPECT_TRUE(ui.modal.Boxes().empty());
        }
    }
}

TEST(InfoPage, ACardWithoutLabelIsNamedPortableDiskInTheWarning)
{
    Ui ui;
    FormattableCard card;
    // With the label cleared, the warning shows "Portable Disk" instead. Declining the warning
    // ends the run there.
    card.formatter.devices[0].label.clear();
    auto dlg = Open(card, ui);
    Confirmations confirm;
    confirm.acceptAlert = false;
    confirm.Install(ui);
    Press(dlg->m_btnTabInfo);
    Press(InfoPage(*dlg).m_btnFormat);
    EXPECT_TRUE(confirm.alertText.contains("(" + QString::fromStdString(card.root) + ", Portable Disk)"))
        << confirm.alertText.toStdString();
}

TEST(CardFormatter, RefusesAllButTheRemovableDeviceAtTheCardsRoot)
{
    const FormatTarget card{"/media/u/CARD/", "/dev/sdb1", "CARD", true, false};
    // A trailing slash does not matter: "/media/u/CARD" matches the root "/media/u/CARD/".
    EXPECT_EQ(korvi::shell::FormatRefusal(card, "/media/u/CARD"), korvi::shell::Refusal::None);
    EXPECT_EQ(korvi::shell::FormatRefusal(card, "/media/u/CARD/Recordings/"), korvi::shell::Refusal::NotTheCard);
    // A sibling folder sharing the prefix, "CARD2", is not the card, and neither is a sub-folder
    // or an empty path.
    EXPECT_EQ(korvi::shell::FormatRefusal(card, "/media/u/CARD2/"), korvi::shell::Refusal::NotTheCard);
    EXPECT_EQ(korvi::shell::FormatRefusal(card, ""), korvi::shell::Refusal::NotTheCard);
    FormatTarget fixed = card;
    fixed.removable = false;
    // Removability and the system-disk flag each give their own refusal, even at the card's exact
    // root.
    EXPECT_EQ(korvi::shell::FormatRefusal(fixed, "/media/u/CARD/"), korvi::shell::Refusal::FixedDisk);
    FormatTarget system = card;
    system.systemDisk = true;
    EXPECT_EQ(korvi::shell::FormatRefusal(system, "/media/u/CARD/"), korvi::shell::Refusal::SystemDisk);

    // The leading space is dropped. "my card 2024 x" is uppercased and cut to 11 characters, "MY
    // CARD 202", and the dot and colon in "a.b:c" are removed.
    EXPECT_EQ(korvi::shell::FatLabel(" VIGILARENTO"), "VIGILARENTO");
    EXPECT_EQ(korvi::shell::FatLabel("my card 2024 x"), "MY CARD 202");
    EXPECT_EQ(korvi::shell::FatLabel("a.b:c"), "ABC");
}

}  // namespace

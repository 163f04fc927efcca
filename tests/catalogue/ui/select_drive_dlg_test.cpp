/*
 * These tests check the drive chooser against a scripted volume monitor. Each test adds volumes
 * and sets the language, then scripts the shown dialog with services.modal.OnDialog. That callback
 * reads the controls and presses a button or closes the window before DoModal returns. Only
 * removable volumes are listed, each as its root followed by its bracketed label, and the first is
 * preselected. OK fills m_strDrive and m_strRoot; without a removable volume DoModal cancels and
 * shows nothing.
 */
#include "catalogue/select_drive_dlg.h"
#include "chooser_fixture.h"

using korvi::shell::Volume;
using korvi::test::ChooserTest;
using korvi::test::Entries;
using korvi::test::Press;
using korvi::test::Selection;
using korvi::test::TextOf;

namespace {

using DriveChooserTest = ChooserTest;

}  // namespace

// CARD1 is listed before CARD2 although it was added later. The fixed disk is left out. The empty
// label is shown as the language's own name for a portable disk.
TEST_F(DriveChooserTest, ListsRemovableDrivesInRootOrderAndPreselectsTheFirst)
{
    struct Case {
        LANGID language;
        QString title, driveLabel, prompt, unlabelled;
    };
    const Case cases[] = {
        {1033, "Select Drive", "Drive:", "Select a drive with a memory card.", "/media/u/CARD1/[Portable Disk]"},
        {1042, "드라이브 선택", "드라이브:", "메모리 카드가 있는 드라이브를 선택하세요.",
         "/media/u/CARD1/[이동식 디스크]"},
    };
    // Added out of order, with a fixed disk between them.
    services.volumes.Add({"/media/u/CARD2/", "KX2_REAR", true});
    services.volumes.Add({"/media/u/BACKUP/", "Backup", false});
    services.volumes.Add({"/media/u/CARD1/", "", true});
    for (const auto& c : cases) {
        services.language.Set(c.language);
        CSelectDriveDlg dialog(&services.volumes);
        // Registered before DoModal, so the checks and the press run while the dialog is shown.
        services.modal.OnDialog(CSelectDriveDlg::IDD, [&](CDialog& shown) {
            EXPECT_EQ(shown.GetWindowText(), c.title);
            EXPECT_EQ(TextOf(shown, CSelectDriveDlg::IDC_DRIVE_LABEL), c.driveLabel);
            EXPECT_EQ(TextOf(shown, CSelectDriveDlg::IDC_PROMPT), c.prompt);
            CWnd* box = shown.GetDlgItem(CSelectDriveDlg::IDC_DRIVE_BOX);
            EXPECT_EQ(Entries(box), QStringList({c.unlabelled, "/media/u/CARD2/[KX2_REAR]"}));
            EXPECT_EQ(Selection(box), 0);
            Press(shown, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK) << c.language;
        EXPECT_EQ(dialog.m_strDrive, c.unlabelled);
        // m_strRoot is the root alone, without the label text that m_strDrive shows.
        EXPECT_EQ(dialog.m_strRoot, "/media/u/CARD1/");
    }
}

// Each root must come from the chosen entry itself: splitting the shown text at a bracket, or
// taking the label as a root, would give the wrong one.
TEST_F(DriveChooserTest, OkGivesTheRootOfTheChosenEntryAndClosingCancels)
{
    // Mount points that the entry text cannot be split back into ('[' inside the root, a label
    // that looks like a root), and place markers that must stay text.
    services.volumes.Add({"/media/u/CAM[1]/", "SD", true});
    services.volumes.Add({"/media/u/CAM[2]/", "/media/u/CAM[1]/", true});
    services.volumes.Add({"/run/media/u/]50%2[/", "%1", true});
    struct Case {
        int pick;
        bool close;
        int result;
        QString drive, root;
    };
    const Case cases[] = {
        {0, false, IDOK, "/media/u/CAM[1]/[SD]", "/media/u/CAM[1]/"},
        {1, false, IDOK, "/media/u/CAM[2]/[/media/u/CAM[1]/]", "/media/u/CAM[2]/"},
        {2, false, IDOK, "/run/media/u/]50%2[/[%1]", "/run/media/u/]50%2[/"},
        {1, true, IDCANCEL, "", ""},
    };
    for (const auto& c : cases) {
        CSelectDriveDlg dialog(&services.volumes);
        services.modal.OnDialog(CSelectDriveDlg::IDD, [&](CDialog& shown) {
            auto* box = dynamic_cast<CComboBox*>(shown.GetDlgItem(CSelectDriveDlg::IDC_DRIVE_BOX));
            ASSERT_NE(box, nullptr);
            // Entries follow root order, so 0 is CAM[1], 1 is CAM[2] and 2 is the /run mount.
            box->SetCurSel(c.pick);
            if (c.close)
                shown.SendMessage(WM_CLOSE);
            else
                Press(shown, IDOK);
        });
        // Closing cancels and leaves both strings empty even though an entry was selected.
        EXPECT_EQ(dialog.DoModal(), c.result) << c.pick;
        EXPECT_EQ(dialog.m_strDrive, c.drive);
        EXPECT_EQ(dialog.m_strRoot, c.root);
    }
}

TEST_F(DriveChooserTest, WithoutARemovableDriveItCancelsWithoutShowing)
{
    korvi::shell::ScriptedVolumeMonitor fixedOnly;
    fixedOnly.Add({"/", "root", false});
    fixedOnly.Add({"/home/", "", false});
    // A null monitor, an empty monitor (nothing was added to services.volumes here) and one with
    // only fixed disks all give no entries.
    const korvi::shell::VolumeMonitor* monitors[] = {nullptr, &services.volumes, &fixedOnly};
    for (const auto* monitor : monitors) {
        CSelectDriveDlg dialog(monitor);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(dialog.m_strRoot.isEmpty());
    }
    // An empty list here means none of the three choosers was ever shown.
    EXPECT_TRUE(services.modal.Dialogs().empty()) << "a chooser without entries is never shown";
}

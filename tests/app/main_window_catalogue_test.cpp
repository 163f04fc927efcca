// The main window finds the card, decides its model and lists its recordings: drives scripted,
// dialogs answered by the scripted host, buttons pressed with the mouse.
#include "app/korvi_player_dlg.h"
#include "catalogue/path_text.h"
#include "catalogue/select_drive_dlg.h"
#include "catalogue/select_model_dlg.h"
#include "catalogue/select_month_dlg.h"
#include "main_window_fixture.h"
#include "platform/shell/card_formatter.h"
#include "platform/sys/registry.h"
#include "platform/ui/ccombobox.h"
#include "run_process.h"
#include "settings_ui/card_format_dlgs.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QApplication>
#include <QPointer>
#include <QStandardPaths>
#include <QTest>

#include <ctime>
#include <filesystem>
#include <fstream>

using namespace korvi::app;
using korvi::test::Environment;
using korvi::test::ListNames;
using korvi::test::TempDir;

namespace {

// The window with its start-up as the program runs it, and its handlers within reach.
class CardWindow : public CKorviPlayerDlg {
public:
    using CKorviPlayerDlg::CKorviPlayerDlg;
    using CKorviPlayerDlg::OnDriveNotify;
    using CKorviPlayerDlg::OnSettings;
};

std::string Card(const TempDir& dir, const std::string& name) { return (dir.path() / name).string() + "/"; }

void WriteSized(const std::filesystem::path& file, std::uintmax_t bytes)
{
    std::filesystem::create_directories(file.parent_path());
    // resize_file needs a file that already exists, so one zero byte is written first; the
    // temporary stream closes at the end of the statement, before the resize sets the size the
    // list filters on.
    std::ofstream(file, std::ios::binary).put('\0');
    std::filesystem::resize_file(file, bytes);
}

// A KX2 card: two days, every kind, both cameras, and what must never be listed.
void MakeKx2Card(const std::string& root, const std::string& device = "KX2-R")
{
    // Every file goes under Recordings; the six 2,048,000-byte names are the ones the window
    // lists, in the order StartupAsksForTheCardAndListsItsRecordingsInOrder expects.
    const std::filesystem::path recordings = std::filesystem::path(root) / "Recordings";
    for (const char* name : {"20130502_101500_EVT_F.AVI", "20130502_101500_EVT_R.AVI", "20130502_102000_NOR_F.MP4",
                             "20130502_102000_NOR_R.MP4", "20130503_080000_MOT_F.mp4", "20130503_090000_NOR_F.AVI"})
        WriteSized(recordings / name, 2'048'000);
    WriteSized(recordings / "20130503_090500_NOR_F.AVI", 1023);          // too short
    WriteSized(recordings / "20130503_091000_NOR_F.txt", 4096);          // not a recording
    WriteSized(recordings / "sub" / "20130503_092000_NOR_F.AVI", 4096);  // in a sub-folder
    // An empty device writes no Config folder at all, which leaves the model to whatever settings
    // files the caller writes itself, as TheCardsSettingsFilesDecideTheModel does.
    if (!device.empty()) {
        std::filesystem::create_directories(std::filesystem::path(root) / "Config");
        std::ofstream(std::filesystem::path(root) / "Config" / "setting_pcm.ini") << "cw_device=" << device << "\n";
    }
}

QStringList Rows(CConfigListCtrl& list)
{
    QStringList rows;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        QStringList cells;
        // Six is a fixed count here, not read from the list's header, so a seventh column would
        // never be compared.
        for (int column = 0; column < 6; ++column)
            cells << list.GetItemText(row, column);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Clicks 5 pixels in from the button's top-left corner, then runs pending events so the command
// handler's effects are visible to the very next check.
void Press(CWnd& button)
{
    QTest::mouseClick(button.Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
}

// Scripts the next drive chooser: picks entry `index` in its combo box and sends OK as a click
// notification, the way the real button would.
void ChooseDriveEntry(Environment& env, int index)
{
    env.modal.OnDialog(CSelectDriveDlg::IDD, [index](CDialog& dialog) {
        dialog.GetDlgItem(CSelectDriveDlg::IDC_DRIVE_BOX)->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
    });
}

// A KX2 card as the one removable drive, which the drive chooser is answered with.
struct OnKx2Card {
    // Members are built in declaration order, so dir exists before root is derived from it;
    // reordering them would read an unbuilt TempDir.
    Environment env;
    TempDir dir;
    const std::string root = Card(dir, "CARD");

    // The card is written before its volume is announced, so the start-up scan already finds the
    // recordings; entry 0 of the chooser is the card when it is the only removable drive.
    OnKx2Card()
    {
        MakeKx2Card(root);
        env.services.volumes.Add({root, "CARD", true});
        ChooseDriveEntry(env, 0);
    }
};

// Runs the start-up (and its scan) inside the main window's modal loop, then `check`.
void RunWindow(CardWindow& window, Environment& env, const std::function<void()>& check)
{
    // The window is the application's main window only while its modal loop runs, and is cleared
    // afterwards so the Environment keeps no pointer to a destroyed window.
    env.app.m_pMainWnd = &window;
    // The scripted host calls this handler when the main dialog opens, after start-up has run, so
    // `check` sees the finished scan while DoModal is still on the stack.
    env.modal.OnDialog(IDD_MAIN_WINDOW, [&](CDialog&) {
        window.ShowWindow(SW_SHOW);
        QApplication::processEvents();
        check();
    });
    window.DoModal();
    env.app.m_pMainWnd = nullptr;
}

// Reads the model type the window stored under the product's registry key; 0 when the key or the
// value is missing.
DWORD StoredModelType()
{
    HKEY key = nullptr;
    DWORD value = 0;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, korvi::test::kProduct, KEY_READ, &key) == ERROR_SUCCESS) {
        RegQueryDwordValue(key, "modeltype", &value);
        RegCloseKey(key);
    }
    return value;
}

// Counts how many times a dialog with this id was opened, from the scripted host's record.
int Count(const std::vector<UINT>& dialogs, UINT id)
{
    return static_cast<int>(std::count(dialogs.begin(), dialogs.end(), id));
}

}  // namespace

TEST(MainWindowCard, StartupAsksForTheCardAndListsItsRecordingsInOrder)
{
    OnKx2Card card;
    Environment& env = card.env;
    const std::string& root = card.root;
    // A fixed disk is present as well; the drive chooser is still opened just once and entry 0 is
    // the card.
    env.services.volumes.Add({"/", "system", false});
    env.SetModelType(0);  // the installer's product key
    CardWindow window(env.Services());
    RunWindow(window, env, [&] {
        EXPECT_EQ(Count(env.modal.Dialogs(), CSelectDriveDlg::IDD), 1);
        EXPECT_EQ(window.m_strRootPath, QString::fromStdString(root));
        EXPECT_EQ(window.m_nModelType, 2);  // "KX2-R"
        // The model read from the card replaces the 0 preset above and is written back to the
        // registry.
        EXPECT_EQ(StoredModelType(), 2u);
        // The combo box is zero-based: model 2 is item 1.
        EXPECT_EQ(window.m_comboModel.GetCurSel(), 1);
        EXPECT_TRUE(window.m_btnCameraFront.IsWindowEnabled());
        EXPECT_EQ(window.m_btnCameraAll.GetCheck(), 1);
        EXPECT_EQ(window.m_btnKindAll.GetCheck(), 1);
        EXPECT_EQ(ListNames(window.m_listRecordings),
                  QStringList({"20130502_101500_EVT_F.AVI", "20130502_101500_EVT_R.AVI", "20130502_102000_NOR_F.MP4",
                               "20130502_102000_NOR_R.MP4", "20130503_080000_MOT_F.mp4", "20130503_090000_NOR_F.AVI"}));
        const QString first = Rows(window.m_listRecordings).front();
        const QString path = QString::fromStdString(root + "Recordings/20130502_101500_EVT_F.AVI");
        // 2,048,000 bytes is 2,000 × 1024, the size the first row shows; the path column holds the
        // full path built on the card root's trailing slash, and the '|' on both sides pins
        // columns 2 to 4.
        EXPECT_TRUE(first.contains(QStringLiteral("|2,000|0|") + path + QLatin1Char('|'))) << first.toStdString();
        // The panel's twin holds the same rows.
        EXPECT_EQ(Rows(window.m_fileListPanel.m_listFiles), Rows(window.m_listRecordings));

        // The same drive again changes nothing.
        window.m_listRecordings.SetItemText(0, 0, QStringLiteral("marked"));
        // Choosing the same drive again returns false and skips the reload, which is why the
        // "marked" text on row 0 survives.
        EXPECT_FALSE(window.ChooseCardDrive());
        EXPECT_EQ(window.m_listRecordings.GetItemText(0, 0), QStringLiteral("marked"));
    });
}

TEST(MainWindowCard, TheCardsSettingsFilesDecideTheModel)
{
    struct Case {
        const char* pcmDevice;     // null: no setting_pcm.ini
        const char* deviceDevice;  // null: no setting.ini
        int chooserAnswer;         // -1: the model chooser must not be asked; else its item, or IDCANCEL
        int model;
    };
    // setting_pcm.ini, when present, wins over setting.ini (KX1 beats KX2-F); without it
    // setting.ini decides, and an empty cw_device there still gives model 1 without asking; with
    // neither file the chooser is asked, item 0 giving 1, item 1 giving 2, and a cancel leaving 2.
    const Case cases[] = {
        {"KX2-R", "KX1", -1, 2}, {"KX2-F", nullptr, -1, 2}, {"KX1", "KX2-F", -1, 1},  {nullptr, "KX1", -1, 1},
        {nullptr, "", -1, 1},    {nullptr, nullptr, 0, 1},  {nullptr, nullptr, 1, 2}, {nullptr, nullptr, IDCANCEL, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.pcmDevice ? c.pcmDevice : "-") << " / "
                                        << (c.deviceDevice ? c.deviceDevice : "-") << " / " << c.chooserAnswer);
        Environment env;
        TempDir dir;
        const std::string root = Card(dir, "CARD");
        // The card is made without Config so each case writes only the settings files it names.
        MakeKx2Card(root, "");
        const std::filesystem::path config = std::filesystem::path(root) / "Config";
        std::filesystem::create_directories(config);
        if (c.pcmDevice)
            std::ofstream(config / "setting_pcm.ini") << "cw_device=" << c.pcmDevice << "\n";
        if (c.deviceDevice)
            std::ofstream(config / "setting.ini") << "cw_device=" << c.deviceDevice << "\n";
        env.services.volumes.Add({root, "", true});
        ChooseDriveEntry(env, 0);
        // For IDCANCEL no handler is set, so the model chooser opens, and is counted, without
        // being answered with OK.
        if (c.chooserAnswer >= 0 && c.chooserAnswer != IDCANCEL) {
            env.modal.OnDialog(CSelectModelDlg::IDD, [&](CDialog& dialog) {
                dialog.GetDlgItem(CSelectModelDlg::IDC_MODEL_BOX)
                    ->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(c.chooserAnswer));
                dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
            });
        }
        CardWindow window(env.Services());
        RunWindow(window, env, [&] {
            // IDCANCEL is positive, so a cancelled chooser counts as one opening just as an
            // answered one does.
            EXPECT_EQ(Count(env.modal.Dialogs(), CSelectModelDlg::IDD), c.chooserAnswer < 0 ? 0 : 1);
            EXPECT_EQ(window.m_nModelType, c.model);
            EXPECT_EQ(window.m_comboModel.GetCurSel(), c.model - 1);
            // Only model 2 enables the All and Rear camera buttons, in the window and on the file
            // list panel alike; all six recordings are listed whichever model is chosen.
            EXPECT_EQ(window.m_btnCameraAll.IsWindowEnabled() != 0, c.model == 2);
            EXPECT_EQ(window.m_btnCameraRear.IsWindowEnabled() != 0, c.model == 2);
            EXPECT_EQ(window.m_fileListPanel.m_btnCameraRear.IsWindowEnabled() != 0, c.model == 2);
            EXPECT_EQ(window.m_listRecordings.GetItemCount(), 6);
        });
    }
}

TEST(MainWindowCard, SettingsOpensTheSettingsWindowForTheCardInPlaceOfThePreviousOne)
{
    OnKx2Card card;
    Environment& env = card.env;
    CardWindow window(env.Services());
    RunWindow(window, env, [&] {
        EXPECT_EQ(window.m_pSettingsDlg, nullptr);
        Press(window.m_btnSettings);
        ASSERT_NE(window.m_pSettingsDlg, nullptr);
        CSettingsDlg& first = *window.m_pSettingsDlg;
        EXPECT_TRUE(first.IsWindowVisible());
        // The unit comes from the card's setting_pcm.ini, which MakeKx2Card wrote with KX2-R.
        EXPECT_EQ(first.m_nUnit, korvi::settings::DeviceUnit::KX2_R);  // the card's file
        CRect settings, main;
        first.GetWindowRect(&settings);
        window.GetWindowRect(&main);
        EXPECT_EQ(settings.Width(), 615);
        EXPECT_EQ(settings.Height(), 667);
        // Left plus right is twice the centre, so a tolerance of 2 lets the settings window's
        // centre be off the main window's by at most one pixel.
        EXPECT_NEAR(settings.left + settings.right, main.left + main.right, 2);
        EXPECT_NEAR(settings.top + settings.bottom, main.top + main.bottom, 2);
        const QPointer<QWidget> firstWidget = first.Widget();

        Press(window.m_btnSettings);
        ASSERT_NE(window.m_pSettingsDlg, nullptr);
        // The previous window is gone: hidden at once, its widget deleted from the event loop.
        EXPECT_FALSE(firstWidget && firstWidget->isVisible());
        // Runs the deleteLater requests queued when the first settings window was replaced; until
        // then its widget may still exist, though hidden.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(firstWidget.isNull());
        EXPECT_TRUE(window.m_pSettingsDlg->IsWindowVisible());
    });
}

TEST(MainWindowCard, FormattingTheCardFromSettingsClosesThePlayerAndEmptiesTheLists)
{
    // Qt's test mode points QStandardPaths at a separate folder so the user's own data is not
    // touched.
    QStandardPaths::setTestModeEnabled(true);  // the settings wait in a test data folder
    OnKx2Card card;
    Environment& env = card.env;
    korvi::shell::ScriptedCardFormatter formatter;
    formatter.devices.push_back({card.root, "/dev/sdz1", "CARD", true, false});
    MainWindowServices services = env.Services();
    services.formatter = &formatter;
    CardWindow window(services);
    RunWindow(window, env, [&] {
        ASSERT_GT(window.m_listRecordings.GetItemCount(), 0);
        Press(window.m_btnSettings);
        ASSERT_NE(window.m_pSettingsDlg, nullptr);
        // Pages()[5] is the sixth page; the dynamic_cast yields null if it is not the info page,
        // and the ASSERT then ends the lambda.
        auto* page = dynamic_cast<CSettingsZR3InfoDlg*>(window.m_pSettingsDlg->Pages()[5]);
        ASSERT_NE(page, nullptr);
        // Both format dialogs are scripted before the click: the alert is answered with OK, the
        // format dialog with its Start button.
        for (UINT id : {CAlertFormatDlg::IDD, CFormatCardDlg::IDD}) {
            const UINT button = id == CAlertFormatDlg::IDD ? UINT(IDOK) : CFormatCardDlg::IDC_START;
            env.modal.OnDialog(
                id, [button](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0); });
        }
        page->SendMessage(WM_COMMAND, MAKEWPARAM(CSettingsZR3InfoDlg::IDC_FORMAT, BN_CLICKED), 0);
        // The message reads front() only when the expectation fails, that is only when a box was
        // shown.
        EXPECT_TRUE(env.modal.Boxes().empty()) << env.modal.Boxes().front().text.toStdString();
        EXPECT_EQ(formatter.calls.size(), 2u);
        EXPECT_EQ(window.m_listRecordings.GetItemCount(), 0);
        EXPECT_EQ(window.m_nCurrentRow, -1);
        // After the format the card keeps Config/setting_pcm.ini while its Recordings folder is
        // gone, and the window has dropped its rows and current row.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(card.root) / "Config" / "setting_pcm.ini"));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(card.root) / "Recordings"));
    });
    // An ASSERT failing inside the lambda only returns from the lambda, so this reset still runs.
    QStandardPaths::setTestModeEnabled(false);
}

TEST(MainWindowCard, NoRemovableDriveMeansNoChooserAndSettingsSaysSo)
{
    Environment env;
    env.services.volumes.Add({"/", "system", false});
    CardWindow window(env.Services());
    RunWindow(window, env, [&] {
        // Only the main window's own modal run is recorded: with no removable drive the drive
        // chooser never opens.
        EXPECT_TRUE(env.modal.Dialogs().size() == 1);  // the main window only
        EXPECT_EQ(window.m_listRecordings.GetItemCount(), 0);
        window.OnSettings();
        ASSERT_EQ(env.modal.Boxes().size(), 1u);
        EXPECT_EQ(env.modal.Boxes()[0].text, QStringLiteral("Detected no drive with a memory card."));
        // A filter command asks for a card; the chooser finds none and closes itself.
        Press(window.m_btnKindEvent);
        EXPECT_EQ(window.m_listRecordings.GetItemCount(), 0);
        // The kind button stays checked although nothing is listed.
        EXPECT_EQ(window.m_btnKindEvent.GetCheck(), 1);
    });
}

TEST(MainWindowCard, KindCameraAndModelFiltersListTheMatchingFiles)
{
    Environment env;
    env.SetModelType(0);  // the installer's product key
    TempDir dir;
    const std::string root = Card(dir, "CARD");
    MakeKx2Card(root);
    env.services.volumes.Add({root, "CARD", true});
    ChooseDriveEntry(env, 0);
    CardWindow window(env.Services());
    RunWindow(window, env, [&] {
        // The Event kind keeps the two EVT files of both cameras; the All kind button is cleared
        // and the panel's Event button follows.
        Press(window.m_btnKindEvent);
        EXPECT_EQ(ListNames(window.m_listRecordings),
                  QStringList({"20130502_101500_EVT_F.AVI", "20130502_101500_EVT_R.AVI"}));
        EXPECT_EQ(window.m_btnKindAll.GetCheck(), 0);
        EXPECT_EQ(window.m_fileListPanel.m_btnKindEvent.GetCheck(), 1);

        // Rear with Event leaves one file; switching to All kinds keeps the rear camera, giving
        // the two _R files.
        Press(window.m_btnCameraRear);
        EXPECT_EQ(ListNames(window.m_listRecordings), QStringList({"20130502_101500_EVT_R.AVI"}));
        Press(window.m_btnKindAll);
        EXPECT_EQ(ListNames(window.m_listRecordings),
                  QStringList({"20130502_101500_EVT_R.AVI", "20130502_102000_NOR_R.MP4"}));
        Press(window.m_btnCameraFront);
        // Front with All kinds gives four rows: the six minus the two _R files.
        EXPECT_EQ(window.m_listRecordings.GetItemCount(), 4);
        EXPECT_EQ(window.m_btnCameraRear.GetCheck(), 0);
        EXPECT_EQ(window.m_fileListPanel.m_btnCameraFront.GetCheck(), 1);

        // KX2 -> KX1 with Front checked: camera All, the camera buttons off, every file listed.
        window.m_comboModel.SetCurSel(0);
        // SetCurSel sends no notification by itself, so the CBN_SELCHANGE command is sent by hand
        // to run the model change.
        window.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MODEL_BOX, CBN_SELCHANGE), 0);
        EXPECT_EQ(window.m_nModelType, 1);
        EXPECT_EQ(window.m_btnCameraAll.GetCheck(), 1);
        EXPECT_EQ(window.m_btnCameraFront.GetCheck(), 0);
        EXPECT_FALSE(window.m_btnCameraFront.IsWindowEnabled());
        EXPECT_EQ(window.m_listRecordings.GetItemCount(), 6);
        // The model change is stored, replacing the preset 0.
        EXPECT_EQ(StoredModelType(), 1u);

        // The panel's kind button runs the main window's command.
        Press(window.m_fileListPanel.m_btnKindMotion);
        EXPECT_EQ(ListNames(window.m_fileListPanel.m_listFiles), QStringList({"20130503_080000_MOT_F.mp4"}));
        EXPECT_EQ(window.m_btnKindMotion.GetCheck(), 1);
    });
}

TEST(MainWindowCard, CalendarListsOneDayAndNothingNewWithoutAKind)
{
    OnKx2Card card;
    Environment& env = card.env;
    // std::tm counts years from 1900 and months from 0, so 113/4/3 is 3 May 2013; noon keeps a
    // one-hour daylight-saving shift within that day, and tm_isdst -1 lets mktime decide it.
    std::tm day{};
    day.tm_year = 113;
    day.tm_mon = 4;
    day.tm_mday = 3;
    day.tm_hour = 12;
    day.tm_isdst = -1;
    // mktime returns local time as time_t, the form the month dialog's m_day holds.
    const std::int64_t may3 = std::mktime(&day);
    int answer = IDOK;
    // The handler captures `answer` by reference, so each later opening of the month chooser ends
    // with the value set just before it.
    env.modal.OnDialog(CSelectMonthDlg::IDD, [&](CDialog& dialog) {
        static_cast<CSelectMonthDlg&>(dialog).m_day = may3;
        dialog.EndDialog(answer);
    });
    CardWindow window(env.Services());
    RunWindow(window, env, [&] {
        Press(window.m_btnCalendar);
        // Only the two 20130503 recordings are left.
        EXPECT_EQ(ListNames(window.m_listRecordings),
                  QStringList({"20130503_080000_MOT_F.mp4", "20130503_090000_NOR_F.AVI"}));
        EXPECT_EQ(window.m_btnCalendar.GetCheck(), 1);
        EXPECT_EQ(window.m_fileListPanel.m_btnCalendar.GetCheck(), 1);
        Press(window.m_btnCalendar);  // off: every day again
        EXPECT_EQ(window.m_listRecordings.GetItemCount(), 6);

        // Cancelling the chooser leaves the calendar unchecked and the full list in place.
        answer = IDCANCEL;
        Press(window.m_btnCalendar);
        EXPECT_EQ(window.m_btnCalendar.GetCheck(), 0);
        EXPECT_EQ(window.m_listRecordings.GetItemCount(), 6);

        // No kind checked: choosing a day lists nothing new.
        window.m_btnKindAll.SetCheck(0);
        answer = IDOK;
        Press(window.m_btnCalendar);
        EXPECT_EQ(window.m_btnCalendar.GetCheck(), 1);
        // With no kind checked, the chosen day checks the calendar button but the six rows from
        // before stay.
        EXPECT_EQ(window.m_listRecordings.GetItemCount(), 6);
    });
}

TEST(MainWindowCard, FolderModeListsTheChosenFolderItself)
{
    OnKx2Card card;
    Environment& env = card.env;
    const std::string& root = card.root;
    // The saved folder lies beside the card, on no volume the environment knows.
    const std::filesystem::path saved = card.dir / "saved";
    WriteSized(saved / "20140101_000000_EVT_F.AVI", 4096);
    CardWindow window(env.Services());
    RunWindow(window, env, [&] {
        // The folder chooser answers with the queued path; the listed file is the one in that
        // folder itself, 4,096 bytes.
        env.modal.QueueFolder(QString::fromStdString(saved.string()));
        Press(window.m_btnFolder);
        EXPECT_EQ(window.m_bFolderMode, 1);
        EXPECT_EQ(ListNames(window.m_listRecordings), QStringList({"20140101_000000_EVT_F.AVI"}));
        EXPECT_EQ(window.m_fileListPanel.m_btnFolder.GetCheck(), 1);
        EXPECT_EQ(window.m_btnKindAll.GetCheck(), 1);

        // Settings from a folder on a fixed disk asks for the card again and leaves folder mode.
        window.OnSettings();
        // The root is the card again, trailing slash included.
        EXPECT_EQ(window.m_strRootPath, QString::fromStdString(root));
        EXPECT_EQ(window.m_btnFolder.GetCheck(), 0);
        EXPECT_EQ(window.m_listRecordings.GetItemCount(), 6);

        env.modal.QueueFolder(QString());  // cancelled
        Press(window.m_btnFolder);
        EXPECT_EQ(window.m_bFolderMode, 0);
        EXPECT_EQ(window.m_btnFolder.GetCheck(), 0);
        EXPECT_EQ(window.m_listRecordings.GetItemCount(), 6);
    });
}

TEST(MainWindowCard, CheckAllAndRowClicksKeepBothListsInStep)
{
    OnKx2Card card;
    Environment& env = card.env;
    CardWindow window(env.Services());
    RunWindow(window, env, [&] {
        // Joins each row's check cell, so "111111" means six rows, all checked.
        const auto values = [](CConfigListCtrl& list) {
            QString v;
            for (int row = 0; row < list.GetItemCount(); ++row)
                v += list.GetItemText(row, CConfigListCtrl::kCheckColumn);
            return v;
        };
        Press(window.m_btnCheckAll);
        EXPECT_EQ(values(window.m_listRecordings), QStringLiteral("111111"));
        EXPECT_EQ(values(window.m_fileListPanel.m_listFiles), QStringLiteral("111111"));
        EXPECT_EQ(window.m_fileListPanel.m_btnCheckAll.GetCheck(), 1);
        Press(window.m_fileListPanel.m_btnCheckAll);  // the panel's twin unchecks both
        EXPECT_EQ(values(window.m_listRecordings), QStringLiteral("000000"));
        EXPECT_EQ(window.m_btnCheckAll.GetCheck(), 0);

        // A click on a row's check box: the same row of the panel follows and is selected there.
        CRect cell;
        // The click lands at the centre of row 2's check cell so the list's own hit-testing
        // toggles it.
        window.m_listRecordings.GetSubItemRect(2, CConfigListCtrl::kCheckColumn, LVIR_BOUNDS, cell);
        QTest::mouseClick(window.m_listRecordings.Widget(), Qt::LeftButton, {},
                          QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
        QApplication::processEvents();
        // Only row 2 is checked ("001000"), and the panel's list mirrors it.
        EXPECT_EQ(values(window.m_listRecordings), QStringLiteral("001000"));
        EXPECT_EQ(values(window.m_fileListPanel.m_listFiles), QStringLiteral("001000"));
        EXPECT_EQ(window.m_fileListPanel.m_listFiles.GetFirstSelected(), 2);

        // A filter command unchecks check-all.
        Press(window.m_btnCheckAll);
        // The Normal kind lists the three NOR files; the refilter unchecks check-all and the new
        // rows start unchecked.
        Press(window.m_btnKindNormal);
        EXPECT_EQ(window.m_btnCheckAll.GetCheck(), 0);
        EXPECT_EQ(values(window.m_listRecordings), QStringLiteral("000"));
    });
}

TEST(MainWindowCard, RemovingTheCardEmptiesTheWindowAndAnotherDriveIsIgnored)
{
    Environment env;
    TempDir dir;
    const std::string root = Card(dir, "CARD");
    const std::string other = Card(dir, "OTHER");
    MakeKx2Card(root);
    MakeKx2Card(other);
    env.services.volumes.Add({root, "CARD", true});
    env.services.volumes.Add({other, "OTHER", true});
    ChooseDriveEntry(env, 0);
    CardWindow window(env.Services());
    RunWindow(window, env, [&] {
        ASSERT_EQ(window.m_strRootPath, QString::fromStdString(root));
        Press(window.m_btnKindEvent);
        const std::string clip = root + "Recordings/20130502_101500_EVT_F.AVI";
        // These playback fields are set to non-reset values so the reset after removal is
        // observable: 00:00:07, position 7, speed 8.
        window.m_staticElapsed.SetWindowText(QStringLiteral("00:00:07"));
        window.m_sliderPosition.SetPos(7);
        window.m_sliderSpeed.SetPos(8);
        window.m_nCurrentRow = 0;

        // Removing a drive other than the card leaves the two Event rows and the root as they
        // were.
        env.services.volumes.Remove(other);
        QApplication::processEvents();
        EXPECT_EQ(window.m_listRecordings.GetItemCount(), 2);
        EXPECT_EQ(window.m_strRootPath, QString::fromStdString(root));

        // Removing the card clears the root, both lists, the kind buttons, the current row, the
        // times and sliders (speed back to 5), the card's settings and the player's graph.
        env.services.volumes.Remove(root);
        QApplication::processEvents();
        EXPECT_TRUE(window.m_strRootPath.isEmpty());
        EXPECT_EQ(window.m_listRecordings.GetItemCount(), 0);
        EXPECT_EQ(window.m_fileListPanel.m_listFiles.GetItemCount(), 0);
        EXPECT_EQ(window.m_btnKindEvent.GetCheck(), 0);
        EXPECT_EQ(window.m_fileListPanel.m_btnKindEvent.GetCheck(), 0);
        EXPECT_EQ(window.m_nCurrentRow, -1);
        EXPECT_FALSE(window.m_videoWindow.IsWindowVisible());
        EXPECT_EQ(window.m_staticElapsed.GetWindowText(), QStringLiteral("00:00:00"));
        EXPECT_EQ(window.m_staticDuration.GetWindowText(), QStringLiteral("00:00:00"));
        EXPECT_EQ(window.m_sliderPosition.GetPos(), 0);
        EXPECT_EQ(window.m_sliderSpeed.GetPos(), 5);
        EXPECT_TRUE(window.m_settings.m_pcmRecord.cw_device.empty());
        EXPECT_EQ(window.m_player.GetGraph(), nullptr);

        // Putting it back does nothing until the user asks.
        env.services.volumes.Add({root, "CARD", true});
        // Re-adding the card's volume starts no scan by itself, so the list stays empty.
        QApplication::processEvents();
        EXPECT_EQ(window.m_listRecordings.GetItemCount(), 0);
    });
}

// korvi-tool list prints the rows the main list shows, for the same card and filters.
TEST(MainWindowCard, KorviToolListPrintsTheMainListsRows)
{
    OnKx2Card card;
    Environment& env = card.env;
    const std::string& root = card.root;
    // A 5,000-byte normal front recording whose name holds bytes that are not valid text, which is
    // why the window's path column is compared through PathBytes.
    WriteSized(std::filesystem::path(root) / "Recordings" / "20130502_110000_NOR_F\xff\xfe.AVI", 5000);
    CardWindow window(env.Services());
    RunWindow(window, env, [&] {
        // Runs korvi-tool list on the card root with the given filters and returns its stdout; a
        // non-zero exit is reported together with the tool's stderr.
        const auto toolRows = [&](const std::vector<std::string>& filters) {
            std::vector<std::string> args = {"list", root};
            args.insert(args.end(), filters.begin(), filters.end());
            const auto result = korvi::test::RunTool(args);
            EXPECT_EQ(result.exitCode, 0) << result.err;
            return result.out;
        };
        const auto windowRows = [&] {
            std::string out;
            CConfigListCtrl& list = window.m_listRecordings;
            for (int row = 0; row < list.GetItemCount(); ++row) {
                out += list.GetItemText(row, 0).toStdString() + '\t' + list.GetItemText(row, 1).toStdString() + '\t' +
                       list.GetItemText(row, 2).toStdString() + '\t' +
                       korvi::catalogue::PathBytes(list.GetItemText(row, 4)) + '\t' +
                       list.GetItemText(row, 5).toStdString() + '\n';
            }
            return out;
        };
        EXPECT_EQ(windowRows(), toolRows({}));
        EXPECT_NE(windowRows().find("NOR_F\xef\xbf\xbd\xef\xbf\xbd.AVI\t"), std::string::npos);
        Press(window.m_btnKindNormal);
        Press(window.m_btnCameraFront);
        // The window's Normal and Front buttons correspond to --kind normal --camera front.
        EXPECT_EQ(windowRows(), toolRows({"--kind", "normal", "--camera", "front"}));
        window.m_comboModel.SetCurSel(0);
        window.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MODEL_BOX, CBN_SELCHANGE), 0);
        // After the switch to KX1 the camera is All again, so the tool is asked only for normal
        // files with --model KX1.
        EXPECT_EQ(windowRows(), toolRows({"--kind", "normal", "--model", "KX1"}));
    });
}

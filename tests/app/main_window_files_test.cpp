// The checked recordings' files from the main window: copies and deletion with the sidecars, on a
// folder of generated clips that the window lists and plays as a card.
#include "app/copy_progress_dlg.h"
#include "catalogue/path_text.h"
#include "catalogue/recording_filter.h"
#include "playing_window_fixture.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <filesystem>
#include <fstream>

using namespace korvi::test;
namespace fs = std::filesystem;

namespace {

constexpr const char* kFirst = "20130502_101500_EVT_F.MP4";
constexpr const char* kPlaying = "20130502_102000_NOR_F.mp4";
constexpr const char* kLast = "20130502_103000_NOR_F.AVI";

class MainWindowFiles : public PlayingWindowTest {
protected:
    // Three recordings with their sidecars, and beside them what no deletion may touch.
    void SetUp() override
    {
        PlayingWindowTest::SetUp();
        const fs::path clip = MakeClip("files.mp4", 3);
        const fs::path avi = MakeClip("files.avi", 3);
        fs::create_directories(recordings);
        for (const char* name : {kFirst, kPlaying})
            fs::copy_file(clip, recordings / name);
        fs::copy_file(avi, recordings / kLast);
        // The first recording's G-sensor sidecar in upper case, as the camera names it; a folder
        // where its GPS sidecar would be.
        for (const std::string name :
             {"20130502_101500_EVT_F.GSF", "20130502_102000_NOR_F.gps", "20130502_102000_NOR_F.gsf",
              "20130502_103000_NOR_F.gps", "20130502_103000_NOR_F.gsf", "20130502_101500_EVT_F.MP4.bak",
              "20130502_101500_EVT_F_2.gps", "20130502_101500_EVT_F.jpg", "20130502_101500_EVT_F.gps/inside.txt"}) {
            fs::create_directories((recordings / name).parent_path());
            std::ofstream(recordings / name) << name;
        }
    }

    // The started window listing the folder (All kinds), playing `playing` when it is a row.
    void WithCard(int playing, const std::function<void(CKorviPlayerDlg&)>& check)
    {
        ObservedMainWindow window(env.Services());
        RunStartup(window, env, [&] {
            window.m_strRootPath = QString::fromStdString(recordings.string());
            window.m_bFolderMode = 1;
            window.SetModelType(korvi::catalogue::kModelKX2);
            ASSERT_EQ(Names(window), (QStringList{kFirst, kPlaying, kLast}));
            if (playing >= 0) {
                DoubleClick(window, playing);
                ASSERT_EQ(State(window), CDShowGraph::kRunning);
            }
            check(window);
            window.StopPlayback();
        });
    }
    static QStringList Names(CKorviPlayerDlg& window) { return ListNames(window.m_listRecordings); }
    static void Check(CKorviPlayerDlg& window, std::initializer_list<int> rows)
    {
        for (int row : rows)
            window.m_listRecordings.SetItemText(row, 3, QStringLiteral("1"));
    }
    static void PressDelete(CKorviPlayerDlg& window)
    {
        window.SendMessage(WM_COMMAND, MAKEWPARAM(korvi::app::IDC_DELETE, BN_CLICKED), 0);
    }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(recordings))
            names.push_back(fs::relative(entry.path(), recordings).string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::vector<std::string> FilesIn(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static int Selected(CConfigListCtrl& list) { return list.GetNextItem(-1, LVNI_SELECTED); }

    TempDir card;
    const fs::path recordings = card.path() / "Recordings";
};

TEST_F(MainWindowFiles, DeletingSparesThePlayingRecordingAndEverythingButTheSidecars)
{
    const std::vector<std::string> before = Files();
    WithCard(1, [&](CKorviPlayerDlg& window) {
        Check(window, {0, 1});
        env.modal.QueueAnswer(IDOK);
        PressDelete(window);
        ASSERT_EQ(env.modal.Boxes().size(), 1u);
        EXPECT_EQ(env.modal.Boxes()[0].text,
                  QStringLiteral("Files being played can't be deleted.\nDelete selected file?"));
        EXPECT_EQ(env.modal.Boxes()[0].type & 0x0F, static_cast<UINT>(MB_OKCANCEL));

        // The first recording and its sidecar are gone; the playing one plays on and is still the
        // marked row; nothing is selected (the first checked row was row 0); the checks are clear.
        EXPECT_EQ(Names(window), (QStringList{kPlaying, kLast}));
        EXPECT_EQ(window.m_fileListPanel.m_listFiles.GetItemCount(), 2);
        EXPECT_EQ(window.m_nCurrentRow, 0);
        EXPECT_EQ(State(window), CDShowGraph::kRunning);
        EXPECT_EQ(Selected(window.m_listRecordings), -1);
        EXPECT_EQ(Selected(window.m_fileListPanel.m_listFiles), -1);
        EXPECT_EQ(window.m_listRecordings.GetItemText(0, 3), QStringLiteral("0"));
    });
    std::vector<std::string> expected;
    for (const std::string& name : before) {
        if (name != kFirst && name != "20130502_101500_EVT_F.GSF")
            expected.push_back(name);
    }
    EXPECT_EQ(Files(), expected);
}

TEST_F(MainWindowFiles, DeletionAsksFirstAndSelectsTheRowAboveTheFirstChecked)
{
    const std::vector<std::string> before = Files();
    struct Case {
        int playing;
        std::initializer_list<int> checked;
        int answer;
        QString box;
        int selected;  // after the deletion; -2: the list is untouched
    };
    const QString question = QStringLiteral("Delete selected file?");
    const QString refusal = QStringLiteral("Files being played can't be deleted.");
    const Case cases[] = {
        {-1, {}, IDOK, QString(), -2},         // nothing checked: nothing asked
        {1, {1}, IDOK, refusal, -2},           // only the playing row: refused
        {-1, {0, 2}, IDCANCEL, question, -2},  // cancelled
        {-1, {2}, IDOK, question, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "playing " << c.playing << ", " << c.checked.size() << " checked");
        env.modal = korvi::ui::ScriptedModalHost();
        WithCard(c.playing, [&](CKorviPlayerDlg& window) {
            Check(window, c.checked);
            window.m_listRecordings.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
            env.modal.QueueAnswer(c.answer);
            PressDelete(window);
            ASSERT_EQ(env.modal.Boxes().size(), c.box.isEmpty() ? 0u : 1u);
            if (!c.box.isEmpty()) {
                EXPECT_EQ(env.modal.Boxes()[0].text, c.box);
            }
            if (c.selected == -2) {
                EXPECT_EQ(Names(window), (QStringList{kFirst, kPlaying, kLast}));
                EXPECT_EQ(Files(), before);
                return;
            }
            EXPECT_EQ(Names(window), (QStringList{kFirst, kPlaying}));
            EXPECT_EQ(Selected(window.m_listRecordings), c.selected);
            EXPECT_EQ(Selected(window.m_fileListPanel.m_listFiles), c.selected);
        });
    }
}

TEST_F(MainWindowFiles, RowsCheckedOnTheFileListPanelAreWhatItsDeleteDeletes)
{
    WithCard(-1, [&](CKorviPlayerDlg& window) {
        // The user ticks the last row's check box on the panel's list and presses the panel's Delete.
        CConfigListCtrl& panelList = window.m_fileListPanel.m_listFiles;
        window.m_fileListPanel.ShowWindow(SW_SHOW);  // as the control panel's File List button shows it
        QApplication::processEvents();
        CRect cell;
        panelList.GetSubItemRect(2, CConfigListCtrl::kCheckColumn, LVIR_BOUNDS, cell);
        QTest::mouseClick(panelList.Widget(), Qt::LeftButton, {},
                          QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
        QApplication::processEvents();
        ASSERT_EQ(window.m_listRecordings.GetItemText(2, CConfigListCtrl::kCheckColumn), QStringLiteral("1"));
        env.modal.QueueAnswer(IDOK);
        QTest::mouseClick(window.m_fileListPanel.m_btnDelete.Widget(), Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
        EXPECT_EQ(Names(window), (QStringList{kFirst, kPlaying}));
        EXPECT_EQ(panelList.GetItemCount(), 2);
    });
    EXPECT_FALSE(fs::exists(recordings / kLast));
    EXPECT_FALSE(fs::exists(recordings / "20130502_103000_NOR_F.gps"));
    EXPECT_TRUE(fs::exists(recordings / kPlaying));
}

TEST_F(MainWindowFiles, SavingCopiesTheCheckedRecordingsWithTheirSidecarsUnderTheListsNames)
{
    TempDir saved;
    const QString folder = QString::fromStdString(saved.path().string());
    WithCard(1, [&](CKorviPlayerDlg& window) {
        // The list names the playing recording in capitals; its path's ".mp4" stays as it is.
        window.m_listRecordings.SetItemText(1, 0, QStringLiteral("20130502_102000_NOR_F.MP4"));
        Check(window, {0, 1});
        env.modal.QueueFolder(folder);
        env.modal.OnDialog(CCopyProgressDlg::IDD, [&](CDialog& dialog) {
            EXPECT_EQ(dialog.GetWindowText(), QStringLiteral("File Copy"));
            EXPECT_TRUE(WaitUntil([&] { return dialog.HasEnded(); }));
            EXPECT_EQ(dialog.Result(), IDOK);
            EXPECT_TRUE(dialog.GetDlgItem(CCopyProgressDlg::IDC_COUNTS)
                            ->GetWindowText()
                            .startsWith(QStringLiteral("5 of 5 files, ")));
        });
        window.SendMessage(WM_COMMAND, MAKEWPARAM(korvi::app::IDC_SAVE, BN_CLICKED), 0);
        EXPECT_EQ(env.modal.FolderTitles(), std::vector<QString>{"Save"});
        EXPECT_EQ(env.modal.FolderStarts(), std::vector<QString>{QString()});
        EXPECT_EQ(window.m_strLastCopyFolder, folder);
        EXPECT_EQ(State(window), CDShowGraph::kRunning);
        EXPECT_TRUE(env.modal.Boxes().empty());

        // The next save opens on that folder; cancelled there, nothing more happens.
        window.SendMessage(WM_COMMAND, MAKEWPARAM(korvi::app::IDC_SAVE, BN_CLICKED), 0);
        EXPECT_EQ(env.modal.FolderStarts().back(), folder);
    });
    // The first has no GPS sidecar (a folder stands in its place) and its G-sensor one is found
    // in capitals; each copy is exact.
    EXPECT_EQ(FilesIn(saved.path()), (std::vector<std::string>{"20130502_101500_EVT_F.MP4", "20130502_101500_EVT_F.gsf",
                                                               "20130502_102000_NOR_F.gps", "20130502_102000_NOR_F.gsf",
                                                               "20130502_102000_NOR_F.mp4"}));
    EXPECT_TRUE(ReadFile(saved / "20130502_101500_EVT_F.MP4") == ReadFile(recordings / kFirst));
    EXPECT_EQ(ReadFile(saved / "20130502_101500_EVT_F.gsf"), "20130502_101500_EVT_F.GSF");
    EXPECT_EQ(ReadFile(saved / "20130502_102000_NOR_F.gps"), "20130502_102000_NOR_F.gps");
}

TEST_F(MainWindowFiles, SavingAsksBeforeReplacingAndACancelLeavesNothing)
{
    fs::remove(recordings / "20130502_103000_NOR_F.gps");
    fs::remove(recordings / "20130502_103000_NOR_F.gsf");
    struct Case {
        const char* name;
        bool existing;          // the recording's copy is there already
        int answer;             // to the question
        bool cancelInProgress;  // Cancel pressed as the copy's dialog opens
        bool copied;
    };
    const Case cases[] = {
        {"no sidecars: the video only", false, 0, false, true},
        {"replace", true, IDYES, false, true},
        {"keep", true, IDNO, false, false},
        {"cancel the question", true, IDCANCEL, false, false},
        {"cancel the copy", false, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.modal = korvi::ui::ScriptedModalHost();
        TempDir saved;
        if (c.existing)
            saved.Write(kLast, "older");
        WithCard(-1, [&](CKorviPlayerDlg& window) {
            Check(window, {2});
            env.modal.QueueFolder(QString::fromStdString(saved.path().string()));
            if (c.answer)
                env.modal.QueueAnswer(c.answer);
            env.modal.OnDialog(CCopyProgressDlg::IDD, [&](CDialog& dialog) {
                if (c.cancelInProgress)
                    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                EXPECT_TRUE(WaitUntil([&] { return dialog.HasEnded(); }));
            });
            window.SendMessage(WM_COMMAND, MAKEWPARAM(korvi::app::IDC_SAVE, BN_CLICKED), 0);
            ASSERT_EQ(env.modal.Boxes().size(), c.existing ? 1u : 0u);
            if (c.existing) {
                EXPECT_EQ(env.modal.Boxes()[0].text, QString::fromLatin1(kLast) + " already exists.\nReplace it?");
            }
        });
        // Nothing but the finished copy or the file that was there: no part of a copy, no
        // temporary file.
        if (c.copied) {
            EXPECT_EQ(FilesIn(saved.path()), std::vector<std::string>{kLast});
            EXPECT_TRUE(ReadFile(saved / kLast) == ReadFile(recordings / kLast));
        } else if (c.existing) {
            EXPECT_EQ(FilesIn(saved.path()), std::vector<std::string>{kLast});
            EXPECT_EQ(ReadFile(saved / kLast), "older");
        } else {
            EXPECT_TRUE(FilesIn(saved.path()).empty());
        }
    }
}

}  // namespace

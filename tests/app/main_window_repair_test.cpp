// A recording cut by a power loss, played from the main window's list: the offer to repair a copy,
// the copy with its sidecars beside the untouched original, listed and playing; and everything that
// must leave the card as it was.
#include "app/recording_repair_job.h"
#include "app/repair_progress_dlg.h"
#include "catalogue/recording_filter.h"
#include "playing_window_fixture.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>
#include <QApplication>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>

using namespace korvi::test;
namespace fs = std::filesystem;

namespace {

constexpr const char* kReference = "20130502_101500_NOR_F.MP4";
constexpr const char* kCut = "20130502_102000_NOR_F.MP4";
constexpr const char* kCopy = "20130502_102000_NOR_F_repaired.MP4";
constexpr const char* kNext = "20130502_103000_EVT_R.MP4";  // another camera: never a reference

const QString kOffer = QStringLiteral(
    "This recording looks cut off (as by a power loss) and cannot be played.\n"
    "Repair a copy of it next to the original? The original is left unchanged.");
const QString kCannotPlay = QStringLiteral("Can't play a file.");

class MainWindowRepair : public PlayingWindowTest {
protected:
    // A healthy recording of the camera, the same camera's next recording cut before its index was
    // written, with its GPS and G-sensor sidecars (the latter named in capitals), and the rear
    // camera's next one.
    void SetUp() override
    {
        PlayingWindowTest::SetUp();
        ClipRequest request;
        request.name = "repair_source.mp4";
        request.seconds = 4;
        request.audio = "aac";
        request.motion = 4;
        const std::string whole = ReadFile(MakeClip(request));
        cutBytes = whole.substr(0, whole.size() * 3 / 5);
        fs::create_directories(recordings);
        fs::copy_file(MakeClip(request), recordings / kReference);
        fs::copy_file(MakeClip("repair_next.mp4", 2, "aac"), recordings / kNext);
        card.Write(std::string("Recordings/") + kCut, cutBytes);
        card.Write("Recordings/20130502_102000_NOR_F.gps", "gps of the cut recording");
        card.Write("Recordings/20130502_102000_NOR_F.GSF", "gsf of the cut recording");
        // Dated as a camera dates it, in the past: the copy must carry this date, not today's.
        fs::last_write_time(recordings / kCut, fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
    }

    // The started window listing the card's folder (All kinds); `check` runs after the cut
    // recording was double-clicked.
    void PlayCut(const std::function<void(CKorviPlayerDlg&)>& check)
    {
        ObservedMainWindow window(env.Services());
        RunStartup(window, env, [&] {
            window.m_strRootPath = QString::fromStdString(recordings.string());
            window.m_bFolderMode = 1;
            window.SetModelType(korvi::catalogue::kModelKX2);
            ASSERT_EQ(Names(window), (QStringList{kReference, kCut, kNext}));
            DoubleClick(window, 1);
            check(window);
            window.StopPlayback();
        });
    }
    static QStringList Names(CKorviPlayerDlg& window) { return ListNames(window.m_listRecordings); }
    std::map<std::string, std::string> Files() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(recordings))
            files[entry.path().filename().string()] = ReadFile(entry.path());
        return files;
    }
    QStringList BoxTexts() const
    {
        QStringList texts;
        for (const auto& box : env.modal.Boxes())
            texts << box.text;
        return texts;
    }
    // The progress dialog waited out, with each stage text it showed.
    void FollowProgress(QStringList* stages = nullptr, bool cancel = false)
    {
        env.modal.OnDialog(CRepairProgressDlg::IDD, [this, stages, cancel](CDialog& dialog) {
            EXPECT_EQ(dialog.GetWindowText(), QStringLiteral("Recording Repair"));
            EXPECT_EQ(dialog.GetDlgItem(CRepairProgressDlg::IDC_RECORDING)->GetWindowText(),
                      QStringLiteral("Repairing ") + kCut);
            if (cancel) {
                QApplication::processEvents();
                dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            }
            EXPECT_TRUE(WaitUntil(
                [&] {
                    if (stages) {
                        const QString stage = dialog.GetDlgItem(CRepairProgressDlg::IDC_STAGE)->GetWindowText();
                        if (stages->isEmpty() || stages->back() != stage)
                            *stages << stage;
                    }
                    return dialog.HasEnded();
                },
                60000));
            progressShown = true;
        });
    }

    TempDir card;
    const fs::path recordings = card.path() / "Recordings";
    std::string cutBytes;
    bool progressShown = false;
};

TEST_F(MainWindowRepair, YesMakesARepairedCopyWithItsSidecarsBesideTheOriginalAndPlaysIt)
{
    const auto before = Files();
    const auto cutTime = fs::last_write_time(recordings / kCut);
    QStringList stages;
    FollowProgress(&stages);
    env.modal.QueueAnswer(IDYES);
    PlayCut([&](CKorviPlayerDlg& window) {
        ASSERT_TRUE(progressShown);
        ASSERT_EQ(env.modal.Boxes().size(), 2u) << BoxTexts().join(" | ").toStdString();
        EXPECT_EQ(env.modal.Boxes()[0].text, kOffer);
        EXPECT_EQ(env.modal.Boxes()[0].type & 0x0F, static_cast<UINT>(MB_YESNO));
        EXPECT_EQ(env.modal.Boxes()[0].type & 0xF0, static_cast<UINT>(MB_ICONQUESTION));
        EXPECT_TRUE(env.modal.Boxes()[1].text.startsWith(QStringLiteral("The repaired copy was saved as ") + kCopy +
                                                         ".\nIt plays for 00:00:0"))
            << env.modal.Boxes()[1].text.toStdString();
        // The copy is listed after its original, with the same kind, camera and day; it is the
        // current, selected row and plays.
        EXPECT_EQ(Names(window), (QStringList{kReference, kCut, kCopy, kNext}));
        EXPECT_EQ(window.m_nCurrentRow, 2);
        EXPECT_EQ(window.m_listRecordings.GetNextItem(-1, LVNI_SELECTED), 2);
        EXPECT_EQ(window.m_fileListPanel.m_listFiles.GetNextItem(-1, LVNI_SELECTED), 2);
        EXPECT_EQ(State(window), CDShowGraph::kRunning);
        EXPECT_GE(window.m_player.GetDurationMs(), 1000);
        EXPECT_EQ(window.m_listRecordings.GetItemText(2, 1), window.m_listRecordings.GetItemText(1, 1));
    });
    // The stages in between pass too quickly for a short recording to be seen at every poll.
    ASSERT_FALSE(stages.isEmpty());
    EXPECT_EQ(stages.front(), QStringLiteral("Reading the recording… 0%"));
    EXPECT_EQ(stages.back(), QStringLiteral("Copying the GPS and G-sensor files…"));

    // Everything that was there is as it was; beside it, the copy and its sidecars, under the
    // copy's name with each sidecar's own extension.
    auto after = Files();
    EXPECT_EQ(after.size(), before.size() + 3);
    for (const auto& [name, bytes] : before)
        EXPECT_TRUE(after[name] == bytes) << name << " changed";
    EXPECT_EQ(after["20130502_102000_NOR_F_repaired.gps"], "gps of the cut recording");
    EXPECT_EQ(after["20130502_102000_NOR_F_repaired.GSF"], "gsf of the cut recording");
    ASSERT_TRUE(after.count(kCopy));
    EXPECT_GT(after[kCopy].size(), cutBytes.size() / 2);
    EXPECT_EQ(fs::last_write_time(recordings / kCopy), cutTime);
}

TEST_F(MainWindowRepair, NoWritesNothingAndTheNextRecordingPlaysAsBefore)
{
    const auto before = Files();
    env.modal.QueueAnswer(IDNO);
    PlayCut([&](CKorviPlayerDlg& window) {
        EXPECT_EQ(BoxTexts(), QStringList{kOffer});
        EXPECT_FALSE(progressShown);
        EXPECT_EQ(window.m_nCurrentRow, 2);
        EXPECT_EQ(State(window), CDShowGraph::kRunning);
    });
    EXPECT_EQ(Files(), before);
}

TEST_F(MainWindowRepair, AFileThatIsNotACutRecordingGetsThePlainRefusal)
{
    std::mt19937 random(5);
    std::string noise(200000, '\0');
    for (char& c : noise)
        c = char(random());
    std::string notes;
    while (notes.size() < 4096)  // long enough to be listed
        notes += "recorded notes, not a video\n";
    for (const std::string& bytes : {noise, notes}) {
        env.modal = korvi::ui::ScriptedModalHost();
        card.Write(std::string("Recordings/") + kCut, bytes);
        const auto before = Files();
        PlayCut([&](CKorviPlayerDlg& window) {
            EXPECT_EQ(BoxTexts(), QStringList{kCannotPlay});
            EXPECT_EQ(window.m_nCurrentRow, 2);
        });
        EXPECT_FALSE(progressShown);
        EXPECT_EQ(Files(), before);
    }
}

TEST_F(MainWindowRepair, AFailedOrCancelledRepairSaysWhyAndLeavesTheCardAsItWas)
{
    struct Case {
        const char* name;
        bool withoutReference;  // the cut recording is the camera's only one
        double fileLimit;       // no file may grow beyond this many times the cut recording's size; 0: no limit
        bool bigSidecar;        // the GPS sidecar is three times the cut recording's size
        bool cancel;
        bool endedFromOutside;  // the progress dialog ends before its first poll, as a test host ends it
        QString message;        // after the offer; empty: none
    };
    const Case cases[] = {
        {"disk full", false, 0.25, false, false, false,
         QStringLiteral("The repaired copy could not be written (is the disk full?). No file was left behind.")},
        {"disk full at the sidecars: the copy is taken away again", false, 2, true, false, false,
         QStringLiteral("The repaired copy could not be written (is the disk full?). No file was left behind.")},
        {"cancelled", false, 0, false, true, false, QString()},
        {"ended from outside", false, 0, false, false, true, QString()},
        // Last: the reference stays away.
        {"no recording to take the picture's settings from", true, 0, false, false, false,
         QStringLiteral("The repair takes the picture settings from a healthy recording of the same camera in the same "
                        "folder, and none there fits this one. No file was written.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.modal = korvi::ui::ScriptedModalHost();
        progressShown = false;
        if (c.withoutReference)
            fs::remove(recordings / kReference);
        card.Write("Recordings/20130502_102000_NOR_F.gps",
                   c.bigSidecar ? std::string(cutBytes.size() * 3, 'g') : "gps of the cut recording");
        const auto before = Files();
        if (!c.endedFromOutside)
            FollowProgress(nullptr, c.cancel);
        env.modal.QueueAnswer(IDYES);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        if (c.fileLimit > 0) {
            std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
            rlimit limited = saved;
            limited.rlim_cur = static_cast<rlim_t>(cutBytes.size() * c.fileLimit);
            setrlimit(RLIMIT_FSIZE, &limited);
        }
        ObservedMainWindow window(env.Services());
        RunStartup(window, env, [&] {
            window.m_strRootPath = QString::fromStdString(recordings.string());
            window.m_bFolderMode = 1;
            window.SetModelType(korvi::catalogue::kModelKX2);
            const int row = static_cast<int>(Names(window).indexOf(kCut));
            DoubleClick(window, row);
            setrlimit(RLIMIT_FSIZE, &saved);
            EXPECT_EQ(progressShown, !c.endedFromOutside);
            EXPECT_EQ(env.modal.Dialogs(), (std::vector<UINT>{korvi::app::IDD_MAIN_WINDOW, CRepairProgressDlg::IDD}));
            QStringList expected{kOffer};
            if (!c.message.isEmpty())
                expected << c.message;
            EXPECT_EQ(BoxTexts(), expected);
            // As with any recording that does not play, the next one does.
            EXPECT_EQ(window.m_nCurrentRow, row + 1);
            EXPECT_EQ(State(window), CDShowGraph::kRunning);
            window.StopPlayback();
        });
        EXPECT_EQ(Files(), before);
    }
}

// Run by app_repair_read_only on a folder mounted read-only; elsewhere on a folder without write
// permission, which binds everyone but root.
TEST_F(MainWindowRepair, OnAReadOnlyCardTheUserIsToldAndNothingIsOffered)
{
    fs::path cut = recordings / kCut;
    bool madeReadOnly = false;
    if (const char* given = std::getenv("KORVI_READ_ONLY_CUT")) {
        cut = given;
    } else if (geteuid() != 0) {
        fs::permissions(recordings, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        madeReadOnly = true;
    } else {
        GTEST_SKIP() << "root writes into any folder that is not mounted read-only: app_repair_read_only runs this";
    }
    const fs::path folder = cut.parent_path();
    std::vector<std::string> before;
    for (const auto& entry : fs::directory_iterator(folder))
        before.push_back(entry.path().filename().string());
    ObservedMainWindow window(env.Services());
    RunStartup(window, env, [&] {
        window.m_strRootPath = QString::fromStdString(folder.string());
        window.m_bFolderMode = 1;
        window.SetModelType(korvi::catalogue::kModelKX2);
        const int row = static_cast<int>(Names(window).indexOf(QString::fromStdString(cut.filename().string())));
        ASSERT_GE(row, 0);
        DoubleClick(window, row);
        EXPECT_EQ(BoxTexts(),
                  QStringList{QStringLiteral(
                      "This recording looks cut off (as by a power loss) and cannot be played.\n"
                      "Its card or folder is read-only, so no repaired copy can be made next to it. Copy it to a "
                      "writable folder to repair it there.")});
        EXPECT_FALSE(progressShown);
        window.StopPlayback();
    });
    std::vector<std::string> after;
    for (const auto& entry : fs::directory_iterator(folder))
        after.push_back(entry.path().filename().string());
    EXPECT_EQ(after, before);
    if (madeReadOnly)
        fs::permissions(recordings, fs::perms::owner_write, fs::perm_options::add);
}

TEST(RepairedCopyName, TakesTheFirstNameWhoseRecordingAndSidecarsAreFree)
{
    struct Case {
        const char* name;
        std::vector<std::string> present;
        const char* expected;
    };
    const Case cases[] = {
        {"nothing there", {}, "20130502_102000_NOR_F_repaired.MP4"},
        {"a copy made before", {"20130502_102000_NOR_F_repaired.MP4"}, "20130502_102000_NOR_F_repaired2.MP4"},
        {"only a sidecar, in other letters",
         {"20130502_102000_nor_f_REPAIRED.gps"},
         "20130502_102000_NOR_F_repaired2.MP4"},
        {"two made before",
         {"20130502_102000_NOR_F_repaired.MP4", "20130502_102000_NOR_F_repaired2.gsf"},
         "20130502_102000_NOR_F_repaired3.MP4"},
        {"another recording's copy", {"20130502_101500_NOR_F_repaired.MP4"}, "20130502_102000_NOR_F_repaired.MP4"},
    };
    for (const Case& c : cases) {
        TempDir folder;
        const fs::path recording = folder.Write(kCut, "cut");
        for (const std::string& name : c.present)
            folder.Write(name, "there");
        const auto copy = korvi::app::RepairedCopyName(recording);
        ASSERT_TRUE(copy) << c.name;
        EXPECT_EQ(*copy, folder / c.expected) << c.name;
    }
    TempDir full;
    const fs::path recording = full.Write(kCut, "cut");
    full.Write("20130502_102000_NOR_F_repaired.MP4", "there");
    for (int n = 2; n <= 100; ++n)
        full.Write("20130502_102000_NOR_F_repaired" + std::to_string(n) + ".MP4", "there");
    EXPECT_FALSE(korvi::app::RepairedCopyName(recording));
}

// The suffix leaves the name where the list's filters read it: the copy is listed under the same
// day, kind and camera as its original, and under no other.
TEST(RepairedCopyName, TheCopyPassesTheFiltersItsOriginalPasses)
{
    using korvi::catalogue::NameMatches;
    using korvi::catalogue::RecordingFilter;
    const RecordingFilter filters[] = {
        {"", "", korvi::catalogue::kModelKX2, std::nullopt},
        {"NOR", "_F", korvi::catalogue::kModelKX2, std::string("20130502")},
        {"EVT", "", korvi::catalogue::kModelKX2, std::nullopt},
        {"", "_R", korvi::catalogue::kModelKX2, std::nullopt},
        {"", "", korvi::catalogue::kModelKX2, std::string("20130503")},
    };
    for (const std::string original : {"20130502_102000_NOR_F.MP4", "20130502_102000_NOR_R.avi"}) {
        TempDir folder;
        const auto copy = korvi::app::RepairedCopyName(folder.Write(original, "cut"));
        ASSERT_TRUE(copy);
        const std::string name = copy->filename().string();
        for (const RecordingFilter& filter : filters)
            EXPECT_EQ(NameMatches(name, filter), NameMatches(original, filter))
                << name << " with " << filter.kindCode << filter.cameraSuffix;
    }
}

}  // namespace

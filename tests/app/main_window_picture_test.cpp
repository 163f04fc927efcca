// The picture of the open recording from the main window: flip and mirror as the user presses
// them, before and across recordings, and the capture of the frame on screen to a JPEG file.
#include "playing_window_fixture.h"
#include "run_process.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QImageReader>
#include <filesystem>

using namespace korvi::test;

namespace {

class MainWindowPicture : public PlayingWindowTest {
protected:
    static QImage Grab(CKorviPlayerDlg& window)
    {
        QImage frame;
        EXPECT_TRUE(window.m_player.GrabFrame(&frame));
        return frame;
    }
    // While playing, the frames already decoded show first: the change is seen within a few.
    static ::testing::AssertionResult Turns(CKorviPlayerDlg& window, const Corners& expected)
    {
        Corners seen{};
        if (WaitUntil(
                [&] {
                    seen = CornersOf(Grab(window));
                    return seen == expected;
                },
                3000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the frames do not turn: " << DescribePixels(Grab(window));
    }
    static QImage Shown(CKorviPlayerDlg& window) { return window.m_videoWindow.Widget()->grab().toImage(); }
    static std::vector<std::string> FilesIn(const std::filesystem::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Presses Capture and answers its save dialog with `typed` in `folder` (empty: cancel); keeps
    // what the dialog offered and the graph's state while it was open.
    struct Capture {
        korvi::ui::ScriptedModalHost::SaveRequest offered;
        int stateDuringDialog = -2;
    };
    Capture PressCapture(CKorviPlayerDlg& window, const std::filesystem::path& folder, const QString& typed)
    {
        Capture capture;
        env.modal.QueueSaveFile([&](const korvi::ui::ScriptedModalHost::SaveRequest& request) {
            capture.offered = request;
            capture.stateDuringDialog = State(window);
            return typed.isEmpty() ? QString() : QString::fromStdString(folder.string()) + '/' + typed;
        });
        window.SendMessage(WM_COMMAND, MAKEWPARAM(korvi::app::IDC_CAPTURE, BN_CLICKED), 0);
        return capture;
    }
};

TEST_F(MainWindowPicture, FlipAndMirrorStayAcrossRecordingsFromTheirFirstFrame)
{
    const auto first = MakeClip("first.mp4", 2);
    const auto second = MakeClip("second.avi", 2);
    WithRows({first, second}, [&](CKorviPlayerDlg& window) {
        // Flip pressed with nothing open: only the flag.
        window.SendMessage(WM_COMMAND, MAKEWPARAM(korvi::app::IDC_FLIP, BN_CLICKED), 0);
        EXPECT_EQ(window.m_bFlip, 1);

        // The recording opened afterwards shows upside down from its first picture on.
        window.m_nCurrentRow = 0;
        ASSERT_TRUE(window.OpenRecording(first.string()));
        Corners firstSeen = CornersOf(Shown(window));
        ASSERT_TRUE(WaitUntil(
            [&] {
                firstSeen = CornersOf(Shown(window));
                return firstSeen.topLeft != Patch::Other;
            },
            5000));
        EXPECT_EQ(firstSeen, kFlipped) << DescribePixels(Shown(window));
        EXPECT_EQ(CornersOf(Grab(window)), kFlipped);
        window.m_listRecordings.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        window.OnPlayPause();
        ASSERT_EQ(State(window), CDShowGraph::kRunning);

        // Presses during playback, each seen at once on the grabbed frame.
        struct Press {
            UINT command;
            Corners expected;
            BYTE flip, mirror;
        };
        for (const Press& press :
             {Press{korvi::app::IDC_MIRROR, kFlippedAndMirrored, 1, 1}, Press{korvi::app::IDC_FLIP, kMirrored, 0, 1}}) {
            window.SendMessage(WM_COMMAND, MAKEWPARAM(press.command, BN_CLICKED), 0);
            EXPECT_TRUE(Turns(window, press.expected)) << press.command;
            EXPECT_EQ(window.m_bFlip, press.flip);
            EXPECT_EQ(window.m_bMirror, press.mirror);
        }

        // The next recording keeps the mirror; flip twice leaves it as it was.
        DoubleClick(window, 1);
        ASSERT_EQ(State(window), CDShowGraph::kRunning);
        EXPECT_EQ(CornersOf(Grab(window)), kMirrored);
        window.SendMessage(WM_COMMAND, MAKEWPARAM(korvi::app::IDC_FLIP, BN_CLICKED), 0);
        EXPECT_TRUE(Turns(window, kFlippedAndMirrored));
        window.SendMessage(WM_COMMAND, MAKEWPARAM(korvi::app::IDC_FLIP, BN_CLICKED), 0);
        EXPECT_EQ(window.m_bFlip, 0);
        EXPECT_TRUE(Turns(window, kMirrored));
        window.SendMessage(WM_COMMAND, MAKEWPARAM(korvi::app::IDC_MIRROR, BN_CLICKED), 0);
        EXPECT_TRUE(Turns(window, kUpright));
        EXPECT_EQ(window.m_bMirror, 0);

        // Stopping keeps the flags for the next recording.
        window.SendMessage(WM_COMMAND, MAKEWPARAM(korvi::app::IDC_FLIP, BN_CLICKED), 0);
        window.StopPlayback();
        EXPECT_EQ(window.m_bFlip, 1);
        DoubleClick(window, 0);
        EXPECT_EQ(CornersOf(Grab(window)), kFlipped);
    });
}

TEST_F(MainWindowPicture, CaptureSuggestsTheFirstFreeNameAndResumesOnlyWhatPlayed)
{
    const auto clip = MakeClip("x.avi", 4);
    TempDir folder;
    WithRows({clip},
             [&](CKorviPlayerDlg& window) {
                 window.m_strRootPath = QString::fromStdString(clip.parent_path().string());
                 // Nothing open: no dialog.
                 window.SendMessage(WM_COMMAND, MAKEWPARAM(korvi::app::IDC_CAPTURE, BN_CLICKED), 0);
                 EXPECT_TRUE(env.modal.SaveRequests().empty());

                 DoubleClick(window, 0);
                 ASSERT_EQ(State(window), CDShowGraph::kRunning);
                 // The first capture: no folder yet. Playing, it pauses for the dialog and plays on.
                 Capture first = PressCapture(window, folder.path(), "X_001.jpg");
                 EXPECT_EQ(first.offered.suggestedName, QStringLiteral("X_001.jpg"));
                 EXPECT_EQ(first.offered.folder, QString());
                 EXPECT_EQ(first.offered.filter, QStringLiteral("jpeg file (*.jpg)"));
                 EXPECT_EQ(first.stateDuringDialog, CDShowGraph::kPaused);
                 EXPECT_EQ(State(window), CDShowGraph::kRunning);

                 // From then on the folder is the last capture's and the counter the first free one.
                 const Capture second = PressCapture(window, folder.path(), QString());  // cancelled
                 EXPECT_EQ(second.offered.suggestedName, QStringLiteral("X_002.jpg"));
                 EXPECT_EQ(second.offered.folder, QString::fromStdString(folder.path().string()));
                 EXPECT_EQ(State(window), CDShowGraph::kRunning);

                 // The ".jpg" rule, capturing while paused: it stays paused.
                 window.OnPlayPause();
                 ASSERT_EQ(State(window), CDShowGraph::kPaused);
                 for (const char* typed : {"shot.JPG", "shot", "shot.png"}) {
                     const Capture paused = PressCapture(window, folder.path(), QString::fromLatin1(typed));
                     EXPECT_EQ(paused.stateDuringDialog, CDShowGraph::kPaused) << typed;
                     EXPECT_EQ(State(window), CDShowGraph::kPaused) << typed;
                 }
                 EXPECT_EQ(FilesIn(folder.path()), (std::vector<std::string>{"X_001.jpg", "shot.jpg", "shot.png.jpg"}));
                 for (const char* name : {"X_001.jpg", "shot.jpg", "shot.png.jpg"}) {
                     QImageReader reader(QString::fromStdString((folder / name).string()));
                     EXPECT_EQ(reader.format(), QByteArray("jpeg")) << name;
                     EXPECT_EQ(reader.size(), QSize(320, 240)) << name;
                 }
                 // A name taken by another file is skipped too.
                 std::filesystem::rename(folder / "shot.jpg", folder / "X_002.jpg");
                 EXPECT_EQ(PressCapture(window, folder.path(), QString()).offered.suggestedName,
                           QStringLiteral("X_003.jpg"));
             },
             {QStringLiteral("X.AVI")});
}

TEST_F(MainWindowPicture, TheCaptureIsTheNativeFrameAsShownAndAsKorviToolGrabsIt)
{
    ClipRequest request;
    request.name = "native.mp4";
    request.size = "800x448";  // neither the video window's size nor its shape
    request.seconds = 3;
    request.motion = 4;  // every frame differs: the wrong one would show
    const auto clip = MakeClip(request);
    TempDir folder;
    constexpr int kAtMs = 1400;
    constexpr int kBrightness = 40;
    WithRows({clip}, [&](CKorviPlayerDlg& window) {
        window.m_strRootPath = QString::fromStdString(clip.parent_path().string());
        DoubleClick(window, 0);
        window.OnPlayPause();
        ASSERT_EQ(State(window), CDShowGraph::kPaused);
        window.SendMessage(WM_COMMAND, MAKEWPARAM(korvi::app::IDC_FLIP, BN_CLICKED), 0);
        window.SendMessage(WM_COMMAND, MAKEWPARAM(korvi::app::IDC_MIRROR, BN_CLICKED), 0);
        window.m_sliderBrightness.SetPos(kBrightness);
        window.OnHScroll(TB_THUMBTRACK, 0, &window.m_sliderBrightness);
        window.m_transport.SeekTo(kAtMs, korvi::playback::Transport::Seek::Exact);
        PressCapture(window, folder.path(), "capture.jpg");
    });
    const auto tool = RunTool({"frame", clip.string(), "--at", std::to_string(kAtMs), "--flip", "--mirror",
                               "--brightness", std::to_string(kBrightness), "-o", (folder / "tool.jpg").string()});
    ASSERT_EQ(tool.exitCode, 0) << tool.err;

    const QImage captured(QString::fromStdString((folder / "capture.jpg").string()));
    const QImage grabbed(QString::fromStdString((folder / "tool.jpg").string()));
    ASSERT_EQ(captured.size(), QSize(800, 448));
    ASSERT_EQ(grabbed.size(), captured.size());
    int worst = 0;
    for (int y = 0; y < captured.height(); ++y) {
        for (int x = 0; x < captured.width(); ++x) {
            const QRgb a = captured.pixel(x, y), b = grabbed.pixel(x, y);
            worst = std::max(
                {worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    }
    EXPECT_EQ(worst, 0) << "the capture is not the frame korvi-tool grabs at " << kAtMs << " ms";
    // The neighbouring frames differ, so the comparison above tells frames apart.
    const auto before = RunTool({"frame", clip.string(), "--at", std::to_string(kAtMs - 100), "--flip", "--mirror",
                                 "--brightness", std::to_string(kBrightness), "-o", (folder / "before.jpg").string()});
    ASSERT_EQ(before.exitCode, 0) << before.err;
    EXPECT_NE(QImage(QString::fromStdString((folder / "before.jpg").string())), grabbed);
}

}  // namespace

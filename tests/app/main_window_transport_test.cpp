// Playback from the main window on generated clips: the list's rows play one after another, the
// timeline follows, the transport's buttons, keys and sliders act, and what cannot play says so.
#include "app/ffdshow_alert_dlg.h"
#include "platform/sys/wave_out.h"
#include "playing_window_fixture.h"

#include <gst/gst.h>
#include <gtest/gtest.h>
#include <QTest>
#include <filesystem>
#include <fstream>

using namespace korvi::test;
using korvi::app::IDC_MUTE;

namespace {

// Helpers over PlayingWindowTest that read what a user would see: the play button's face, the
// elapsed label and the message boxes shown so far.
class MainWindowTransport : public PlayingWindowTest {
protected:
    // The pause face counts only when the bitmap id 197 and the "Pause" tooltip agree, so a
    // half-updated button reads as not playing.
    static bool ShowsPause(CKorviPlayerDlg& window)
    {
        return window.m_btnPlay.m_bmpNormal.ResourceId() == 197 &&
               window.m_btnPlay.ToolTip().GetToolText(&window.m_btnPlay) == QStringLiteral("Pause");
    }
    static QString Elapsed(CKorviPlayerDlg& window) { return window.m_staticElapsed.GetWindowText(); }
    // Counts boxes with exactly this text over the whole Environment, which the fixture keeps
    // across WithRows calls, so callers compare against a count taken beforehand.
    static int Boxes(Environment& env, const QString& text)
    {
        return static_cast<int>(std::count_if(env.modal.Boxes().begin(), env.modal.Boxes().end(),
                                              [&](const auto& box) { return box.text == text; }));
    }
    // Creates the decoder's key empty; an ASSERT failure here returns from this helper only, not
    // from the test.
    static void AddDecoderKey()
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\GNU\\ffdshow", KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
        RegCloseKey(key);
    }
};

TEST_F(MainWindowTransport, ARowPlaysToItsEndAndTheNextStartsUntilTheLastStops)
{
    const auto first = MakeClip("first.mp4", 1);
    const auto second = MakeClip("second.avi", 1);
    WithRows({first, second}, [&](CKorviPlayerDlg& window) {
        window.OnPrevFile();  // nothing is current yet
        EXPECT_EQ(window.m_nCurrentRow, -1);

        window.m_nMapState = CKorviPlayerDlg::kMapSmall;  // a map that followed the drive
        // kMapSmall is set before playing so the stop at the end can be seen to close the map.
        DoubleClick(window, 0);
        EXPECT_EQ(window.m_nCurrentRow, 0);
        EXPECT_EQ(State(window), CDShowGraph::kRunning);
        EXPECT_TRUE(window.m_transport.IsTicking());
        EXPECT_TRUE(ShowsPause(window));
        // A one-second clip shows 00:00:01, and the position slider's range is the duration in
        // milliseconds, which later tests use for thumb positions.
        EXPECT_EQ(window.m_staticDuration.GetWindowText(), QStringLiteral("00:00:01"));
        EXPECT_EQ(window.m_staticFileName.GetWindowText(), QStringLiteral("first.mp4"));
        EXPECT_EQ(window.m_sliderPosition.GetRangeMax(), static_cast<int>(window.m_player.GetDurationMs()));

        window.OnPrevFile();  // the first row has none before it
        EXPECT_EQ(window.m_nCurrentRow, 0);

        // The timer finds the end and moves on; the second row is selected and plays.
        ASSERT_TRUE(WaitUntil([&] { return window.m_nCurrentRow == 1; }, 8000));
        EXPECT_EQ(State(window), CDShowGraph::kRunning);
        EXPECT_EQ(window.m_listRecordings.GetNextItem(-1, LVNI_SELECTED), 1);
        EXPECT_EQ(window.m_staticFileName.GetWindowText(), QStringLiteral("second.avi"));
        // A position above 0 shows the timer drives the slider for the newly opened clip as well.
        EXPECT_TRUE(WaitUntil([&] { return window.m_sliderPosition.GetPos() > 0; }, 5000));

        // Next on the last row: everything stops and the map closes.
        window.OnNextFile();
        EXPECT_EQ(window.m_nCurrentRow, -1);
        EXPECT_EQ(window.m_player.GetGraph(), nullptr);
        EXPECT_FALSE(window.m_transport.IsTicking());
        EXPECT_EQ(Elapsed(window), QStringLiteral("00:00:00"));
        EXPECT_EQ(window.m_staticDuration.GetWindowText(), QStringLiteral("00:00:00"));
        EXPECT_EQ(window.m_staticFileName.GetWindowText(), QString());
        EXPECT_EQ(window.m_sliderPosition.GetPos(), 0);
        EXPECT_EQ(window.m_nMapState, CKorviPlayerDlg::kMapNone);
        EXPECT_FALSE(ShowsPause(window));
    });
}

// The card pulled while a recording plays hides the picture; the next recording played, from the card
// put back, shows it again.
TEST_F(MainWindowTransport, AfterTheCardWasPulledTheNextRecordingShowsItsPicture)
{
    const auto clip = MakeClip("card.mp4", 1);
    // The clip's own directory, with a trailing slash like the other volume roots, stands in as
    // the card.
    const std::string root = clip.parent_path().string() + "/";
    WithRows({clip}, [&](CKorviPlayerDlg& window) {
        env.services.volumes.Add({root, "CARD", true});
        window.m_strRootPath = QString::fromStdString(root);
        DoubleClick(window, 0);
        ASSERT_EQ(State(window), CDShowGraph::kRunning);
        EXPECT_TRUE(window.m_videoWindow.IsWindowVisible());

        // The removal is handled asynchronously; the cleared root path is the sign the window
        // handled it, hence the wait.
        env.services.volumes.Remove(root);
        ASSERT_TRUE(WaitUntil([&] { return window.m_strRootPath.isEmpty(); }, 5000));
        EXPECT_FALSE(window.m_videoWindow.IsWindowVisible());

        env.services.volumes.Add({root, "CARD", true});
        window.m_strRootPath = QString::fromStdString(root);
        // The row is inserted anew at the top so that row 0 names the clip for the double-click.
        window.m_listRecordings.InsertItem(0,
                                           QStringList{"card.mp4", {}, {}, "0", QString::fromStdString(clip.string())});
        DoubleClick(window, 0);
        ASSERT_EQ(State(window), CDShowGraph::kRunning);
        EXPECT_TRUE(window.m_videoWindow.IsWindowVisible());
    });
}

TEST_F(MainWindowTransport, KeysPauseAndStepAHeldThumbStaysAndARewindToTheStartMovesOn)
{
    const auto clip = MakeClip("four.mp4", 4);
    const auto after = MakeClip("after.mp4", 1);
    WithRows({clip, after}, [&](CKorviPlayerDlg& window) {
        window.m_listRecordings.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        QWidget* keys = window.m_listRecordings.Widget();
        QTest::keyClick(keys, Qt::Key_Space);  // plays the selected row
        ASSERT_EQ(State(window), CDShowGraph::kRunning);
        ASSERT_TRUE(WaitUntil([&] { return Elapsed(window) == QStringLiteral("00:00:01"); }, 5000));

        // The user holds the thumb: the timer leaves it alone while the labels go on.
        window.m_sliderPosition.m_bPressed = 1;
        // The slider's units are milliseconds, so 3500 is three and a half seconds into the
        // four-second clip; the timer must not move it while m_bPressed is set, even as the
        // elapsed label advances.
        window.m_sliderPosition.SetPos(3500);
        ASSERT_TRUE(WaitUntil([&] { return Elapsed(window) == QStringLiteral("00:00:02"); }, 5000));
        EXPECT_EQ(window.m_sliderPosition.GetPos(), 3500);
        window.m_sliderPosition.m_bPressed = 0;

        // Space toggles, so this second press pauses.
        QTest::keyClick(keys, Qt::Key_Space);
        EXPECT_EQ(State(window), CDShowGraph::kPaused);
        EXPECT_FALSE(ShowsPause(window));
        EXPECT_TRUE(window.m_transport.IsTicking());  // pausing keeps the timer
        QTest::keyClick(keys, Qt::Key_Return);        // swallowed: nothing closes, nothing plays
        EXPECT_EQ(State(window), CDShowGraph::kPaused);

        QTest::keyClick(keys, Qt::Key_Right);  // one second on, paused
        EXPECT_EQ(Elapsed(window), QStringLiteral("00:00:03"));
        EXPECT_EQ(window.m_nCurrentRow, 0);
        // Back to the very start of a paused recording counts as its end: the next row plays.
        for (int i = 0; i < 4 && window.m_nCurrentRow == 0; ++i)
            QTest::keyClick(keys, Qt::Key_Left);
        // From 00:00:03, three one-second steps back reach the start and a fourth covers any
        // fraction past three; the loop stops as soon as the row changes.
        EXPECT_EQ(window.m_nCurrentRow, 1);
        EXPECT_EQ(State(window), CDShowGraph::kRunning);
    });
}

TEST_F(MainWindowTransport, SpeedVolumeAndMute)
{
    const auto clip = MakeClip("speed.mp4", 4);
    WithRows({clip}, [&](CKorviPlayerDlg& window) {
        DoubleClick(window, 0);
        // Paused first so the speed can be chosen without a scroll notification.
        window.OnPlayPause();
        ASSERT_EQ(State(window), CDShowGraph::kPaused);
        // Slowest: the table's 0.2 is stored and the graph plays it at its lowest, 0.5.
        window.m_sliderSpeed.SetPos(1);
        // No OnHScroll follows SetPos(1), yet resuming plays at 0.5, so the stored speed is
        // applied when playback resumes.
        window.OnPlayPause();
        EXPECT_EQ(State(window), CDShowGraph::kRunning);
        EXPECT_EQ(window.m_player.GetGraph()->GetRate(), 0.5f);
        EXPECT_TRUE(ShowsPause(window));
        window.m_sliderSpeed.SetPos(9);
        // Here OnHScroll is called directly, since SetPos gives no notification, and the running
        // graph takes position 9's 2.0 at once.
        window.OnHScroll(TB_THUMBTRACK, 0, &window.m_sliderSpeed);
        EXPECT_EQ(window.m_player.GetGraph()->GetRate(), 2.0f);

        korvi::sys::WaveOut& waveOut = *env.services.Set().system.waveOut;
        struct Case {
            int position;
            DWORD volume;
            int muteChecked;
            UINT muteBitmap;
        };
        // The volume holds the same level in both 16-bit halves, one per channel; the expected
        // levels equal position × 65535 / 100, truncated: 50 gives 32767 and 99 gives 64879. Only
        // position 0 checks mute and shows bitmap 220; the others keep 223.
        for (const Case c :
             {Case{50, 32767u << 16 | 32767u, 0, 223}, Case{99, 64879u << 16 | 64879u, 0, 223}, Case{0, 0, 1, 220}}) {
            window.m_sliderVolume.SetPos(c.position);
            window.OnHScroll(TB_THUMBTRACK, 0, &window.m_sliderVolume);
            EXPECT_EQ(waveOut.Volume(), c.volume) << c.position;
            EXPECT_EQ(window.m_btnMute.GetCheck(), c.muteChecked) << c.position;
            EXPECT_EQ(window.m_btnMute.m_bmpNormal.ResourceId(), c.muteBitmap) << c.position;
        }
        // The mute button silences and gives the slider's volume back.
        window.m_sliderVolume.SetPos(50);
        window.OnHScroll(TB_THUMBTRACK, 0, &window.m_sliderVolume);
        // The check is set before the click message, where a real click would leave it.
        window.m_btnMute.SetCheck(1);
        window.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MUTE, BN_CLICKED), 0);
        EXPECT_EQ(waveOut.Volume(), 0u);
        EXPECT_EQ(window.m_btnMute.m_bmpNormal.ResourceId(), 220u);
        window.m_btnMute.SetCheck(0);
        window.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MUTE, BN_CLICKED), 0);
        EXPECT_EQ(waveOut.Volume(), 32767u << 16 | 32767u);
        EXPECT_EQ(window.m_btnMute.m_bmpNormal.ResourceId(), 223u);
    });
}

TEST_F(MainWindowTransport, TheFileListPanelPlaysARowAndThePanelsFollow)
{
    const auto first = MakeClip("first.mp4", 1);
    const auto second = MakeClip("second.avi", 2);
    WithRows({first, second}, [&](CKorviPlayerDlg& window) {
        // The panel's list starts empty here; its rows are copied from the main list, with the
        // name in column 0 and the path in column 4.
        CConfigListCtrl& panelList = window.m_fileListPanel.m_listFiles;
        for (int row = 0; row < 2; ++row)
            panelList.InsertItem(row, QStringList{window.m_listRecordings.GetItemText(row, 0),
                                                  {},
                                                  {},
                                                  "0",
                                                  window.m_listRecordings.GetItemText(row, 4)});
        NMITEMACTIVATE item;
        item.hdr.idFrom = korvi::app::IDC_PANEL_LIST;
        item.hdr.code = NM_DBLCLK;
        item.iItem = 1;
        // hdr is the first member of NMITEMACTIVATE, so the pointer passed as lParam also reaches
        // iItem; a double-click on panel row 1 must play main row 1 and select it there.
        window.m_fileListPanel.SendMessage(WM_NOTIFY, korvi::app::IDC_PANEL_LIST, reinterpret_cast<LPARAM>(&item.hdr));
        EXPECT_EQ(window.m_nCurrentRow, 1);
        EXPECT_EQ(State(window), CDShowGraph::kRunning);
        EXPECT_EQ(window.m_listRecordings.GetNextItem(-1, LVNI_SELECTED), 1);

        // The panels' twins show what the main window shows.
        EXPECT_EQ(window.m_controlPanel.m_btnPlay.m_bmpNormal.ResourceId(), 197u);
        // The two-second clip gives 00:00:02, and the panel's slider range follows the player's
        // duration just as the main slider's does.
        EXPECT_EQ(window.m_controlPanel.m_staticDuration.GetWindowText(), QStringLiteral("00:00:02"));
        EXPECT_EQ(window.m_controlPanel.m_sliderPosition.GetRangeMax(),
                  static_cast<int>(window.m_player.GetDurationMs()));
        EXPECT_EQ(window.m_titlePanel.m_staticFileName.GetWindowText(), QStringLiteral("second.avi"));

        // Full screen while playing: the pointer hides when its time runs out, and moving shows it.
        window.SendMessage(WM_COMMAND, MAKEWPARAM(korvi::app::IDC_EXTEND, BN_CLICKED), 0);
        const auto pointer = [&] { return window.Widget()->cursor().shape(); };
        // A mouse move starts the pointer timer; WM_TIMER is then sent directly instead of waiting
        // for it to fire.
        window.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(300, 300));
        EXPECT_TRUE(window.HasTimer(CKorviPlayerDlg::kPointerTimer));
        EXPECT_EQ(pointer(), Qt::ArrowCursor);
        window.SendMessage(WM_TIMER, CKorviPlayerDlg::kPointerTimer);
        EXPECT_EQ(pointer(), Qt::BlankCursor);
        // A move to a new position brings the arrow back.
        window.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(310, 300));
        EXPECT_EQ(pointer(), Qt::ArrowCursor);

        // The control panel's play button pauses the main window's player; paused, the pointer stays.
        window.m_controlPanel.SendMessage(WM_COMMAND, MAKEWPARAM(korvi::app::IDC_PANEL_PLAY, BN_CLICKED), 0);
        EXPECT_EQ(State(window), CDShowGraph::kPaused);
        // 200 is the control panel's play face while paused, against 197 while playing.
        EXPECT_EQ(window.m_controlPanel.m_btnPlay.m_bmpNormal.ResourceId(), 200u);
        EXPECT_FALSE(ShowsPause(window));
        // While paused, the same tick leaves the arrow.
        window.SendMessage(WM_TIMER, CKorviPlayerDlg::kPointerTimer);
        EXPECT_EQ(pointer(), Qt::ArrowCursor);
        window.SendMessage(WM_COMMAND, MAKEWPARAM(korvi::app::IDC_EXTEND, BN_CLICKED), 0);
    });
}

TEST_F(MainWindowTransport, WhatCannotPlaySaysSoAndTheNextRowIsTried)
{
    const auto good = MakeClip("good.mp4", 2);
    // notVideo exists with text content and gone is never created: two ways a row can fail to
    // play.
    const std::filesystem::path notVideo = good.parent_path() / "notes.mp4";
    std::ofstream(notVideo) << "not a recording\n";
    const std::filesystem::path gone = good.parent_path() / "deleted-meanwhile.mp4";
    for (const auto& bad : {notVideo, gone}) {
        SCOPED_TRACE(bad.filename().string());
        // Counted on each pass because env and its boxes persist across both WithRows runs;
        // exactly one new box is expected.
        const int before = Boxes(env, QStringLiteral("Can't play a file."));
        WithRows({bad, good}, [&](CKorviPlayerDlg& window) {
            DoubleClick(window, 0);
            EXPECT_EQ(Boxes(env, QStringLiteral("Can't play a file.")), before + 1);
            // The next row plays, and stays the current one.
            EXPECT_EQ(window.m_nCurrentRow, 1);
            EXPECT_EQ(State(window), CDShowGraph::kRunning);
        });
    }
    // A run of unplayable rows at the end of the list ends in a stop.
    WithRows({good, notVideo, notVideo}, [&](CKorviPlayerDlg& window) {
        // Row 0 is made current without playing, so OnNextFile starts from it and must try rows 1
        // and 2, both unplayable, before it stops.
        window.m_nCurrentRow = 0;
        window.OnNextFile();
        EXPECT_EQ(window.m_nCurrentRow, -1);
        EXPECT_EQ(window.m_player.GetGraph(), nullptr);
    });
}

TEST_F(MainWindowTransport, TheDecoderCheckComesBeforeEveryOpening)
{
    const auto clip = MakeClip("check.mp4", 2);
    {
        // The video decoder missing: the prompt, whichever button, and nothing opens.
        HiddenFeatures hidden({"avdec_h264", "avdec_aac"});
        int message = 0;
        env.modal.OnDialog(CFfdshowAlertDlg::IDD, [&](CDialog& dialog) {
            const QString text = dialog.GetDlgItem(CFfdshowAlertDlg::IDC_MESSAGE)->GetWindowText();
            // Only prompts whose text names both the download page and the install command are
            // counted.
            message += text.contains(QLatin1String(CFfdshowAlertDlg::kDownloadPage)) &&
                       text.contains(QStringLiteral("apt install gstreamer1.0-libav"));
            // The first matching prompt is answered OK and later ones Cancel, so both buttons are
            // covered.
            dialog.EndDialog(message == 1 ? IDOK : IDCANCEL);
        });
        WithRows({clip}, [&](CKorviPlayerDlg& window) {
            for (int attempt = 0; attempt < 2; ++attempt) {
                DoubleClick(window, 0);
                // Whichever button was pressed, no row becomes current and the graph does not run.
                EXPECT_EQ(window.m_nCurrentRow, -1);
                EXPECT_NE(State(window), CDShowGraph::kRunning);
            }
        });
        EXPECT_EQ(message, 2);
        // Two prompts in all, and the download page was opened once between them.
        EXPECT_EQ(env.modal.OpenedAddresses(), std::vector<QString>{QLatin1String(CFfdshowAlertDlg::kDownloadPage)});
    }
    // A sound output or the brightness filter missing: the decoder's values decide, silently.
    // The cases without the decoder's key come first: nothing here removes it.
    struct Case {
        std::vector<std::string> missing;
        bool key;
        bool plays;
    };
    // Without the decoder's key, a missing pair of sound sinks or a missing gamma stops playback;
    // with the key, the same gaps still play. The first case, with nothing missing, plays.
    const Case cases[] = {{{}, false, true},
                          {{"pulsesink", "alsasink"}, false, false},
                          {{"gamma"}, false, false},
                          {{"pulsesink", "alsasink"}, true, true},
                          {{"gamma"}, true, true}};
    // Counts alert dialogs over the whole Environment; promptsBefore already includes the two from
    // the block above, so equality after each case means no new prompt appeared.
    const auto prompts = [&] {
        return std::count(env.modal.Dialogs().begin(), env.modal.Dialogs().end(), CFfdshowAlertDlg::IDD);
    };
    const auto promptsBefore = prompts();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.missing.size() << " missing, key " << c.key);
        if (c.key)
            AddDecoderKey();
        HiddenFeatures hidden(c.missing);
        WithRows({clip}, [&](CKorviPlayerDlg& window) {
            DoubleClick(window, 0);
            EXPECT_EQ(State(window) == CDShowGraph::kRunning, c.plays);
        });
        EXPECT_EQ(prompts(), promptsBefore);
        // With the key present, h264 is 1 afterwards, the same value the startup test expects.
        if (c.key) {
            HKEY key = nullptr;
            ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\GNU\\ffdshow", KEY_READ, &key), ERROR_SUCCESS);
            DWORD h264 = 0;
            EXPECT_EQ(RegQueryDwordValue(key, "h264", &h264), ERROR_SUCCESS);
            EXPECT_EQ(h264, 1u);
            RegCloseKey(key);
        }
    }
}

}  // namespace

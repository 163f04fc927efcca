// The main window as a window: its small commands, the keys that must not close it, dragging by the
// background, the fixed size it asks for, and extended mode with its layouts, hover zones and panels.
#include "main_window_fixture.h"
#include "platform/sys/wave_out.h"
#include "playback/transport_values.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>

using namespace korvi::test;
using namespace korvi::app;

namespace {

// Each of these two ids is sent only to its own panel's window (the control panel and the title
// panel), so a click is read inside the panel that receives it.
constexpr UINT IDC_PANEL_FILE_LIST = 1081;
constexpr UINT IDC_TITLE_EXTEND = 1081;

// The control's rectangle in its parent's client coordinates, for layout checks that do not depend
// on where the window sits on screen.
CRect RectInParent(CWnd& control)
{
    CRect rect;
    control.GetRectInParent(&rect);
    return rect;
}

// The window's rectangle in screen coordinates, used to check moves, restored positions and where
// the panels sit.
CRect WindowRect(CWnd& window)
{
    CRect rect;
    window.GetWindowRect(&rect);
    return rect;
}

void Click(CWnd& window, UINT id) { window.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

void MoveMouse(CWnd& window, int x, int y) { window.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }

// The extended window given a client size, as a window manager or another screen would give it.
void ResizeTo(CKorviPlayerDlg& window, int width, int height)
{
    // Resizing the widget directly and then processing events lets the window's resize handling
    // lay out the video before the test reads any rectangle.
    window.Widget()->resize(width, height);
    QApplication::processEvents();
}

TEST(MainWindowFrame, SmallCommandsKeysAndDragging)
{
    Environment env;
    ObservedMainWindow window(env.Services());
    RunStartup(window, env, [&] {
        // The window manager learns the fixed size.
        EXPECT_EQ(window.Widget()->minimumSize(), QSize(kMainWindowWidth, kMainWindowHeight));
        EXPECT_EQ(window.Widget()->maximumSize(), QSize(kMainWindowWidth, kMainWindowHeight));

        Click(window, IDC_WEB_LINK);
        // The link goes through the scripted modal host, which records the address instead of
        // opening a browser.
        ASSERT_EQ(env.modal.OpenedAddresses().size(), 1u);
        EXPECT_EQ(env.modal.OpenedAddresses()[0], QString::fromLatin1(CKorviPlayerDlg::kWebSite));

        Click(window, IDC_MINIMIZE);
        EXPECT_TRUE(window.IsIconic());
        window.ShowWindow(SW_RESTORE);
        QApplication::processEvents();
        EXPECT_FALSE(window.IsIconic());

        // Neither key closes the window in the normal layout.
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            QTest::keyClick(window.Widget(), key);
            EXPECT_FALSE(window.HasEnded()) << key;
            EXPECT_EQ(window.m_nWindowMode, CKorviPlayerDlg::kWindowNormal) << key;
        }

        // The background is a handle in the normal window only.
        const CRect start = WindowRect(window);
        // The hit test takes screen coordinates, so the client point (400, 25) is offset by the
        // window's top-left corner.
        EXPECT_EQ(window.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(start.left + 400, start.top + 25)), HTCAPTION);
        QTest::mousePress(window.Widget(), Qt::LeftButton, {}, QPoint(400, 25));
        QTest::mouseMove(window.Widget(), QPoint(440, 55));
        // Pressing at (400, 25) and releasing at (440, 55) is a drag of (40, 30), so the window's
        // top-left must move by exactly that while its size stays fixed.
        QTest::mouseRelease(window.Widget(), Qt::LeftButton, {}, QPoint(440, 55));
        const CRect moved = WindowRect(window);
        EXPECT_EQ(moved.TopLeft(), CPoint(start.left + 40, start.top + 30));
        EXPECT_EQ(moved.Size(), CSize(kMainWindowWidth, kMainWindowHeight));

        // The mode is set directly without a relayout, so this checks that the hit test depends
        // only on the mode; it is restored at once so that Close runs in the normal layout.
        window.m_nWindowMode = CKorviPlayerDlg::kWindowExtended;
        EXPECT_EQ(window.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(moved.left + 400, moved.top + 25)), HTCLIENT);
        window.m_nWindowMode = CKorviPlayerDlg::kWindowNormal;

        // Close ends the window's modal loop, as the window manager's close does.
        Click(window, IDC_CLOSE);
        EXPECT_TRUE(window.HasEnded());
        // Close ends the modal loop with IDCANCEL, the same result the window manager's close
        // gives.
        EXPECT_EQ(window.Result(), IDCANCEL);
    });
}

TEST(MainWindowFrame, ExtendedModeCentresTheVideoAndShowsThePanelsAtTheEdges)
{
    Environment env;
    ObservedMainWindow window(env.Services());
    RunStartup(window, env, [&] {
        const CRect normal = WindowRect(window);
        Click(window, IDC_EXTEND);
        QApplication::processEvents();
        EXPECT_EQ(window.m_nWindowMode, CKorviPlayerDlg::kWindowExtended);
        EXPECT_TRUE(window.Widget()->isFullScreen());
        EXPECT_FALSE(window.m_listRecordings.IsWindowVisible());
        EXPECT_FALSE(window.m_btnPlay.IsWindowVisible());
        EXPECT_FALSE(window.m_controlPanel.IsWindowVisible());

        struct Case {
            int width, height;
            CRect video;
        };
        // The video is centred in the client area. At 1024 x 500 the height limits it, and the
        // left offset is (1024 - 880) / 2 = 72. At 1280 x 1024 the width limits it to 1280 x 720,
        // and the top offset is (1024 - 720) / 2 = 152.
        for (const Case& c : {Case{1920, 1080, CRect(CPoint(0, 0), CSize(1920, 1080))},
                              Case{1024, 500, CRect(CPoint(72, 0), CSize(880, 500))},
                              Case{1280, 1024, CRect(CPoint(0, 152), CSize(1280, 720))}}) {
            ResizeTo(window, c.width, c.height);
            EXPECT_EQ(RectInParent(window.m_videoWindow), c.video) << c.width << " x " << c.height;
            EXPECT_TRUE(window.m_videoWindow.IsWindowVisible());
        }

        // 1280 x 1024 now: the bottom 44 and the top 40 pixels bring both panels.
        const CRect screen = WindowRect(window);
        // The y value 1000 lies below 1024 - 44 = 980, inside the bottom zone. Both panels are
        // expected after this one move.
        MoveMouse(window, 600, 1000);
        ASSERT_TRUE(window.m_controlPanel.IsWindowVisible());
        ASSERT_TRUE(window.m_titlePanel.IsWindowVisible());
        EXPECT_EQ(WindowRect(window.m_controlPanel), CRect(CPoint(screen.left, screen.bottom - 44), CSize(1280, 44)));
        EXPECT_EQ(WindowRect(window.m_titlePanel), CRect(screen.TopLeft(), CSize(1280, 40)));
        // Controls in the panel are placed from its right edge by fixed offsets, so their x
        // positions follow the screen width.
        EXPECT_EQ(RectInParent(window.m_controlPanel.m_btnPlay), CRect(CPoint(1280 - 465, 8), CSize(37, 28)));
        EXPECT_EQ(RectInParent(window.m_controlPanel.m_sliderPosition), CRect(CPoint(20, 5), CSize(1280 - 599, 20)));
        EXPECT_EQ(RectInParent(window.m_titlePanel.m_btnExtend), CRect(CPoint(1280 - 56, 7), CSize(37, 28)));

        // The File List button opens the panel's list over its right end.
        window.m_controlPanel.m_btnFileList.SetCheck(1);
        Click(window.m_controlPanel, IDC_PANEL_FILE_LIST);
        ASSERT_TRUE(window.m_fileListPanel.IsWindowVisible());
        // The list panel is 326 x 587 and right-aligned. Its top is 631 above the bottom and 631 -
        // 587 = 44, so it ends just above the control panel.
        EXPECT_EQ(WindowRect(window.m_fileListPanel),
                  CRect(CPoint(screen.right - 326, screen.bottom - 631), CSize(326, 587)));

        // A move inside the zone changes nothing; one into the middle hides all three.
        MoveMouse(window, 100, 20);
        EXPECT_TRUE(window.m_fileListPanel.IsWindowVisible());
        MoveMouse(window, 600, 500);
        EXPECT_FALSE(window.m_controlPanel.IsWindowVisible());
        EXPECT_FALSE(window.m_titlePanel.IsWindowVisible());
        EXPECT_FALSE(window.m_fileListPanel.IsWindowVisible());
        // Hiding the list panel also unchecks its button, so the next File List click starts from
        // the unchecked state.
        EXPECT_EQ(window.m_controlPanel.m_btnFileList.GetCheck(), 0);
        EXPECT_FALSE(window.m_btnExtend.IsWindowVisible());

        // The title panel's button leaves, back to the fixed window where it was.
        MoveMouse(window, 600, 10);
        Click(window.m_titlePanel, IDC_TITLE_EXTEND);
        QApplication::processEvents();
        EXPECT_EQ(window.m_nWindowMode, CKorviPlayerDlg::kWindowNormal);
        EXPECT_FALSE(window.Widget()->isFullScreen());
        // Leaving extended mode restores the exact rectangle recorded before entering it, and the
        // fixed maximum size is set again.
        EXPECT_EQ(WindowRect(window), normal);
        EXPECT_EQ(window.Widget()->maximumSize(), QSize(kMainWindowWidth, kMainWindowHeight));
        EXPECT_FALSE(window.m_controlPanel.IsWindowVisible());
        EXPECT_FALSE(window.m_titlePanel.IsWindowVisible());
        EXPECT_TRUE(window.m_listRecordings.IsWindowVisible());
        EXPECT_TRUE(window.m_btnPlay.IsWindowVisible());
        // The normal layout puts back the fixed video rectangle, 688 x 387.
        EXPECT_EQ(RectInParent(window.m_videoWindow), CRect(CPoint(3, 78), CSize(688, 387)));

        // Escape leaves too, from the window or from a panel holding the focus.
        for (CWnd* focus : {static_cast<CWnd*>(&window), static_cast<CWnd*>(&window.m_controlPanel)}) {
            Click(window, IDC_EXTEND);
            // Five pixels above the bottom edge brings up the control panel, so on the second pass
            // the panel can take the key press.
            MoveMouse(window, 600, window.Widget()->height() - 5);
            QTest::keyClick(focus->Widget(), Qt::Key_Escape);
            EXPECT_EQ(window.m_nWindowMode, CKorviPlayerDlg::kWindowNormal);
            EXPECT_FALSE(window.HasEnded());
            EXPECT_FALSE(window.m_controlPanel.IsWindowVisible());
        }
    });
}

TEST(MainWindowFrame, ControlPanelVolumeAndMuteAreTheMainWindows)
{
    Environment env;
    ObservedMainWindow window(env.Services());
    RunStartup(window, env, [&] {
        korvi::sys::WaveOut& waveOut = *env.services.Set().system.waveOut;
        CControlPanelDlg& panel = window.m_controlPanel;
        Click(window, IDC_EXTEND);
        MoveMouse(window, 300, window.Widget()->height() - 5);
        ASSERT_TRUE(panel.IsWindowVisible());
        // Entering the layout copies the main window's volume to the panel's slider.
        EXPECT_EQ(panel.m_sliderVolume.GetPos(), window.m_sliderVolume.GetPos()) << "the layout takes the volume";

        struct Case {
            int position;
            int muted;
            UINT mainLook, panelLook;
        };
        for (const Case& c : {Case{0, 1, 220, 300}, Case{60, 0, 223, 303}}) {
            panel.m_sliderVolume.SetPos(c.position);
            // A thumb-track scroll whose lParam is the panel's slider is what the panel reads as a
            // volume change. The test sends it by hand because SetPos alone does not notify.
            panel.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 0),
                              reinterpret_cast<LPARAM>(&panel.m_sliderVolume));
            EXPECT_EQ(window.m_sliderVolume.GetPos(), c.position);
            // Position 0 counts as muted, and 60 as unmuted. Both mute buttons and their bitmaps
            // follow the slider.
            EXPECT_EQ(window.m_btnMute.GetCheck(), c.muted) << c.position;
            EXPECT_EQ(panel.m_btnMute.GetCheck(), c.muted) << c.position;
            EXPECT_EQ(window.m_btnMute.m_bmpNormal.ResourceId(), c.mainLook) << c.position;
            EXPECT_EQ(panel.m_btnMute.m_bmpNormal.ResourceId(), c.panelLook) << c.position;
            EXPECT_EQ(waveOut.Volume(), korvi::playback::WaveVolumeOfSlider(c.position)) << c.position;
        }

        // Muted on the panel, still muted in the normal window.
        panel.m_btnMute.SetCheck(1);
        // The check state is set before the click because the mute handler reads it. Muting drives
        // the wave-out volume to 0.
        Click(panel, IDC_PANEL_MUTE);
        EXPECT_EQ(waveOut.Volume(), 0u);
        QTest::keyClick(window.Widget(), Qt::Key_Escape);
        ASSERT_EQ(window.m_nWindowMode, CKorviPlayerDlg::kWindowNormal);
        EXPECT_EQ(window.m_btnMute.GetCheck(), 1);
        EXPECT_EQ(window.m_btnMute.m_bmpNormal.ResourceId(), 220u);

        // Unmuted on the panel: the panel's volume comes back to both.
        Click(window, IDC_EXTEND);
        MoveMouse(window, 300, window.Widget()->height() - 5);
        // Entering the layout again copies the mute state to the panel as well as the volume.
        EXPECT_EQ(panel.m_btnMute.GetCheck(), 1) << "the layout takes the mute state";
        panel.m_sliderVolume.SetPos(30);
        panel.m_btnMute.SetCheck(0);
        // Unmuting on the panel applies the panel's slider position, 30, to the main slider and to
        // wave-out.
        Click(panel, IDC_PANEL_MUTE);
        EXPECT_EQ(window.m_btnMute.GetCheck(), 0);
        EXPECT_EQ(window.m_sliderVolume.GetPos(), 30);
        EXPECT_EQ(waveOut.Volume(), korvi::playback::WaveVolumeOfSlider(30));
    });
}

}  // namespace

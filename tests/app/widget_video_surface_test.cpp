// The video window as the renderer's surface: the picture lands in the main window's video view,
// and a parent that asks for the video from its own paint does not paint forever.
#include "media_test_support.h"
#include "system_sandbox.h"

#include "app/widget_video_surface.h"
#include "platform/media/audio_output.h"
#include "platform/ui/cwnd.h"
#include "playback/dshow_player.h"
#include "skin/static_view.h"

#include <gst/gst.h>
#include <gtest/gtest.h>
#include <QPainter>
#include <QWidget>

using namespace korvi::test;
using korvi::app::WidgetVideoSurface;

namespace {

class WidgetVideoSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        korvi::media::SetAudioOutputFactory([] { return gst_element_factory_make("fakeaudiosink", nullptr); });
    }
    void TearDown() override { korvi::media::SetAudioOutputFactory({}); }
    SystemSandbox system;  // the player's constructor writes to its registry
};

TEST_F(WidgetVideoSurfaceTest, PaintsIntoTheMainWindowsVideoView)
{
    CWnd mainWindow;
    ASSERT_TRUE(mainWindow.CreateEx(WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    CStaticView view;
    ASSERT_TRUE(view.Create(QString(), WS_CHILD | WS_VISIBLE, CRect(20, 20, 364, 214), &mainWindow, 1019));
    CDShowPlayer player;
    player.Attach(std::make_shared<WidgetVideoSurface>(view.Widget()));
    ASSERT_TRUE(player.Open(MakeClip("clip.mp4").string()));
    EXPECT_TRUE(WaitUntil([&] { return CornersOf(view.Widget()->grab().toImage()) == kUpright; }, 5000))
        << DescribePixels(view.Widget()->grab().toImage());
}

// A main window that asks for the video to be repainted from its own paint handler, as the
// player's window does.
class RepaintingParent : public QWidget {
public:
    CDShowGraph* graph = nullptr;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        QPainter painter(this);
        painter.fillRect(rect(), Qt::darkGray);
        if (graph)
            graph->RepaintVideo();
    }
};

TEST_F(WidgetVideoSurfaceTest, ARepaintAskedForWhileTheParentPaintsDoesNotPaintForever)
{
    RepaintingParent parent;
    parent.resize(320, 200);
    auto* video = new QWidget(&parent);
    video->setGeometry(10, 10, 160, 120);
    parent.show();
    CDShowPlayer player;
    player.Attach(std::make_shared<WidgetVideoSurface>(video));
    ASSERT_TRUE(player.Open(MakeClip("clip.mp4").string()));
    parent.graph = player.GetGraph();
    parent.update();
    WaitUntil([] { return false; }, 500);
    EXPECT_LT(parent.paints, 6);
    EXPECT_EQ(CornersOf(video->grab().toImage()), kUpright);
}

TEST_F(WidgetVideoSurfaceTest, OutlivesItsWindow)
{
    auto* window = new QWidget;
    window->resize(64, 48);
    const auto surface = std::make_shared<WidgetVideoSurface>(window);
    EXPECT_EQ(surface->Rect(), QRect(0, 0, 64, 48));
    delete window;
    EXPECT_EQ(surface->Rect(), QRect());
    surface->Update(QRect(0, 0, 10, 10));  // nothing to repaint, no crash
    EXPECT_FALSE(surface->IsPainting());
}

}  // namespace

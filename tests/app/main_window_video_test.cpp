// The main window's player after start-up: bound to the video window, whose picture it paints
// over the skin's empty video area once a recording is opened.
#include "main_window_fixture.h"
#include "media_test_support.h"
#include "platform/media/audio_output.h"

#include <gst/gst.h>
#include <gtest/gtest.h>
#include <QImage>

using namespace korvi::test;

TEST(MainWindowVideo, PlayerIsBoundToTheVideoWindow)
{
    // The same output on machines with and without a sound card.
    korvi::media::SetAudioOutputFactory([] { return gst_element_factory_make("fakeaudiosink", nullptr); });
    const auto clip = MakeClip("wide.mp4", 2, "", "640x360");
    Environment env;
    ObservedMainWindow window(env.Services());
    RunStartup(window, env, [&] {
        EXPECT_EQ(window.m_player.m_bUseBrightnessFilter, 1);
        const auto picture = [&] { return window.m_videoWindow.Widget()->grab().toImage(); };
        EXPECT_NE(CornersOf(picture()), kUpright) << "the skin's empty video area before any recording";
        ASSERT_TRUE(window.m_player.Open(clip.string()));
        EXPECT_TRUE(WaitUntil([&] { return CornersOf(picture()) == kUpright; }, 5000)) << DescribePixels(picture());
        window.m_player.Close();
    });
    korvi::media::SetAudioOutputFactory({});
}

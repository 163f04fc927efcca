// The main window's player after start-up: bound to the video window, whose picture it paints
// over the skin's empty video area once a recording is opened.
#include "main_window_fixture.h"
#include "media_test_support.h"
#include "platform/media/audio_output.h"
#include "sidecar_fixtures.h"
#include "telemetry/speed_readout.h"

#include <gst/gst.h>
#include <gtest/gtest.h>
#include <QImage>
#include <filesystem>
#include <fstream>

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

// A recording with its sidecars: the holder loads them, the graph is drawn below the video over
// the recording's length, and the speed read-out lands beside the map strip.
TEST(MainWindowTelemetry, SidecarsLoadIntoTheGraphAndTheSpeedReadout)
{
    korvi::media::SetAudioOutputFactory([] { return gst_element_factory_make("fakeaudiosink", nullptr); });
    const auto clip = CopyAs(MakeClip("telemetry.mp4", 4), "card/20130502_101500_EVT_F.MP4");
    std::ofstream(std::filesystem::path(clip).replace_extension(".gps"), std::ios::binary)
        << GpsSidecar({kExampleLine});
    // X swings from +120 to -120 across the recording; Y and Z stay at rest.
    std::ofstream(std::filesystem::path(clip).replace_extension(".gsf"), std::ios::binary)
        << GsfSidecar({{0, 120, 0, 0}, {1000, 120, 0, 0}, {2000, -120, 0, 0}, {3500, -120, 0, 0}});
    Environment env;
    ObservedMainWindow window(env.Services());
    RunStartup(window, env, [&] {
        window.m_listRecordings.InsertItem(0, QStringList{QStringLiteral("20130502_101500_EVT_F.MP4"),
                                                          {},
                                                          {},
                                                          QStringLiteral("0"),
                                                          QString::fromStdString(clip.string())});
        window.m_nCurrentRow = 0;
        ASSERT_TRUE(window.m_player.Open(clip.string()));
        window.m_nMapState = CKorviPlayerDlg::kMapSmall;
        window.SendMessage(korvi::app::UM_LOAD_SIDECARS, 0, 0);
        EXPECT_EQ(window.m_textData.GpsSampleCount(), 1u);
        EXPECT_EQ(window.m_textData.GSensorSamples().size(), 4u);
        EXPECT_EQ(window.m_nMapState, CKorviPlayerDlg::kMapSmall);  // a track: the map stays

        const QImage graph = window.m_bmpGraph.Image().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(graph.size(), QSize(370, 114));
        const QRgb pen = qRgb(187, 45, 9);
        const auto penAt = [&](int x, int y) { return graph.pixel(x, y) == pen; };
        // The width is the recording's length in whole seconds, as the player reports it.
        const std::uint64_t wholeMs = window.m_player.GetDurationMs() / 1000 * 1000;
        ASSERT_GE(wholeMs, 3000u);
        const auto x = [&](int ms) { return static_cast<int>(ms * 372.0 / static_cast<double>(wholeMs)); };
        EXPECT_TRUE(penAt(x(500), 1));    // +120 at the top of the X band
        EXPECT_TRUE(penAt(x(2750), 36));  // -120 at its bottom
        EXPECT_TRUE(penAt(10, 57));       // Y at rest
        if (x(3500) + 3 < 370) {
            EXPECT_FALSE(penAt(x(3500) + 3, 36)) << "the trace ends at the last sample";
        }
        // The window shows it where the skin leaves room for it.
        window.UpdateWindow();
        const QImage shown = window.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown.pixel(41 + x(500), 531 + 1), pen);

        const std::optional<int> speed = korvi::telemetry::SpeedToDraw(window.m_textData, 1000);
        ASSERT_TRUE(speed.has_value());
        EXPECT_EQ(*speed, 19);  // 10.5 knots
        window.m_nMapState = CKorviPlayerDlg::kMapNone;
        window.UpdateSpeed(1000);
        const QImage after = window.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage readout = after.copy(865, 641, 30, 15);
        EXPECT_EQ(readout.pixel(0, 0), qRgb(0, 0, 0));
        int lit = 0;
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 30; ++x)
                lit += qGray(readout.pixel(x, y)) > 60;
        EXPECT_GT(lit, 10) << "no digits drawn";

        // A recording without a track closes the map.
        std::filesystem::remove(std::filesystem::path(clip).replace_extension(".gps"));
        window.m_nMapState = CKorviPlayerDlg::kMapSmall;
        window.SendMessage(korvi::app::UM_LOAD_SIDECARS, 0, 0);
        EXPECT_EQ(window.m_textData.GpsSampleCount(), 0u);
        EXPECT_EQ(window.m_nMapState, CKorviPlayerDlg::kMapNone);
        window.m_player.Close();
    });
    korvi::media::SetAudioOutputFactory({});
}

// A player attached to a small off-screen video window, with the registry in a sandbox and a stand-in sound output
// (so the tests sound the same on machines with and without a sound card).
#pragma once
#include "media_test_support.h"
#include "platform/media/audio_output.h"
#include "platform/media/video_surface.h"
#include "playback/dshow_player.h"
#include "system_sandbox.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

namespace korvi::test {

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        korvi::media::SetAudioOutputFactory([] { return gst_element_factory_make("fakeaudiosink", nullptr); });
        player.Attach(window);
    }
    void TearDown() override { korvi::media::SetAudioOutputFactory({}); }

    CDShowGraph& Graph()
    {
        CDShowGraph* graph = player.GetGraph();
        EXPECT_NE(graph, nullptr);
        return *graph;
    }
    REFERENCE_TIME Position()
    {
        REFERENCE_TIME position = -1;
        EXPECT_EQ(Graph().GetCurrentPosition(&position), S_OK);
        return position;
    }
    REFERENCE_TIME Duration()
    {
        REFERENCE_TIME duration = -1;
        EXPECT_EQ(Graph().GetDuration(&duration), S_OK);
        return duration;
    }
    // Plays on until the position reaches the duration, as the main window's timer sees the end.
    bool ReachesTheEnd(int timeoutMs = 15000)
    {
        return WaitUntil([&] { return Position() == Duration(); }, timeoutMs);
    }
    QImage Grab()
    {
        QImage frame;
        EXPECT_TRUE(player.GrabFrame(&frame));
        return frame;
    }

    SystemSandbox system;  // before the player, whose constructor writes to its registry
    std::shared_ptr<korvi::media::ImageVideoSurface> window =
        std::make_shared<korvi::media::ImageVideoSurface>(QSize(160, 120));
    CDShowPlayer player;
};

}  // namespace korvi::test

// The player on footage nobody here wrote (../shared/realdata/video), on recordings cut short by a
// power loss, and on a stream that stops on an error.
#include "player_fixture.h"

#include "platform/media/element_filter.h"

#include <cstdlib>

using namespace korvi::test;

namespace {

constexpr REFERENCE_TIME kMs = 10000;

TEST_F(PlayerTest, OpensRealFootageAtItsSizeAndLength)
{
    struct Case {
        const char* file;
        LONG width, height;
        std::uint64_t durationMs;
    };
    const Case cases[] = {
        {"carnd-lanelines__solidWhiteRight.mp4", 960, 540, 8840},  // sound is track 0
        {"carnd-vehicledetection__test_video.mp4", 1280, 720, 1520},
        {"mp4ff__prog_8s.mp4", 640, 360, 8000},
        {"mp4ff__bbb_prog_10s.mp4", 320, 240, 9917},  // index at the end, as a camera writes it
        {"file-scraper__valid__h264_aac.mp4", 320, 180, 1000},
        {"derived/carnd-lanelines__solidWhiteRight__remux.avi", 960, 540, 8840},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(player.Open(RealData(std::string("video/") + c.file).string())) << c.file;
        EXPECT_EQ(Graph().GetState(), CDShowGraph::kStopped) << c.file;
        EXPECT_EQ(Graph().NativeVideoWidth(), c.width) << c.file;
        EXPECT_EQ(Graph().NativeVideoHeight(), c.height) << c.file;
        EXPECT_NEAR(double(player.GetDurationMs()), double(c.durationMs), 20.0) << c.file;
        EXPECT_EQ(Grab().size(), QSize(c.width, c.height)) << c.file;
    }
}

TEST_F(PlayerTest, RefusesWhatItCannotPlayAndKeepsNothingOpen)
{
    for (const char* file : {
             "broken/file-scraper__invalid__empty.mp4",
             "broken/file-scraper__invalid__h264_aac_missing_data.mp4",  // no index reachable
             "broken/mp4ff__init_truncated.mp4",
             "derived/mp4ff__bbb_prog_10s__cut200000_no-moov.mp4",  // no index, no codec set-up left
             "file-scraper__valid__h265_aac.mp4",                   // not H.264
             "file-scraper__valid__h264_aac_no_ftyp_atom.mov",      // not .mp4: the AVI splitter
         }) {
        EXPECT_FALSE(player.Open(RealData(std::string("video/") + file).string())) << file;
        EXPECT_EQ(player.GetGraph(), nullptr) << file;
    }
}

TEST_F(PlayerTest, PlaysRecordingsCutShortByAPowerLossAsFarAsTheyGo)
{
    struct Case {
        const char* what;
        std::filesystem::path file;
        float rate;
    };
    const auto realAvi = RealData("video/derived/carnd-lanelines__solidWhiteRight__remux.avi");
    const auto madeAvi = MakeClip("rec.avi", 3);
    const Case cases[] = {
        {"MP4 whose data stops halfway",
         RealData("video/derived/carnd-vehicledetection__test_video__cut400000_mdat-truncated.mp4"), 1.0f},
        {"real AVI without its index", TruncatedCopy(realAvi, 2'000'000, "cut-real.avi"), 2.0f},
        {"AVI cut inside a frame", TruncatedCopy(madeAvi, std::filesystem::file_size(madeAvi) * 6 / 10 + 7, "cut.avi"),
         2.0f},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(player.Open(c.file.string())) << c.what;
        ASSERT_EQ(Graph().GetState(), CDShowGraph::kStopped) << c.what;
        Graph().SetRate(c.rate);
        ASSERT_TRUE(player.Play()) << c.what;
        EXPECT_TRUE(ReachesTheEnd()) << c.what << " stuck at " << Position() << " of " << Duration();
        int drawn = 0;
        std::dynamic_pointer_cast<IQualProp>(Graph().VideoRenderer())->get_FramesDrawn(&drawn);
        EXPECT_GT(drawn, 5) << c.what;
    }
}

TEST_F(PlayerTest, AStreamThatStopsOnAnErrorEndsTheRecordingAndCanBePlayedAgain)
{
    ASSERT_TRUE(player.Open(MakeClip("long.mp4", 6).string()));
    ASSERT_TRUE(player.Play());
    ASSERT_TRUE(WaitUntil([&] { return Position() > 200 * kMs; }));
    // An element of the graph fails as a card read error would make it.
    auto renderer = std::dynamic_pointer_cast<korvi::media::ElementFilter>(Graph().VideoRenderer());
    ASSERT_NE(renderer, nullptr);
    GError* error = g_error_new_literal(GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_READ, "read error");
    gst_element_post_message(renderer->bin(), gst_message_new_error(GST_OBJECT(renderer->bin()), error, nullptr));
    g_error_free(error);

    EXPECT_EQ(Graph().GetState(), CDShowGraph::kStopped);
    EXPECT_EQ(Position(), Duration());  // the window's timer moves on to the next recording
    // Played again, it starts over.
    ASSERT_EQ(Graph().Run(), S_OK);
    EXPECT_EQ(Graph().GetState(), CDShowGraph::kRunning);
    EXPECT_LT(Position(), 1000 * kMs);
}

}  // namespace

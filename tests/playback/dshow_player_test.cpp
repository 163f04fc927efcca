// CDShowPlayer and CDShowGraph on real GStreamer with generated clips: states, the end-of-file
// rewind, rates, steps, seeks that never wait, the splitter chosen by name, the decoder presence
// test, frame grabs with flip, mirror and brightness, and playing without a sound output.
#include "player_fixture.h"

#include "platform/media/element_filter.h"
#include "platform/media/filter_parameters.h"
#include "platform/sys/registry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using namespace korvi::test;
using namespace korvi::media;

namespace {

constexpr REFERENCE_TIME kMs = 10000;

// Holds the frames at the renderer's input while closed, so that no seek can cue its picture: a
// call that returns meanwhile did not wait for one. A held frame lets go by itself after 5 s, and
// says so, so that a call that does wait fails the test instead of hanging it. Counts the flushing
// seeks that reach the renderer.
class RendererGate {
public:
    explicit RendererGate(const std::shared_ptr<IBaseFilter>& renderer)
    {
        std::shared_ptr<IEnumPins> pins;
        std::shared_ptr<IPin> input;
        EXPECT_EQ(renderer->EnumPins(&pins), S_OK);
        EXPECT_EQ(pins->Next(&input), S_OK);
        pad_ = GST_PAD(gst_object_ref(std::dynamic_pointer_cast<korvi::media::Pin>(input)->pad()));
        probe_ = gst_pad_add_probe(pad_, GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_FLUSH),
                                   OnData, this, nullptr);
    }
    ~RendererGate()
    {
        Open();
        gst_pad_remove_probe(pad_, probe_);
        gst_object_unref(pad_);
    }
    RendererGate(const RendererGate&) = delete;
    RendererGate& operator=(const RendererGate&) = delete;

    void Close()
    {
        Set([this] { closed_ = true; });
    }
    // Closes as the `seeks`th seek from now reaches the renderer, before its picture does.
    void CloseAtSeek(int seeks)
    {
        Set([this, seeks] { closeAtSeek_ = seeks_ + seeks; });
    }
    void Open()
    {
        Set([this] {
            closed_ = false;
            closeAtSeek_ = -1;
        });
    }
    int Seeks() const { return Get(seeks_); }
    int FramesPassed() const { return Get(framesPassed_); }
    bool Holding() const { return Get(holding_); }
    bool LetGoByItself() const { return Get(letGo_); }

private:
    void Set(const std::function<void()>& change)
    {
        std::lock_guard lock(mutex_);
        change();
        opened_.notify_all();
    }
    template <class T>
    T Get(const T& value) const
    {
        std::lock_guard lock(mutex_);
        return value;
    }
    static GstPadProbeReturn OnData(GstPad*, GstPadProbeInfo* info, gpointer self)
    {
        auto& gate = *static_cast<RendererGate*>(self);
        std::unique_lock lock(gate.mutex_);
        if (info->type & GST_PAD_PROBE_TYPE_BUFFER) {
            gate.holding_ = gate.closed_;
            if (!gate.opened_.wait_for(lock, std::chrono::seconds(5), [&] { return !gate.closed_; })) {
                gate.letGo_ = true;
                gate.closed_ = false;
            }
            gate.holding_ = false;
            ++gate.framesPassed_;
        } else if (GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info); GST_EVENT_TYPE(event) == GST_EVENT_FLUSH_STOP) {
            // A splitter may flush more than once for one seek; the flushes carry the seek's number.
            if (gst_event_get_seqnum(event) != gate.lastSeqnum_ && ++gate.seeks_ == gate.closeAtSeek_)
                gate.closed_ = true;
            gate.lastSeqnum_ = gst_event_get_seqnum(event);
        }
        return GST_PAD_PROBE_OK;
    }

    GstPad* pad_ = nullptr;
    gulong probe_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable opened_;
    bool closed_ = false;
    int closeAtSeek_ = -1;
    int seeks_ = 0;
    std::uint32_t lastSeqnum_ = GST_SEQNUM_INVALID;
    int framesPassed_ = 0;
    bool holding_ = false;
    bool letGo_ = false;
};

ClipRequest MovingClip(const char* name)
{
    ClipRequest moving;
    moving.name = name;
    moving.motion = 4;  // every frame differs
    return moving;
}

TEST_F(PlayerTest, MovesThroughItsStatesAndRefusesToRunWhenClosed)
{
    ASSERT_NE(player.GetGraph(), nullptr);  // Attach made an empty graph
    EXPECT_EQ(Graph().GetState(), CDShowGraph::kClosed);
    EXPECT_EQ(Graph().Run(), VFW_E_WRONG_STATE);
    EXPECT_EQ(Graph().Stop(), VFW_E_WRONG_STATE);
    EXPECT_EQ(Graph().GetState(), CDShowGraph::kClosed);
    EXPECT_EQ(player.GetDurationMs(), 0u);

    ASSERT_TRUE(player.Open(MakeClip("clip.mp4").string()));
    EXPECT_EQ(Graph().GetState(), CDShowGraph::kStopped);
    EXPECT_EQ(Position(), 0);
    EXPECT_EQ(player.GetDurationMs(), 2000u);
    EXPECT_EQ(Graph().NativeVideoWidth(), 320);
    EXPECT_EQ(Graph().NativeVideoHeight(), 240);

    EXPECT_TRUE(player.Play());
    EXPECT_EQ(Graph().GetState(), CDShowGraph::kRunning);
    EXPECT_EQ(Graph().Run(), VFW_E_WRONG_STATE);  // already running
    EXPECT_TRUE(SUCCEEDED(Graph().Pause()));
    EXPECT_EQ(Graph().GetState(), CDShowGraph::kPaused);
    EXPECT_TRUE(SUCCEEDED(Graph().Stop()));
    EXPECT_EQ(Graph().GetState(), CDShowGraph::kStopped);
    EXPECT_TRUE(SUCCEEDED(Graph().Run()));
    EXPECT_EQ(Graph().GetState(), CDShowGraph::kRunning);

    player.Close();
    EXPECT_EQ(player.GetGraph(), nullptr);
    EXPECT_TRUE(player.Play());  // nothing to play is not a failure

    // The constructor left its usage mark.
    HKEY key = nullptr;
    DWORD used = 0;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lumetra", KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryDwordValue(key, "usingDShow", &used), ERROR_SUCCESS);
    EXPECT_EQ(used, 1u);
    RegCloseKey(key);
}

TEST_F(PlayerTest, AFileThatCannotBeLoadedOpensClosed)
{
    TempDir dir;
    ASSERT_TRUE(player.Open((dir / "missing.mp4").string()));
    EXPECT_EQ(Graph().GetState(), CDShowGraph::kClosed);
    EXPECT_EQ(Graph().Run(), VFW_E_WRONG_STATE);
    EXPECT_EQ(Graph().Stop(), VFW_E_WRONG_STATE);
    EXPECT_EQ(Graph().GetState(), CDShowGraph::kClosed);
    QImage frame;
    EXPECT_FALSE(player.GrabFrame(&frame));
    EXPECT_TRUE(frame.isNull());

    EXPECT_FALSE(player.Open(""));
    CDShowPlayer detached;
    EXPECT_FALSE(detached.Open(MakeClip("clip.mp4").string()));  // no video window
    EXPECT_EQ(detached.GetGraph(), nullptr);
}

GstStateChangeReturn (*fakeSinkChangeState)(GstElement*, GstStateChange) = nullptr;

GstStateChangeReturn RefuseToPlay(GstElement* element, GstStateChange transition)
{
    if (transition == GST_STATE_CHANGE_PAUSED_TO_PLAYING)
        return GST_STATE_CHANGE_FAILURE;
    return fakeSinkChangeState(element, transition);
}

// A sink that cues but fails to start playing without posting an error, as a sound server may.
GstElement* MakeSinkThatRefusesToPlay()
{
    static const GType type = [] {
        GstElement* probe = gst_element_factory_make("fakesink", nullptr);  // loads the type
        const GType parent = G_OBJECT_TYPE(probe);
        gst_object_unref(gst_object_ref_sink(probe));
        GTypeQuery query;
        g_type_query(parent, &query);
        return g_type_register_static_simple(
            parent, "KorviTestSinkThatRefusesToPlay", query.class_size,
            [](gpointer klass, gpointer) {
                auto* element = GST_ELEMENT_CLASS(klass);
                fakeSinkChangeState = element->change_state;
                element->change_state = RefuseToPlay;
            },
            query.instance_size, nullptr, GTypeFlags(0));
    }();
    return GST_ELEMENT(g_object_new(type, nullptr));
}

TEST_F(PlayerTest, AGraphThatFailsToRunIsRunningSoThatItCanBeStopped)
{
    korvi::media::SetAudioOutputFactory(MakeSinkThatRefusesToPlay);
    ASSERT_TRUE(player.Open(MakeClip("clip.mp4").string()));
    ASSERT_EQ(Graph().GetState(), CDShowGraph::kStopped);
    EXPECT_FALSE(player.Play());
    EXPECT_EQ(Graph().GetState(), CDShowGraph::kRunning);
    EXPECT_NE(Graph().Stop(), VFW_E_WRONG_STATE);
    EXPECT_EQ(Graph().GetState(), CDShowGraph::kStopped);
}

TEST_F(PlayerTest, ChoosesTheSplitterByTheNameOfTheFile)
{
    const auto mp4 = MakeClip("clip.mp4");
    const auto avi = MakeClip("clip.avi");
    struct Case {
        std::filesystem::path content;
        const char* name;
        bool opens;
    };
    // A splitter that does not understand the content refuses it, so opening shows the choice.
    const Case cases[] = {
        {mp4, "a.mp4", true}, {mp4, "B.MP4", true},  {mp4, "c.Mp4", true},  {mp4, "d.mp", false},
        {mp4, "e", false},    {mp4, "f.avi", false}, {avi, "g.avi", true},  {avi, "H.AVI", true},
        {avi, "i.mp", true},  {avi, "j", true},      {avi, "k.mp4", false},
    };
    for (const auto& c : cases) {
        const auto file = CopyAs(c.content, std::string("names/") + c.name);
        EXPECT_EQ(player.Open(file.string()) == TRUE, c.opens) << c.name;
        EXPECT_EQ(player.GetGraph() != nullptr, c.opens) << c.name;
        if (c.opens) {
            EXPECT_EQ(Graph().GetState(), CDShowGraph::kStopped) << c.name;
        }
    }
}

TEST_F(PlayerTest, OpensAPathLongerThanTheOldBuffer)
{
    std::string relative = "long";
    for (int i = 0; i < 6; ++i)
        relative += "/" + std::string(50, char('a' + i));
    relative += "/REC_20240101_120000_NOR_F.MP4";
    const auto file = CopyAs(MakeClip("clip.mp4"), relative);
    ASSERT_GT(file.string().size(), 300u);
    ASSERT_TRUE(player.Open(file.string()));
    EXPECT_EQ(Graph().GetState(), CDShowGraph::kStopped);
    EXPECT_EQ(Graph().Path(), file.string());
}

TEST_F(PlayerTest, ReportsThePositionAsTheDurationAtTheEnd)
{
    for (const char* name : {"clip.mp4", "clip.avi"}) {
        ASSERT_TRUE(player.Open(MakeClip(name).string()));
        ASSERT_TRUE(player.Play());
        EXPECT_TRUE(ReachesTheEnd()) << name << " at " << Position() << " of " << Duration();
        EXPECT_EQ(Position(), 2000 * kMs) << name;
        EXPECT_EQ(Graph().GetState(), CDShowGraph::kRunning) << name;  // the window finds the end by polling
    }
}

TEST_F(PlayerTest, RunAtTheEndStartsAgainButOneUnitShortItDoesNot)
{
    ASSERT_TRUE(player.Open(MakeClip("clip.mp4").string()));
    const REFERENCE_TIME duration = Duration();

    ASSERT_TRUE(SUCCEEDED(Graph().Pause()));
    ASSERT_EQ(Graph().SetPosition(duration), S_OK);
    EXPECT_EQ(Position(), duration);
    ASSERT_EQ(Graph().Run(), S_OK);
    EXPECT_LT(Position(), 500 * kMs);  // rewound to the start
    EXPECT_FALSE(ReachesTheEnd(300));  // and playing from there

    ASSERT_TRUE(SUCCEEDED(Graph().Pause()));
    ASSERT_EQ(Graph().SetPosition(duration - 1), S_OK);
    EXPECT_EQ(Position(), duration - 1);
    ASSERT_EQ(Graph().Run(), S_OK);
    REFERENCE_TIME lowest = Position();
    EXPECT_TRUE(WaitUntil([&] {
        lowest = std::min(lowest, Position());
        return Position() == duration;
    }));
    EXPECT_GE(lowest, duration - 1);
}

TEST_F(PlayerTest, ClampsTheRateToHalfAndDoubleSpeed)
{
    ASSERT_TRUE(player.Open(MakeClip("long.mp4", 6).string()));
    struct Case {
        float asked, played;
    };
    for (const Case c : {Case{0.2f, 0.5f}, Case{0.4f, 0.5f}, Case{1.25f, 1.25f}, Case{2.5f, 2.0f}}) {
        ASSERT_TRUE(SUCCEEDED(Graph().Pause()));
        ASSERT_TRUE(player.SetPositionMs(500));
        ASSERT_TRUE(player.Play());
        ASSERT_TRUE(player.SetPlaybackRate(c.asked));
        EXPECT_EQ(Graph().GetRate(), c.played) << c.asked;
        EXPECT_EQ(Graph().GetState(), CDShowGraph::kRunning);
        // The position follows the pipeline clock, so its pace is the rate even on a busy machine.
        WaitUntil([] { return false; }, 100);
        const REFERENCE_TIME from = Position();
        QElapsedTimer timer;
        timer.start();
        WaitUntil([] { return false; }, 600);
        const double pace = double(Position() - from) / kMs / double(timer.elapsed());
        EXPECT_NEAR(pace, c.played, 0.2 * c.played) << c.asked;
    }
}

TEST_F(PlayerTest, StepsStayWithinTheRecordingAndOnlyWhileRunningOrPaused)
{
    ASSERT_TRUE(player.Open(MakeClip("clip.mp4").string()));
    const REFERENCE_TIME duration = Duration();
    // In state 2 both steps refuse and nothing moves.
    ASSERT_TRUE(player.SetPositionMs(1000));
    EXPECT_FALSE(player.StepBackward(1.0));
    EXPECT_FALSE(player.StepForward(1.0));
    EXPECT_EQ(Position(), 1000 * kMs);

    ASSERT_TRUE(SUCCEEDED(Graph().Pause()));
    ASSERT_TRUE(player.SetPositionMs(400));
    EXPECT_TRUE(player.StepBackward(1.0));
    EXPECT_EQ(Position(), 0);

    ASSERT_EQ(Graph().SetPosition(duration - 500 * kMs), S_OK);
    EXPECT_TRUE(player.StepForward(1.0));
    EXPECT_EQ(Position(), duration);

    ASSERT_EQ(Graph().SetPosition(1000 * kMs), S_OK);
    EXPECT_TRUE(player.StepForward(0.5));
    EXPECT_EQ(Position(), 1500 * kMs);
}

// A paused seek that decodes no frame of its own (at the duration, or past the last frame a power
// loss left) shows the last frame before it: never the picture from before the seek.
TEST_F(PlayerTest, ASeekWithoutAPictureOfItsOwnShowsTheLastFrameBeforeIt)
{
    ClipRequest moving;
    moving.name = "moving.avi";
    moving.motion = 4;
    const auto avi = MakeClip(moving);
    moving.name = "moving.mp4";
    struct Case {
        const char* name;
        std::filesystem::path file;
        int seekMs;    // where the seek goes; -1: the duration
        int sameAsMs;  // the frame that must be shown
    };
    const Case cases[] = {
        {"at the end of an MP4", MakeClip(moving), -1, 1990},
        {"AVI cut by a power loss, at its end",
         TruncatedCopy(avi, std::filesystem::file_size(avi) * 6 / 10, "cut-moving.avi"), -1, 0},
        {"MP4 whose data stops at 440 ms, asked for 500 ms",
         RealData("video/derived/carnd-vehicledetection__test_video__cut400000_mdat-truncated.mp4"), 500, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(player.Open(c.file.string()));
        ASSERT_TRUE(SUCCEEDED(Graph().Pause()));
        const QImage first = Grab();
        const int end = static_cast<int>(player.GetDurationMs());
        int sameAs = c.sameAsMs;
        if (sameAs == 0) {
            // The last frame the cut file can decode: where playing it from the start stops.
            ASSERT_TRUE(player.Play());
            ASSERT_TRUE(ReachesTheEnd());
            ASSERT_TRUE(SUCCEEDED(Graph().Pause()));
            REFERENCE_TIME start = 0;
            ASSERT_EQ(Graph().GetCurrentFrameTime(&start, nullptr), S_OK);
            sameAs = static_cast<int>((start + kMs - 1) / kMs);  // inside that frame
        }
        ASSERT_TRUE(player.SetPositionMs(sameAs));
        const QImage expected = Grab();
        ASSERT_NE(expected, first) << "the clip's frames must differ";

        ASSERT_TRUE(player.SetPositionMs(0));
        ASSERT_TRUE(player.SetPositionMs(c.seekMs < 0 ? end : c.seekMs));
        EXPECT_EQ(Grab(), expected);
        EXPECT_EQ(Position(), c.seekMs < 0 ? Duration() : c.seekMs * kMs);  // the asked position stands
    }
}

// The seeks that wait behind one under way: the latest replaces the others, and a step starts from
// it. None of the calls waits for a picture; the picture at the end is the one a lone accurate
// seek to the last target shows.
TEST_F(PlayerTest, SeeksBehindOneUnderWayAreNotWaitedForAndOnlyTheLatestFollowsIt)
{
    ASSERT_TRUE(player.Open(MakeClip(MovingClip("moving.mp4")).string()));
    ASSERT_TRUE(SUCCEEDED(Graph().Pause()));
    struct Case {
        const char* name;
        std::function<void()> calls;
        int endsAtMs;
    };
    const Case cases[] = {
        {"a drag of 31 positions, then the release",
         [&] {
             for (int i = 0; i <= 30; ++i)
                 ASSERT_TRUE(player.ScrubToMs(100 + 50 * i));
             ASSERT_TRUE(player.SetPositionMs(1630));
         },
         1630},
        {"steps behind a seek",
         [&] {
             ASSERT_TRUE(player.SetPositionMs(500));
             ASSERT_TRUE(player.SetPositionMs(800));
             ASSERT_TRUE(player.StepForward(0.5));
             ASSERT_TRUE(player.StepBackward(0.2));
         },
         1100},
    };
    RendererGate gate(Graph().VideoRenderer());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(player.SetPositionMs(c.endsAtMs));
        const QImage expected = Grab();
        ASSERT_TRUE(player.SetPositionMs(0));
        ASSERT_EQ(Graph().WaitUntilSettled(10000), S_OK);
        ASSERT_NE(Grab(), expected) << "the clip's frames must differ";

        const int before = gate.Seeks();
        gate.Close();
        c.calls();
        EXPECT_TRUE(Graph().IsSeeking());
        EXPECT_EQ(Position(), c.endsAtMs * kMs);  // the timeline does not jump back meanwhile
        EXPECT_TRUE(SUCCEEDED(Graph().Pause()));  // as the window's timer does while paused
        EXPECT_EQ(Graph().GetState(), CDShowGraph::kPaused);
        gate.Open();
        EXPECT_FALSE(gate.LetGoByItself()) << "a call waited for a picture";

        EXPECT_EQ(Graph().WaitUntilSettled(10000), S_OK);
        EXPECT_FALSE(Graph().IsSeeking());
        EXPECT_EQ(gate.Seeks() - before, 2) << "the first seek and the latest, nothing between";
        EXPECT_EQ(Grab(), expected);
        EXPECT_EQ(Position(), c.endsAtMs * kMs);
    }

    // A step alone is one accurate seek.
    ASSERT_TRUE(player.SetPositionMs(600));
    const QImage expected = Grab();
    ASSERT_TRUE(player.SetPositionMs(1600));
    ASSERT_EQ(Graph().WaitUntilSettled(10000), S_OK);
    const int before = gate.Seeks();
    ASSERT_TRUE(player.StepBackward(1.0));
    EXPECT_EQ(Graph().WaitUntilSettled(10000), S_OK);
    EXPECT_EQ(gate.Seeks() - before, 1);
    EXPECT_EQ(Grab(), expected);
}

// The search for the last frame runs seek after seek; a seek of the user's ends it at once.
TEST_F(PlayerTest, ASeekDuringTheSearchForTheLastFrameEndsTheSearch)
{
    const auto avi = MakeClip(MovingClip("moving.avi"));
    const auto cut = TruncatedCopy(avi, std::filesystem::file_size(avi) * 6 / 10, "cut-moving.avi");
    ASSERT_TRUE(player.Open(cut.string()));
    ASSERT_TRUE(SUCCEEDED(Graph().Pause()));
    ASSERT_TRUE(player.SetPositionMs(700));
    const QImage expected = Grab();

    RendererGate gate(Graph().VideoRenderer());
    // Held at the first step back that cues a frame: halving the gap to the last frame is to come.
    gate.CloseAtSeek(2);
    ASSERT_TRUE(player.SetPositionMs(static_cast<int>(player.GetDurationMs())));
    ASSERT_TRUE(WaitUntil([&] { return gate.Holding(); })) << gate.Seeks();
    const int searched = gate.Seeks();
    EXPECT_GT(searched, 2);
    EXPECT_TRUE(Graph().IsSeeking());
    EXPECT_EQ(Position(), Duration());
    ASSERT_TRUE(player.SetPositionMs(700));
    gate.Open();
    EXPECT_EQ(Graph().WaitUntilSettled(10000), S_OK);
    EXPECT_EQ(gate.Seeks(), searched + 1) << "the search went on after the user's seek";
    EXPECT_EQ(Grab(), expected);
    EXPECT_EQ(Position(), 700 * kMs);
    EXPECT_FALSE(gate.LetGoByItself());
}

// The main loop's wake for a finished seek may run after the graph is gone.
TEST_F(PlayerTest, ClosingWithASeekWaitingAndAWakeQueuedIsSafe)
{
    ASSERT_TRUE(player.Open(MakeClip("clip.mp4").string()));
    ASSERT_TRUE(SUCCEEDED(Graph().Pause()));
    {
        RendererGate gate(Graph().VideoRenderer());
        gate.Close();
        ASSERT_TRUE(player.SetPositionMs(500));
        ASSERT_TRUE(player.SetPositionMs(1500));  // waits behind the first
        gate.Open();
        // The first seek cues its picture and queues the wake; the loop does not run it yet.
        for (int i = 0; i < 100 && gate.FramesPassed() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        player.Close();
    }
    WaitUntil([] { return false; }, 200);  // the wake runs now, for a graph that is gone
    ASSERT_TRUE(player.Open(MakeClip("clip.mp4").string()));
    EXPECT_EQ(Graph().GetState(), CDShowGraph::kStopped);
}

TEST_F(PlayerTest, APictureFromBeforeASeekIsNotGrabbedAsTheSeeksPicture)
{
    // Running, a seek to the end is not waited for: it ends the stream without a frame of its own.
    ASSERT_TRUE(player.Open(MakeClip("clip.mp4").string()));
    ASSERT_TRUE(player.Play());
    ASSERT_TRUE(player.SetPositionMs(static_cast<int>(player.GetDurationMs())));
    ASSERT_TRUE(ReachesTheEnd());
    QImage frame;
    EXPECT_FALSE(player.GrabFrame(&frame));
    EXPECT_EQ(Graph().GetCurrentFrameTime(nullptr, nullptr), S_FALSE);

    // Paused again, the picture of the end is found.
    ASSERT_TRUE(SUCCEEDED(Graph().Pause()));
    ASSERT_TRUE(player.SetPositionMs(static_cast<int>(player.GetDurationMs())));
    EXPECT_EQ(Graph().GetCurrentFrameTime(nullptr, nullptr), S_OK);
    EXPECT_TRUE(player.GrabFrame(&frame));
}

TEST_F(PlayerTest, PresenceTestReportsTheFirstMissingFilter)
{
    // What goes missing together when a Debian package is not installed.
    const std::vector<std::string> libav = {"avdec_h264", "avdec_aac"};
    const std::vector<std::string> videoFilters = {"videoflip", "videobalance", "gamma"};  // plugins-good
    const std::vector<std::string> soundOutputs = {"pulsesink", "alsasink"};
    struct Case {
        std::vector<std::string> missing;
        int result;
        std::string named;  // in the description of what is missing
    };
    const Case cases[] = {
        {{}, 1, ""},
        {libav, -2, "avdec_h264 is not installed (Debian package gstreamer1.0-libav)"},
        {{"h264parse"}, -2, "h264parse is not installed (Debian package gstreamer1.0-plugins-bad)"},
        {videoFilters, -2, "videoflip is not installed (Debian package gstreamer1.0-plugins-good)"},
        {{"avdec_h264", "avdec_aac", "gamma", "pulsesink", "alsasink"}, -2, "gstreamer1.0-libav"},
        {soundOutputs, -3,
         "pulsesink or alsasink is not installed (Debian package gstreamer1.0-pulseaudio or "
         "gstreamer1.0-alsa)"},
        {{"pulsesink"}, 1, ""},
        {{"avdec_aac", "gamma"}, -3, "avdec_aac"},
        {{"gamma"}, -4, "the brightness filter cannot be created: gamma is not installed"},
    };
    ASSERT_TRUE(player.Open(MakeClip("clip.mp4").string()));
    for (const auto& c : cases) {
        HiddenFeatures hidden(c.missing);
        EXPECT_EQ(player.CheckFilters(), c.result) << c.missing.size() << " missing";
        if (c.named.empty())
            EXPECT_EQ(player.MissingFilter(), "");
        else
            EXPECT_NE(player.MissingFilter().find(c.named), std::string::npos) << player.MissingFilter();
        // What was open is closed; a fresh, empty graph stays.
        ASSERT_NE(player.GetGraph(), nullptr);
        EXPECT_EQ(Graph().GetState(), CDShowGraph::kClosed);
    }
}

TEST_F(PlayerTest, GrabsTheFrameTopDownWithFlipAndMirrorAppliedAtOnce)
{
    ASSERT_TRUE(player.Open(MakeClip("hd.mp4", 1, "", "1280x720").string()));
    ASSERT_TRUE(SUCCEEDED(Graph().Pause()));
    const QImage upright = Grab();
    EXPECT_EQ(upright.size(), QSize(1280, 720));
    EXPECT_EQ(CornersOf(upright), kUpright) << DescribePixels(upright);

    struct Case {
        int flip, mirror;
        Corners expected;
    };
    for (const Case c :
         {Case{1, 0, kFlipped}, Case{0, 1, kMirrored}, Case{1, 1, kFlippedAndMirrored}, Case{0, 0, kUpright}}) {
        Graph().SetDecoderParam(kDecoderOrientationOn, 1);
        Graph().SetDecoderParam(kDecoderFlip, c.flip);
        Graph().SetDecoderParam(kDecoderMirror, c.mirror);
        Graph().RepaintVideo();
        const QImage frame = Grab();
        EXPECT_EQ(CornersOf(frame), c.expected) << "flip " << c.flip << " mirror " << c.mirror << DescribePixels(frame);
    }
}

TEST_F(PlayerTest, FlipSetRightAfterOpeningShowsFromTheFirstFrame)
{
    // As the main window re-applies a flip chosen before the recording was opened.
    ASSERT_TRUE(player.Open(MakeClip("clip.mp4").string()));
    Graph().SetDecoderParam(kDecoderOrientationOn, 1);
    Graph().SetDecoderParam(kDecoderFlip, 1);
    Graph().RepaintVideo();
    ASSERT_TRUE(WaitUntil([&] { return CornersOf(window->Image()) == kFlipped; }, 5000))
        << DescribePixels(window->Image());
    ASSERT_TRUE(player.Play());
    EXPECT_EQ(CornersOf(Grab()), kFlipped);
}

TEST_F(PlayerTest, BrightnessActsOnThePicture)
{
    ASSERT_TRUE(player.Open(MakeClip("clip.mp4").string()));
    const QImage normal = Grab();
    const double black = LumaAt(normal, 0.6, 0.96);
    const double cyan = LumaAt(normal, 0.4, 0.04);
    EXPECT_LT(black, 30);
    EXPECT_EQ(Graph().SetDecoderBrightness(100), S_OK);
    EXPECT_NEAR(LumaAt(Grab(), 0.6, 0.96), black + 100, 25);
    EXPECT_EQ(Graph().SetDecoderBrightness(-100), S_OK);
    EXPECT_LT(LumaAt(Grab(), 0.4, 0.04), cyan - 60);
    EXPECT_EQ(Graph().SetFilterBrightness(50), S_FALSE);  // no brightness filter in this graph
}

TEST_F(PlayerTest, TheBrightnessFilterJoinsTheGraphOnlyWhenAsked)
{
    player.m_bUseBrightnessFilter = 1;
    ASSERT_TRUE(player.Open(MakeClip("clip.mp4").string()));
    const double purple = LumaAt(Grab(), 0.4, 0.96);
    EXPECT_EQ(Graph().SetFilterBrightness(150), S_OK);
    EXPECT_GT(LumaAt(Grab(), 0.4, 0.96), purple + 15);
}

TEST_F(PlayerTest, PlaysSilentlyWithoutASoundOutput)
{
    korvi::media::SetAudioOutputFactory([] {
        GstElement* sink = gst_element_factory_make("alsasink", nullptr);
        g_object_set(sink, "device", "korvi-test-no-such-device", nullptr);
        return sink;
    });
    for (const char* name : {"sound.mp4", "sound.avi"}) {
        ASSERT_TRUE(player.Open(MakeClip(name, 1, name[6] == 'm' ? "aac" : "pcm").string())) << name;
        EXPECT_EQ(Graph().GetState(), CDShowGraph::kStopped);
        ASSERT_TRUE(player.Play());
        EXPECT_TRUE(ReachesTheEnd()) << name;
    }
}

}  // namespace

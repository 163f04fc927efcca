// The filter-graph stand-in on real GStreamer and generated clips: presence by class id, splitter
// pins that appear on connection, frames painted into the video surface, the grabbed bitmap, and sound
// (volume, mute, balance of the wave-out volume; pitch kept at double speed).
#include "media_test_support.h"
#include "system_sandbox.h"
#include "temp_dir.h"

#include "platform/media/audio_output.h"
#include "platform/media/class_ids.h"
#include "platform/media/element_filter.h"
#include "platform/media/filter_interfaces.h"
#include "platform/media/filter_requirements.h"
#include "platform/media/video_surface.h"
#include "platform/sys/wave_out.h"

#include <fcntl.h>
#include <unistd.h>

#include <gst/audio/audio.h>
#include <gst/gst.h>
#include <gst/video/video.h>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>

using namespace korvi::test;

namespace {

// The enumeration is taken fresh at each call, so a splitter's output pins show up here only once
// its input has been connected.
std::vector<std::shared_ptr<IPin>> Pins(const std::shared_ptr<IBaseFilter>& filter, PIN_DIRECTION wanted)
{
    std::vector<std::shared_ptr<IPin>> result;
    std::shared_ptr<IEnumPins> pins;
    EXPECT_EQ(filter->EnumPins(&pins), S_OK);
    std::shared_ptr<IPin> pin;
    // Next stops giving S_OK once every pin has been handed out.
    while (pins->Next(&pin) == S_OK) {
        PIN_DIRECTION direction;
        pin->QueryDirection(&direction);
        if (direction == wanted)
            result.push_back(pin);
    }
    return result;
}

// Connects the first output of `up` that takes to the first free input of `down`.
HRESULT ConnectAny(IGraphBuilder& graph, const std::shared_ptr<IBaseFilter>& up,
                   const std::shared_ptr<IBaseFilter>& down)
{
    // Starts at E_FAIL, so an up filter with no free output, or a down filter with no free input,
    // still reports failure. Otherwise the result is that of the last attempt.
    HRESULT last = E_FAIL;
    for (const auto& output : Pins(up, PINDIR_OUTPUT)) {
        std::shared_ptr<IPin> peer;
        // A pin that already has a peer is skipped. This lets ConnectAny be called again on the
        // same splitter to reach its next stream.
        if (SUCCEEDED(output->ConnectedTo(&peer)))
            continue;
        for (const auto& input : Pins(down, PINDIR_INPUT)) {
            if (SUCCEEDED(input->ConnectedTo(&peer)))
                continue;
            last = graph.Connect(output, input);
            if (last == S_OK)
                return S_OK;
        }
    }
    return last;
}

std::shared_ptr<IBaseFilter> Create(const CLSID& clsid)
{
    std::shared_ptr<IBaseFilter> filter;
    // EXPECT, not ASSERT: a failure is recorded and the test goes on with whatever the call left
    // in filter.
    EXPECT_EQ(CoCreateInstance(clsid, &filter), S_OK);
    return filter;
}

// A source and splitter on a file, connected; the splitter chosen by the caller.
struct SplitGraph {
    std::shared_ptr<IGraphBuilder> graph;
    std::shared_ptr<IBaseFilter> source;
    std::shared_ptr<IBaseFilter> splitter;
    // The HRESULT of joining source to splitter. It is kept instead of asserted, so tests can
    // expect a splitter to refuse a file.
    HRESULT connected = E_FAIL;

    SplitGraph(const std::filesystem::path& file, const CLSID& splitterClass)
    {
        EXPECT_EQ(CoCreateInstance(CLSID_FilterGraph, &graph), S_OK);
        source = Create(CLSID_FileSource);
        splitter = Create(splitterClass);
        graph->AddFilter(source, "File Source");
        graph->AddFilter(splitter, "Splitter");
        std::shared_ptr<IFileSourceFilter> loader;
        EXPECT_EQ(QueryInterface(source, &loader), S_OK);
        // The file is loaded before ConnectAny, so the connection is tried on this file.
        EXPECT_EQ(loader->Load(file.string(), nullptr), S_OK);
        connected = ConnectAny(*graph, source, splitter);
    }
};

// The whole playback chain into an off-screen surface of `size`, cued at the first frame.
struct PlaybackGraph : SplitGraph {
    // The off-screen target the renderer paints into, at the size the caller asks for.
    std::shared_ptr<korvi::media::ImageVideoSurface> surface;
    std::shared_ptr<IBaseFilter> audio, decoder, converter, renderer;
    std::shared_ptr<IMediaControl> control;
    std::shared_ptr<IMediaSeeking> seeking;
    std::shared_ptr<IVMRWindowlessControl> windowless;

    PlaybackGraph(const std::filesystem::path& file, QSize size, bool withAudio = false)
        : SplitGraph(file, CLSID_Mp4Splitter), surface(std::make_shared<korvi::media::ImageVideoSurface>(size))
    {
        EXPECT_EQ(connected, S_OK);
        if (withAudio) {
            audio = Create(CLSID_DSoundRender);
            graph->AddFilter(audio, "DirectSound Audio Renderer");
            // ConnectAny tries each free splitter output in turn, so the audio renderer takes the
            // stream Connect accepts and the decoder later takes one still free.
            EXPECT_EQ(ConnectAny(*graph, splitter, audio), S_OK);
        }
        decoder = Create(CLSID_FfdshowDecoder);
        converter = Create(CLSID_ColorSpaceConverter);
        renderer = Create(CLSID_VideoMixingRenderer9);
        for (const auto& f : {decoder, converter, renderer})
            graph->AddFilter(f, "filter");
        std::shared_ptr<IVMRFilterConfig> config;
        EXPECT_EQ(QueryInterface(renderer, &config), S_OK);
        // Windowless mode is chosen before the windowless control is queried and before any video
        // pin is connected.
        EXPECT_EQ(config->SetRenderingMode(VMRMode_Windowless), S_OK);
        EXPECT_EQ(QueryInterface(renderer, &windowless), S_OK);
        const QRect client = surface->Rect();
        // The destination is the whole surface, so the picture is scaled to it: a 320x240 clip is
        // painted at 200x120 in the first renderer test.
        EXPECT_EQ(windowless->SetVideoPosition(nullptr, &client), S_OK);
        EXPECT_EQ(windowless->SetVideoClippingWindow(surface), S_OK);
        EXPECT_EQ(ConnectAny(*graph, splitter, decoder), S_OK);
        EXPECT_EQ(ConnectAny(*graph, decoder, converter), S_OK);
        EXPECT_EQ(ConnectAny(*graph, converter, renderer), S_OK);
        EXPECT_EQ(QueryInterface(graph, &control), S_OK);
        EXPECT_EQ(QueryInterface(graph, &seeking), S_OK);
        // StopWhenReady pauses until data has arrived and then stops, leaving the first frame
        // cued, painted and not playing.
        EXPECT_EQ(control->StopWhenReady(), S_OK);
    }
};

// A class is creatable only while every GStreamer feature it needs is installed. With one hidden,
// CoCreateInstance gives REGDB_E_CLASSNOTREG and a null filter, and FindMissingPiece names the
// feature and the package that carries it.
TEST(FilterFactory, CreatesEachClassOnlyWhenItsGStreamerFeaturesAreInstalled)
{
    struct Case {
        const char* role;
        CLSID clsid;
        std::vector<std::string> hidden;
        // The feature text as FindMissingPiece reports it; alternatives are joined with "or".
        const char* missing;  // as reported
        const char* package;
    };
    const Case cases[] = {
        {"file source", CLSID_FileSource, {"filesrc"}, "filesrc", "libgstreamer1.0-0"},
        {"MP4 splitter", CLSID_Mp4Splitter, {"qtdemux"}, "qtdemux", "gstreamer1.0-plugins-good"},
        {"AVI splitter", CLSID_AviSplitter, {"avidemux"}, "avidemux", "gstreamer1.0-plugins-good"},
        {"video decoder", CLSID_FfdshowDecoder, {"h264parse"}, "h264parse", "gstreamer1.0-plugins-bad"},
        {"video decoder", CLSID_FfdshowDecoder, {"avdec_h264"}, "avdec_h264", "gstreamer1.0-libav"},
        {"video decoder", CLSID_FfdshowDecoder, {"videoflip"}, "videoflip", "gstreamer1.0-plugins-good"},
        {"video decoder", CLSID_FfdshowDecoder, {"videobalance"}, "videobalance", "gstreamer1.0-plugins-good"},
        {"decoder companion", CLSID_DecoderCompanion, {"avdec_aac"}, "avdec_aac", "gstreamer1.0-libav"},
        {"decoder companion",
         CLSID_DecoderCompanion,
         {"pulsesink", "alsasink"},
         "pulsesink or alsasink",
         "gstreamer1.0-pulseaudio or gstreamer1.0-alsa"},
        {"brightness filter", CLSID_LumetraBrightness, {"gamma"}, "gamma", "gstreamer1.0-plugins-good"},
        {"colour space converter",
         CLSID_ColorSpaceConverter,
         {"videoconvert"},
         "videoconvert",
         "gstreamer1.0-plugins-base"},
        {"video renderer", CLSID_VideoMixingRenderer9, {"appsink"}, "appsink", "gstreamer1.0-plugins-base"},
    };
    for (const auto& c : cases) {
        std::shared_ptr<IBaseFilter> filter;
        EXPECT_EQ(CoCreateInstance(c.clsid, &filter), S_OK) << c.role;
        EXPECT_NE(filter, nullptr) << c.role;
        EXPECT_TRUE(korvi::media::FindMissingPiece(c.clsid).empty()) << c.role;
        {
            // The features stay hidden only inside this block; after it the same class must be
            // created again.
            HiddenFeatures hidden(c.hidden);
            EXPECT_EQ(CoCreateInstance(c.clsid, &filter), REGDB_E_CLASSNOTREG) << c.role << " without " << c.missing;
            EXPECT_EQ(filter, nullptr);
            const auto piece = korvi::media::FindMissingPiece(c.clsid);
            EXPECT_EQ(piece.feature, c.missing) << c.role;
            EXPECT_EQ(piece.package, c.package) << c.role;
        }
        EXPECT_EQ(CoCreateInstance(c.clsid, &filter), S_OK) << c.role << " once " << c.missing << " is back";
    }
    {
        // One sound output of the two is enough for the companion.
        HiddenFeatures hidden({"pulsesink"});
        std::shared_ptr<IBaseFilter> filter;
        EXPECT_EQ(CoCreateInstance(CLSID_DecoderCompanion, &filter), S_OK);
    }
    std::shared_ptr<IBaseFilter> filter;
    // A class id that is not registered, and the file source asked for as a graph builder, both
    // give REGDB_E_CLASSNOTREG.
    EXPECT_EQ(CoCreateInstance(MakeGuid("{00000000-0000-0000-0000-000000000001}"), &filter), REGDB_E_CLASSNOTREG);
    std::shared_ptr<IGraphBuilder> graph;
    EXPECT_EQ(CoCreateInstance(CLSID_FileSource, &graph), REGDB_E_CLASSNOTREG);
}

// A splitter always has one input and grows one output per stream, but only once its input
// connects to a file it accepts. The clip without sound gives one output; the wrong container and
// the empty file give none.
TEST(Splitter, GrowsOneOutputPinPerStreamWhenItsInputIsConnected)
{
    const auto mp4 = MakeClip("clip.mp4");
    const auto avi = MakeClip("clip.avi");
    const auto silentAvi = MakeClip("silent.avi", 2, "none");
    // A zero-byte copy, which the MP4 splitter refuses.
    const auto empty = TruncatedCopy(mp4, 0, "empty.mp4");
    struct Case {
        std::filesystem::path file;
        CLSID splitter;
        bool accepts;
        std::size_t outputs;
    };
    const Case cases[] = {
        {mp4, CLSID_Mp4Splitter, true, 2},  {avi, CLSID_AviSplitter, true, 2},  {silentAvi, CLSID_AviSplitter, true, 1},
        {mp4, CLSID_AviSplitter, false, 0}, {avi, CLSID_Mp4Splitter, false, 0}, {empty, CLSID_Mp4Splitter, false, 0},
    };
    for (const auto& c : cases) {
        SplitGraph g(c.file, c.splitter);
        EXPECT_EQ(SUCCEEDED(g.connected), c.accepts) << c.file.filename() << " hr=" << std::hex << g.connected;
        EXPECT_EQ(Pins(g.splitter, PINDIR_OUTPUT).size(), c.outputs) << c.file.filename();
        EXPECT_EQ(Pins(g.splitter, PINDIR_INPUT).size(), 1u);
    }
}

// A missing path gives HRESULT_FILE_NOT_FOUND and a folder fails, while a readable regular file
// loads even when its content ("x") is no clip.
TEST(FileSource, LoadFailsForWhatCannotBeRead)
{
    TempDir dir;
    auto source = Create(CLSID_FileSource);
    std::shared_ptr<IFileSourceFilter> loader;
    ASSERT_EQ(QueryInterface(source, &loader), S_OK);
    EXPECT_EQ(loader->Load((dir / "missing.mp4").string(), nullptr), HRESULT_FILE_NOT_FOUND);
    EXPECT_TRUE(FAILED(loader->Load(dir.path().string(), nullptr)));  // a folder
    EXPECT_EQ(loader->Load(dir.Write("x.mp4", "x").string(), nullptr), S_OK);
}

TEST(FileSource, LoadRefusesAtOnceWhatIsNoRegularFile)
{
    TempDir dir;
    const SpecialFiles special(dir.path());
    auto source = Create(CLSID_FileSource);
    std::shared_ptr<IFileSourceFilter> loader;
    ASSERT_EQ(QueryInterface(source, &loader), S_OK);
    for (const auto& file : special.All()) {
        // Should the open wait for a writer, one comes after a while: the test fails, not hangs.
        std::atomic<bool> returned = false;
        bool rescued = false;
        std::thread writer([&] {
            for (int i = 0; i < 50 && !returned; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!returned) {
                rescued = true;
                const int fd = open(special.fifo.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    close(fd);
            }
        });
        const HRESULT hr = loader->Load(file.string(), nullptr);
        // Atomic because the watchdog reads it from its own thread; set before join so the
        // watchdog stops waiting.
        returned = true;
        writer.join();
        // rescued means Load returned only after the watchdog opened the FIFO.
        EXPECT_FALSE(rescued) << file.filename() << " blocked";
        EXPECT_TRUE(FAILED(hr)) << file.filename() << " hr=" << std::hex << hr;
    }
}

TEST(VideoRenderer, PaintsTheFrameIntoTheSurfaceScaledToTheDestination)
{
    PlaybackGraph g(MakeClip("clip.mp4"), QSize(200, 120));

    // WaitUntil polls; FramesDrawn reaching 1 means the cued frame reached the surface.
    ASSERT_TRUE(WaitUntil([&] {
        int drawn = 0;
        std::dynamic_pointer_cast<IQualProp>(g.renderer)->get_FramesDrawn(&drawn);
        return drawn >= 1;
    }));
    EXPECT_EQ(g.surface->Image().size(), QSize(200, 120));
    EXPECT_EQ(CornersOf(g.surface->Image()), kUpright) << DescribePixels(g.surface->Image());

    // The surface grows: the paused picture is converted again for the new size.
    g.surface->Resize(QSize(480, 300));
    const QRect client = g.surface->Rect();
    ASSERT_EQ(g.windowless->SetVideoPosition(nullptr, &client), S_OK);
    // Repaints the paused frame onto the resized surface without playing.
    ASSERT_EQ(g.windowless->RepaintVideo(g.surface.get(), nullptr), S_OK);
    EXPECT_EQ(g.surface->Image().size(), QSize(480, 300));
    EXPECT_EQ(CornersOf(g.surface->Image()), kUpright) << DescribePixels(g.surface->Image());

    // Only the surface the renderer shows on can be repainted through it.
    korvi::media::ImageVideoSurface other(QSize(10, 10));
    EXPECT_EQ(g.windowless->RepaintVideo(&other, nullptr), VFW_E_WRONG_STATE);

    LONG width = 0, height = 0;
    // The native size stays 320x240 whatever size the surface is.
    EXPECT_EQ(g.windowless->GetNativeVideoSize(&width, &height, nullptr, nullptr), S_OK);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
}

// The element of a filter made by `factory` ("avdec_h264"); owned by the filter.
GstElement* ElementOf(const std::shared_ptr<IBaseFilter>& filter, const char* factory)
{
    GstElement* found = nullptr;
    // The recursive iterator also walks nested bins, and elements are matched by their factory's
    // name, not by their own name.
    GstIterator* it =
        gst_bin_iterate_recurse(GST_BIN(std::dynamic_pointer_cast<korvi::media::ElementFilter>(filter)->bin()));
    GValue item = G_VALUE_INIT;
    while (!found && gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
        auto* element = GST_ELEMENT(g_value_get_object(&item));
        if (std::string(GST_OBJECT_NAME(gst_element_get_factory(element))) == factory)
            found = element;
        // Each item's reference is released, so the returned element is borrowed and lives only as
        // long as the filter's bin holds it.
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
    return found;
}

// The renderer's dropped count must add only the rise in each element's running total, start over
// when a total falls, and ignore the sink's own reports and counts not in buffers.
TEST(VideoRenderer, CountsTheFramesTheDecoderDroppedForItOnce)
{
    PlaybackGraph g(MakeClip("clip.mp4"), QSize(64, 48));
    auto quality = std::dynamic_pointer_cast<IQualProp>(g.renderer);
    GstElement* decoder = ElementOf(g.decoder, "avdec_h264");
    GstElement* flip = ElementOf(g.decoder, "videoflip");
    GstElement* sink = ElementOf(g.renderer, "appsink");
    ASSERT_TRUE(decoder && flip && sink);
    // Counts are compared with this starting value, so frames dropped while cueing do not matter.
    int before = -1;
    ASSERT_EQ(quality->get_FramesDroppedInRenderer(&before), S_OK);

    // Each element reports a running total of its drops, as GStreamer's quality-of-service messages do.
    struct Step {
        GstElement* element;
        GstFormat format;
        guint64 total;
        int counted;  // dropped in all, since before
    };
    // Trace: decoder 3 gives 3; decoder 5 adds 2, giving 5; sink 7 adds nothing; decoder 2 is
    // below 5, so a new run that adds 2, giving 7; flip 1 gives 8; decoder in the default format
    // adds nothing.
    const Step steps[] = {
        {decoder, GST_FORMAT_BUFFERS, 3, 3}, {decoder, GST_FORMAT_BUFFERS, 5, 5},  // two more, not five more
        {sink, GST_FORMAT_BUFFERS, 7, 5},     // the sink's own drops are in its statistics already
        {decoder, GST_FORMAT_BUFFERS, 2, 7},  // started again after a flush
        {flip, GST_FORMAT_BUFFERS, 1, 8},    {decoder, GST_FORMAT_DEFAULT, 50, 8},  // not frames
    };
    for (const auto& step : steps) {
        GstMessage* message = gst_message_new_qos(GST_OBJECT(step.element), TRUE, GST_CLOCK_TIME_NONE,
                                                  GST_CLOCK_TIME_NONE, GST_CLOCK_TIME_NONE, GST_CLOCK_TIME_NONE);
        // 100 processed and `total` dropped, in the step's format.
        gst_message_set_qos_stats(message, step.format, 100, step.total);
        gst_element_post_message(step.element, message);
        int dropped = -1;
        // Read straight after posting, so the renderer must already have taken the message when
        // post returns.
        ASSERT_EQ(quality->get_FramesDroppedInRenderer(&dropped), S_OK);
        EXPECT_EQ(dropped - before, step.counted) << GST_OBJECT_NAME(step.element) << " reporting " << step.total;
    }
}

// The grab is a BITMAPINFOHEADER followed by the pixels, in task memory the caller frees with
// CoTaskMemFree.
TEST(VideoRenderer, CurrentImageIsAPackedBottomUpBitmapAtNativeSize)
{
    PlaybackGraph g(MakeClip("clip.mp4"), QSize(64, 48));
    BYTE* dib = nullptr;
    ASSERT_EQ(g.windowless->GetCurrentImage(&dib), S_OK);
    ASSERT_NE(dib, nullptr);
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib, sizeof header);
    // 40 is the header's own size, and no colour table follows, so the pixels start at dib + 40.
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 320);
    // A positive height marks the rows as stored bottom-up.
    EXPECT_EQ(header.biHeight, 240);
    EXPECT_EQ(header.biPlanes, 1);
    EXPECT_EQ(header.biBitCount, 32);
    // Read the rows as stored: the first one is the bottom of the picture.
    const QImage stored(dib + 40, 320, 240, 320 * 4, QImage::Format_RGB32);
    EXPECT_EQ(CornersOf(stored), kFlipped) << DescribePixels(stored);
    // The top byte of every RGB32 pixel is 0xFF.
    EXPECT_EQ(stored.pixel(10, 10) >> 24, 0xFFu);  // opaque
    CoTaskMemFree(dib);
}

TEST(VideoRenderer, TakesTheDecodersPaddedPicturesUncopiedAndShowsAndGrabsThemRight)
{
    // 200 rows are decoded as 208, and the decoder aligns its rows: its own pictures reach the
    // renderer described by a GstVideoMeta, not packed, and still read right in the window and the grab.
    PlaybackGraph g(MakeClip("padded.mp4", 1, "", "352x200"), QSize(176, 100));
    GstElement* sink = ElementOf(g.renderer, "appsink");
    ASSERT_TRUE(sink);
    struct Seen {
        // Atomic because the probe runs on the streaming thread while the test thread waits.
        std::atomic<int> buffers{0}, packed{0};
    } seen;
    GstPad* pad = gst_element_get_static_pad(sink, "sink");
    const gulong probe = gst_pad_add_probe(
        pad, GST_PAD_PROBE_TYPE_BUFFER,
        [](GstPad*, GstPadProbeInfo* info, gpointer data) {
            auto* seen = static_cast<Seen*>(data);
            const GstVideoMeta* meta = gst_buffer_get_video_meta(GST_PAD_PROBE_INFO_BUFFER(info));
            // A buffer without meta, or with luma stride 352 and the second plane right after 352
            // × 200 luma bytes, is tightly packed. None may reach the sink that way.
            if (!meta || (meta->stride[0] == 352 && meta->offset[1] == 352u * 200u))
                ++seen->packed;
            ++seen->buffers;
            return GST_PAD_PROBE_OK;
        },
        &seen, nullptr);
    ASSERT_TRUE(SUCCEEDED(g.control->Run()));
    ASSERT_TRUE(WaitUntil([&] { return seen.buffers >= 10; }));
    // Paused before the probe is removed, so the counts stop changing while they are read.
    ASSERT_TRUE(SUCCEEDED(g.control->Pause()));
    gst_pad_remove_probe(pad, probe);
    gst_object_unref(pad);
    EXPECT_EQ(seen.packed, 0) << "of " << seen.buffers;

    ASSERT_TRUE(WaitUntil([&] {
        int drawn = 0;
        std::dynamic_pointer_cast<IQualProp>(g.renderer)->get_FramesDrawn(&drawn);
        return drawn >= 2;
    }));
    EXPECT_EQ(CornersOf(g.surface->Image()), kUpright) << DescribePixels(g.surface->Image());
    BYTE* dib = nullptr;
    ASSERT_EQ(g.windowless->GetCurrentImage(&dib), S_OK);
    // Grabbed at 352x200 and packed at 352 * 4 bytes per row, with none of the decoder's extra
    // rows or row padding.
    const QImage stored(dib + 40, 352, 200, 352 * 4, QImage::Format_RGB32);
    EXPECT_EQ(CornersOf(stored), kFlipped) << DescribePixels(stored);
    CoTaskMemFree(dib);
}

// Collects what reaches the sound output: a fakeaudiosink stands in for the device.
class SoundCapture {
public:
    SoundCapture()
    {
        // Every audio output built while this object lives is a fakeaudiosink that hands each
        // buffer to OnHandoff. The destructor removes the factory again.
        korvi::media::SetAudioOutputFactory([this] {
            GstElement* sink = gst_element_factory_make("fakeaudiosink", nullptr);
            g_object_set(sink, "signal-handoffs", TRUE, nullptr);
            g_signal_connect(sink, "handoff", G_CALLBACK(OnHandoff), this);
            return sink;
        });
    }
    ~SoundCapture() { korvi::media::SetAudioOutputFactory({}); }

    struct Summary {
        std::size_t frames = 0;
        double peakLeft = 0, peakRight = 0;
        double crossingsPerSecondOfSound = 0;  // zero crossings of the left channel / 2 / sound time
    };
    void Reset()
    {
        std::lock_guard lock(mutex_);
        left_.clear();
        right_.clear();
    }
    // Peaks and crossings skip the first skipFrames frames, but frames counts them all. A 440 Hz
    // tone changes sign 880 times a second, and halving that gives back 440.
    Summary Summarise(std::size_t skipFrames = 0) const
    {
        std::lock_guard lock(mutex_);
        Summary s;
        s.frames = left_.size();
        int crossings = 0;
        for (std::size_t i = skipFrames; i < left_.size(); ++i) {
            s.peakLeft = std::max(s.peakLeft, std::abs(left_[i]));
            s.peakRight = std::max(s.peakRight, std::abs(right_[i]));
            // i > skipFrames keeps both frames of each compared pair inside the window.
            if (i > skipFrames && (left_[i - 1] < 0) != (left_[i] < 0))
                ++crossings;
        }
        // With nothing past the skip or no rate yet, the rate stays 0 and no division by zero
        // happens.
        if (left_.size() > skipFrames && rate_ > 0)
            s.crossingsPerSecondOfSound = crossings / 2.0 / (double(left_.size() - skipFrames) / rate_);
        return s;
    }

private:
    // Runs on the streaming thread. Buffers that are not stereo and interleaved are ignored whole;
    // F32 is taken as is and S16 is scaled by 32768 into [-1, 1).
    static void OnHandoff(GstElement*, GstBuffer* buffer, GstPad* pad, gpointer self)
    {
        auto* capture = static_cast<SoundCapture*>(self);
        GstCaps* caps = gst_pad_get_current_caps(pad);
        GstAudioInfo info;
        const bool known = caps && gst_audio_info_from_caps(&info, caps);
        if (caps)
            gst_caps_unref(caps);
        if (!known || GST_AUDIO_INFO_CHANNELS(&info) != 2 ||
            GST_AUDIO_INFO_LAYOUT(&info) != GST_AUDIO_LAYOUT_INTERLEAVED)
            return;
        GstMapInfo map;
        if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
            return;
        std::lock_guard lock(capture->mutex_);
        capture->rate_ = GST_AUDIO_INFO_RATE(&info);
        // BPF is bytes per frame; stereo F32 has 8, so 4800 bytes are 600 frames.
        const std::size_t frames = map.size / GST_AUDIO_INFO_BPF(&info);
        for (std::size_t i = 0; i < frames; ++i) {
            double l = 0, r = 0;
            if (GST_AUDIO_INFO_FORMAT(&info) == GST_AUDIO_FORMAT_F32) {
                const auto* f = reinterpret_cast<const float*>(map.data) + 2 * i;
                l = f[0];
                r = f[1];
            } else if (GST_AUDIO_INFO_FORMAT(&info) == GST_AUDIO_FORMAT_S16) {
                const auto* s = reinterpret_cast<const std::int16_t*>(map.data) + 2 * i;
                l = s[0] / 32768.0;
                r = s[1] / 32768.0;
            } else {
                // Any other format leaves at the first frame, so nothing from that buffer is
                // recorded.
                break;
            }
            capture->left_.push_back(l);
            capture->right_.push_back(r);
        }
        gst_buffer_unmap(buffer, &map);
    }

    mutable std::mutex mutex_;
    std::vector<double> left_, right_;
    int rate_ = 0;
};

bool PlayToTheEnd(PlaybackGraph& g)
{
    return WaitUntil([&] {
        // Position 0 and duration 1 to start, so a failed query never counts as reaching the end.
        REFERENCE_TIME position = 0, duration = 1;
        g.seeking->GetCurrentPosition(&position);
        g.seeking->GetDuration(&duration);
        return position == duration;
    });
}

TEST(AudioRenderer, PlaysThroughTheOutputWithTheWaveOutVolumePerChannel)
{
    korvi::test::SystemSandbox system;
    SoundCapture capture;
    struct Case {
        DWORD volume;
        long balance;
        bool leftHeard, rightHeard;
    };
    // The low word of the volume is the left channel and the high word the right, so 0x0000FFFF
    // sounds only on the left; a balance of 10000 is fully right.
    const Case cases[] = {
        {0xFFFFFFFF, 0, true, true},       // full
        {0x0000FFFF, 0, true, false},      // left channel only
        {0xFFFFFFFF, 10000, false, true},  // balance all the way right
        {0x00000000, 0, false, false},     // muted
    };
    for (const auto& c : cases) {
        waveOutSetVolume(nullptr, c.volume);
        capture.Reset();
        // A new graph for each case, built after Reset, so each summary holds only its own case's
        // sound.
        PlaybackGraph g(MakeClip("sound.mp4", 1, "aac"), QSize(64, 48), true);
        std::dynamic_pointer_cast<IBasicAudio>(g.graph)->put_Balance(c.balance);
        ASSERT_EQ(g.control->Run(), S_OK);
        ASSERT_TRUE(PlayToTheEnd(g));
        const auto heard = capture.Summarise();
        EXPECT_GT(heard.frames, 40000u) << std::hex << c.volume;
        // The clip's tone peaks at 0.2.
        EXPECT_EQ(heard.peakLeft > 0.1, c.leftHeard) << std::hex << c.volume << " left " << heard.peakLeft;
        EXPECT_EQ(heard.peakRight > 0.1, c.rightHeard) << std::hex << c.volume << " right " << heard.peakRight;
        // Silence is held to a peak below 0.01, well under the 0.1 that counts as heard.
        if (!c.leftHeard) {
            EXPECT_LT(heard.peakLeft, 0.01);
        }
        if (!c.rightHeard) {
            EXPECT_LT(heard.peakRight, 0.01);
        }
    }
}

TEST(AudioRenderer, FollowsAVolumeChangeWhilePlaying)
{
    korvi::test::SystemSandbox system;  // at full volume
    SoundCapture capture;
    PlaybackGraph g(MakeClip("sound.mp4", 2, "aac"), QSize(64, 48), true);
    ASSERT_EQ(g.control->Run(), S_OK);
    // Sound at full volume must be seen first, so the mute is shown to change a playing stream.
    ASSERT_TRUE(WaitUntil([&] { return capture.Summarise().frames > 20000; }));
    EXPECT_GT(capture.Summarise().peakLeft, 0.1);
    waveOutSetVolume(nullptr, 0);
    // Frames already captured when muting; 4800 more are skipped as sound that was already past
    // the volume stage.
    const std::size_t atMute = capture.Summarise().frames;
    ASSERT_TRUE(PlayToTheEnd(g));
    // Allow what was already past the volume stage (a buffer or two) to drain.
    const auto afterMute = capture.Summarise(atMute + 4800);
    EXPECT_LT(afterMute.peakLeft, 0.01);
    EXPECT_LT(afterMute.peakRight, 0.01);
}

TEST(AudioRenderer, KeepsThePitchAtDoubleSpeed)
{
    SoundCapture capture;
    PlaybackGraph g(MakeClip("sound.mp4", 2, "aac"), QSize(64, 48), true);
    ASSERT_EQ(g.seeking->SetRate(2.0), S_OK);
    // Reset after building and setting the rate, so only the played sound is measured.
    capture.Reset();
    ASSERT_EQ(g.control->Run(), S_OK);
    ASSERT_TRUE(PlayToTheEnd(g));
    const auto heard = capture.Summarise(4800);
    // Two seconds of sound played in one: half the samples, the same 440 Hz tone.
    EXPECT_NEAR(double(heard.frames), 48000.0, 6000.0);
    // Crossings are counted over the time the sound lasts, so a kept pitch reads about 440, while
    // a plain speed-up would read about 880.
    EXPECT_NEAR(heard.crossingsPerSecondOfSound, 440.0, 25.0);
}

TEST(AudioRenderer, IsAbsentWhenNoSoundOutputOpens)
{
    // An ALSA sink aimed at a device that does not exist, so the output cannot open.
    korvi::media::SetAudioOutputFactory([] {
        GstElement* sink = gst_element_factory_make("alsasink", nullptr);
        g_object_set(sink, "device", "korvi-test-no-such-device", nullptr);
        return sink;
    });
    std::shared_ptr<IBaseFilter> filter;
    EXPECT_EQ(CoCreateInstance(CLSID_DSoundRender, &filter), VFW_E_NO_AUDIO_HARDWARE);
    EXPECT_EQ(filter, nullptr);
    // The factory is cleared even if the checks above fail, since EXPECT does not end the test.
    korvi::media::SetAudioOutputFactory({});
}

}  // namespace

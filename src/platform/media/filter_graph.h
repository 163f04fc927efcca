// The filter graph: a GStreamer pipeline whose children are the filters' bins. It answers the
// control, seeking, audio and event interfaces; its streaming threads report to it through a bus
// handler and never reach the caller, except to wake it through the main loop when a seek is done.
// UI thread only.
#pragma once
#include "platform/media/element_filter.h"
#include "platform/media/filter_interfaces.h"

#include <gst/gst.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvi::media {

struct GraphEvents;

class FilterGraph final : public IGraphBuilder,
                          public IMediaControl,
                          public IMediaSeeking,
                          public ISeekProgress,
                          public IBasicAudio,
                          public IMediaEventEx {
public:
    FilterGraph();
    ~FilterGraph() override;
    FilterGraph(const FilterGraph&) = delete;
    FilterGraph& operator=(const FilterGraph&) = delete;

    HRESULT AddFilter(const std::shared_ptr<IBaseFilter>& filter, const std::string& name) override;
    HRESULT RemoveFilter(const std::shared_ptr<IBaseFilter>& filter) override;
    HRESULT EnumFilters(std::shared_ptr<IEnumFilters>* filters) override;
    HRESULT Connect(const std::shared_ptr<IPin>& output, const std::shared_ptr<IPin>& input) override;
    HRESULT Disconnect(const std::shared_ptr<IPin>& pin) override;

    HRESULT Run() override;
    HRESULT Pause() override;
    HRESULT Stop() override;
    HRESULT StopWhenReady() override;

    HRESULT GetDuration(REFERENCE_TIME* duration) override;
    HRESULT GetCurrentPosition(REFERENCE_TIME* position) override;
    HRESULT SetPositions(REFERENCE_TIME* current, DWORD currentFlags, REFERENCE_TIME* stop, DWORD stopFlags) override;
    HRESULT SetRate(double rate) override;

    bool IsSeeking() override;
    HRESULT WaitUntilSettled(long timeoutMs) override;
    // Sends the seek that waits once the one under way is done. Called from the main loop when the
    // streaming threads report the end of a seek, and on entry to every call that reads or changes
    // the graph's state, so that callers without a main loop see their seeks through too.
    void MoveSeeksOn();

    HRESULT put_Balance(long balance) override;

    HRESULT SetNotifyWindow(std::uintptr_t window, long message, std::intptr_t instance) override;
    HRESULT GetErrorAbort(HRESULT* cause) override;
    HRESULT GetErrorText(std::string* text) override;

    // A picture parameter changed: while the graph is not running, decode the current frame again
    // so that the picture on screen (and a grab) shows the change at once.
    void RefreshPausedPicture();
    // Frames that elements before the renderers (the video decoder) dropped to keep up since the
    // graph was made; the renderers count their own.
    std::uint64_t FramesDroppedUpstream() const;

private:
    enum class Activity { Built, Stopped, Paused, Running };
    struct SeekRequest {
        REFERENCE_TIME position = 0;
        bool keyFrame = false;
    };
    struct SentSeek {
        REFERENCE_TIME position = 0;
        bool probe = false;  // one of the search below, not the caller's
    };
    // After a paused seek at or past the last decodable frame cued nothing: the last frame before
    // `position` is looked for by seeks back in growing steps until one cues a frame, then by
    // halving the gap, so a few seeks find it even when a power loss cut minutes off the end. Each
    // probe is sent when the one before it is done; a seek of the caller's ends the search.
    struct PictureSearch {
        REFERENCE_TIME position = 0;  // asked for by the caller; it stays the reported position
        REFERENCE_TIME frame = 0;     // a frame's length
        REFERENCE_TIME without = 0;   // cues nothing
        REFERENCE_TIME with = -1;     // cues a frame
        REFERENCE_TIME step = 0;      // backing off
        bool closingIn = false;
        bool lastCued = false;     // the latest probe cued `with`
        bool cueingAgain = false;  // the last probe: `with` again
    };

    HRESULT Start(GstState target);
    HRESULT WaitUntilCued();
    // The state change under way: S_OK when complete, S_FALSE when not (also while a seek is), or
    // the failure. Waits up to `wait` for it.
    HRESULT StateAfter(GstClockTime wait);
    // A seek of the caller's: sent now when none is under way, else waiting in place of any other.
    HRESULT RequestSeek(SeekRequest request);
    HRESULT SendSeek(REFERENCE_TIME position, bool keyFrame, bool probe);
    bool SentSeekDone() const;
    // A seek just finished: starts or continues the search for a picture.
    void AfterSeek(const SentSeek& seek);
    void Probe(REFERENCE_TIME position);
    void ForgetSeeks();
    // The state of the renderer's picture after the latest seek (IVideoFrameInfo).
    HRESULT PictureOfSeek(REFERENCE_TIME* length = nullptr) const;
    HRESULT LinkPins(const std::shared_ptr<Pin>& output, const std::shared_ptr<Pin>& input);
    HRESULT ConnectThroughDecoder(const std::shared_ptr<Pin>& output, const std::shared_ptr<Pin>& input);
    bool Contains(const ElementFilter* filter) const;
    bool NameTaken(const std::string& name) const;
    // The streaming error, reported (the graph dumped for GST_DEBUG_DUMP_DOT_DIR) once when the UI
    // thread first sees it.
    HRESULT StreamingError();
    void NoteConnectFailure(const Pin& output, const Pin& input, HRESULT hr);
    void DumpGraph() const;
    bool StreamEnded() const;

    GstElement* pipeline_;
    std::shared_ptr<GraphEvents> events_;
    struct Entry {
        std::string name;
        std::shared_ptr<ElementFilter> filter;
    };
    std::vector<Entry> filters_;
    std::string connectError_;  // why the last connection that found no stream to play failed
    Activity activity_ = Activity::Built;
    double rate_ = 1.0;
    REFERENCE_TIME lastPosition_ = 0;
    bool positionHeld_ = false;           // not running since a seek: the position is the seek's target
    std::optional<SentSeek> sent_;        // under way: sent, and not yet done
    std::optional<SeekRequest> waiting_;  // to be sent when sent_ is done
    std::optional<PictureSearch> search_;
};

// Initialises GStreamer once for the process; false when it cannot be initialised.
bool InitializeGStreamer();

}  // namespace korvi::media

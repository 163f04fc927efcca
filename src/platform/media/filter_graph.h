// The filter graph: a GStreamer pipeline whose children are the filters' bins. It answers the
// control, seeking, audio and event interfaces; its streaming threads report to it through a bus
// handler and never reach the caller. UI thread only.
#pragma once
#include "platform/media/element_filter.h"
#include "platform/media/filter_interfaces.h"

#include <gst/gst.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvi::media {

struct GraphEvents;

class FilterGraph final : public IGraphBuilder,
                          public IMediaControl,
                          public IMediaSeeking,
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

    HRESULT Start(GstState target);
    HRESULT WaitUntilCued();
    HRESULT Seek(REFERENCE_TIME position, double rate);
    // Paused: a flushing seek and the wait for its picture. S_OK when a frame of the seek is cued.
    HRESULT CueAt(REFERENCE_TIME position, double rate);
    // A seek of the caller's: paused at or past the last decodable frame, it shows that frame.
    HRESULT SeekShowingAFrame(REFERENCE_TIME position);
    // After a paused seek at or past the last decodable frame cued nothing: cues the last frame
    // before `position` instead, so the picture is the recording's end and not one kept from
    // before the seek.
    void CueLastFrameBefore(REFERENCE_TIME position, double rate);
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
    bool positionHeld_ = false;  // not running since a seek: the position is the seek's target
};

// Initialises GStreamer once for the process; false when it cannot be initialised.
bool InitializeGStreamer();

}  // namespace korvi::media

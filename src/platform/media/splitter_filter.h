// The splitters (MP4: qtdemux, AVI: avidemux). As on the system, connecting a splitter's input makes
// it read the file's headers and grow one output pin per stream. GStreamer's demuxers add their pads
// from a streaming thread once data flows, so the connection runs the demuxer, holds each new pad
// until the graph starts, and exposes it behind a multiqueue (so that one renderer waiting for its
// first frame never starves another).
#pragma once
#include "platform/media/element_filter.h"

#include <gst/gst.h>
#include <memory>
#include <vector>

namespace korvi::media {

struct GraphEvents;

class SplitterFilter final : public ElementFilter {
public:
    // demuxer: "qtdemux" or "avidemux". Null when the element is not installed.
    static std::shared_ptr<SplitterFilter> Create(const char* demuxer);
    ~SplitterFilter() override;

    HRESULT OnInputConnected(ElementFilter& upstream, const std::shared_ptr<GraphEvents>& events) override;
    void OnGraphStarted() override;

private:
    using ElementFilter::ElementFilter;
    static void PadAdded(GstElement* demuxer, GstPad* pad, gpointer self);
    static void NoMorePads(GstElement* demuxer, gpointer self);
    void ExposeStream(GstPad* demuxerPad);
    void ReleaseHeldPads();

    GstElement* demuxer_ = nullptr;
    GstElement* queue_ = nullptr;
    std::shared_ptr<GraphEvents> events_;
    // Guarded by events_->mutex: the demuxer's thread adds pads while the UI thread waits.
    bool accepting_ = false;
    bool noMorePads_ = false;
    struct HeldPad {
        GstPad* pad;
        gulong probe;
    };
    std::vector<HeldPad> held_;
};

}  // namespace korvi::media

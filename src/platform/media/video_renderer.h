// The windowless video renderer: a short queue and an appsink that keeps each decoded frame at its
// native size and hands it, converted once to the surface's size, to the video surface on the UI
// thread. The decoder's own (padded) pictures arrive uncopied. The sink's streaming thread runs only
// the sink callbacks below and never touches a QObject except to queue the surface's repaint.
#pragma once
#include "platform/media/element_filter.h"

#include <gst/app/gstappsink.h>
#include <memory>
#include <mutex>

namespace korvi::media {

class VideoFrameStore;
class VideoSurfaceLink;

class VideoRenderer final : public ElementFilter,
                            public IVMRFilterConfig,
                            public IVMRWindowlessControl,
                            public IQualProp,
                            public IVideoFrameInfo {
public:
    static std::shared_ptr<VideoRenderer> Create();  // null when appsink is missing
    ~VideoRenderer() override;

    HRESULT SetRenderingMode(DWORD mode) override;

    HRESULT SetVideoPosition(const QRect* source, const QRect* destination) override;
    HRESULT SetVideoClippingWindow(std::shared_ptr<IVideoSurface> surface) override;
    HRESULT SetAspectRatioMode(DWORD mode) override;
    HRESULT GetNativeVideoSize(LONG* width, LONG* height, LONG* aspectWidth, LONG* aspectHeight) override;
    HRESULT RepaintVideo(IVideoSurface* surface, QPainter* dc) override;
    HRESULT GetCurrentImage(BYTE** dib) override;

    HRESULT get_FramesDrawn(int* frames) override;
    HRESULT get_FramesDroppedInRenderer(int* frames) override;

    HRESULT GetCurrentFrameTime(REFERENCE_TIME* start, REFERENCE_TIME* length) override;

private:
    using ElementFilter::ElementFilter;
    static GstFlowReturn OnPreroll(GstAppSink* sink, gpointer self);
    static GstFlowReturn OnSample(GstAppSink* sink, gpointer self);
    static GstPadProbeReturn OnFlush(GstPad* pad, GstPadProbeInfo* info, gpointer self);
    void Show(GstSample* sample);

    GstElement* sink_ = nullptr;
    std::shared_ptr<VideoFrameStore> frames_;
    DWORD renderingMode_ = 0;
    std::mutex linkMutex_;  // the streaming thread reads link_; the UI thread replaces it
    VideoSurfaceLink* link_ = nullptr;
};

}  // namespace korvi::media

// The windowless video renderer.
#include "platform/media/video_renderer.h"

#include "platform/media/filter_graph.h"
#include "platform/media/video_frame_store.h"
#include "platform/media/video_surface_link.h"

#include <gst/video/video.h>
#include <QPainter>
#include <QRect>

namespace korvi::media {

namespace {

// The 8-bit layouts the frame converter reads directly; anything else the colour space converter
// in front turns into one of them.
constexpr const char* kAcceptedCaps =
    "video/x-raw, format=(string){ I420, YV12, NV12, NV21, Y42B, Y444, BGRx, BGRA, RGBx, RGBA, xRGB, ARGB }";

// Frames decoded ahead of the one on show: enough to ride out a slow conversion or a burst of
// reordered frames, few enough that a flush throws little decoding away.
constexpr guint kFramesAhead = 3;

// The frame converter reads any plane layout GstVideoMeta describes. Offering the meta and a
// video pool (which takes the decoder's padding and alignment) lets avdec_h264 decode straight
// into the buffers it sends on, instead of copying each picture out of its own padded ones into
// the packed layout the caps alone promise. appsink does not answer the query itself.
GstPadProbeReturn OfferVideoMeta(GstPad*, GstPadProbeInfo* info, gpointer)
{
    GstQuery* query = GST_PAD_PROBE_INFO_QUERY(info);
    if (GST_QUERY_TYPE(query) != GST_QUERY_ALLOCATION)
        return GST_PAD_PROBE_OK;
    if (!gst_query_find_allocation_meta(query, GST_VIDEO_META_API_TYPE, nullptr))
        gst_query_add_allocation_meta(query, GST_VIDEO_META_API_TYPE, nullptr);
    GstCaps* caps = nullptr;
    gboolean needPool = FALSE;
    gst_query_parse_allocation(query, &caps, &needPool);
    GstVideoInfo video;
    if (needPool && caps && gst_query_get_n_allocation_pools(query) == 0 && gst_video_info_from_caps(&video, caps)) {
        GstBufferPool* pool = gst_video_buffer_pool_new();
        GstStructure* config = gst_buffer_pool_get_config(pool);
        gst_buffer_pool_config_set_params(config, caps, static_cast<guint>(video.size), 0, 0);
        gst_buffer_pool_config_add_option(config, GST_BUFFER_POOL_OPTION_VIDEO_META);
        gst_buffer_pool_set_config(pool, config);
        gst_query_add_allocation_pool(query, pool, static_cast<guint>(video.size), 0, 0);
        gst_object_unref(pool);
    }
    return GST_PAD_PROBE_HANDLED;
}

}  // namespace

std::shared_ptr<VideoRenderer> VideoRenderer::Create()
{
    std::shared_ptr<VideoRenderer> filter(new VideoRenderer("Mixing Renderer9"));
    // The decoder runs on the streaming thread in front of the queue, and the conversion for the
    // window on the one behind it: sharing one thread, a slow frame made the decoder late, and the
    // sink's quality reports then had it throw decoded frames away.
    GstElement* queue = MakeElement("queue");
    filter->sink_ = MakeElement("appsink");
    if (!filter->AddChain({queue, filter->sink_}))
        return nullptr;
    g_object_set(queue, "max-size-buffers", kFramesAhead, "max-size-bytes", 0u, "max-size-time", guint64(0), nullptr);
    filter->frames_ = std::make_shared<VideoFrameStore>();
    GstCaps* caps = gst_caps_from_string(kAcceptedCaps);
    // A frame more than 20 ms late is dropped, and the decoder is told so it can catch up.
    g_object_set(filter->sink_, "caps", caps, "sync", TRUE, "max-lateness", gint64(20 * GST_MSECOND), "qos", TRUE,
                 "enable-last-sample", FALSE, "max-buffers", 1u, "emit-signals", FALSE, nullptr);
    gst_caps_unref(caps);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_preroll = OnPreroll;
    callbacks.new_sample = OnSample;
    gst_app_sink_set_callbacks(GST_APP_SINK(filter->sink_), &callbacks, filter.get(), nullptr);
    GstPad* sinkPad = gst_element_get_static_pad(filter->sink_, "sink");
    gst_pad_add_probe(sinkPad, GST_PAD_PROBE_TYPE_EVENT_FLUSH, OnFlush, filter.get(), nullptr);
    gst_pad_add_probe(sinkPad, GST_PAD_PROBE_TYPE_QUERY_DOWNSTREAM, OfferVideoMeta, nullptr, nullptr);
    gst_object_unref(sinkPad);
    GstPad* input = gst_element_get_static_pad(queue, "sink");
    const bool exposed = filter->ExposePin(input, PINDIR_INPUT, "VMR Input0") != nullptr;
    gst_object_unref(input);
    return exposed ? filter : nullptr;
}

VideoRenderer::~VideoRenderer()
{
    StopStreaming();  // no callback runs after this
    std::lock_guard lock(linkMutex_);
    delete link_;
    link_ = nullptr;
}

GstFlowReturn VideoRenderer::OnPreroll(GstAppSink* sink, gpointer self)
{
    if (GstSample* sample = gst_app_sink_pull_preroll(sink)) {
        static_cast<VideoRenderer*>(self)->Show(sample);
        gst_sample_unref(sample);
    }
    return GST_FLOW_OK;
}

GstFlowReturn VideoRenderer::OnSample(GstAppSink* sink, gpointer self)
{
    if (GstSample* sample = gst_app_sink_pull_sample(sink)) {
        static_cast<VideoRenderer*>(self)->Show(sample);
        gst_sample_unref(sample);
    }
    return GST_FLOW_OK;
}

GstPadProbeReturn VideoRenderer::OnFlush(GstPad*, GstPadProbeInfo* info, gpointer self)
{
    // Everything from before the seek has been thrown away by now, and nothing of the seek has
    // arrived yet.
    if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_FLUSH_STOP)
        static_cast<VideoRenderer*>(self)->frames_->MarkStale();
    return GST_PAD_PROBE_OK;
}

void VideoRenderer::Show(GstSample* sample)
{
    if (!frames_->Take(sample))
        return;
    std::lock_guard lock(linkMutex_);
    if (link_)
        link_->FrameReady();
}

HRESULT VideoRenderer::SetRenderingMode(DWORD mode)
{
    if (mode != VMRMode_Windowless)
        return E_INVALIDARG;
    renderingMode_ = mode;
    return S_OK;
}

HRESULT VideoRenderer::SetVideoPosition(const QRect* source, const QRect* destination)
{
    if (renderingMode_ != VMRMode_Windowless)
        return VFW_E_WRONG_STATE;
    if (source)
        return E_NOTIMPL;  // always the whole picture
    if (!destination)
        return E_POINTER;
    frames_->SetDestination(*destination);
    return S_OK;
}

HRESULT VideoRenderer::SetVideoClippingWindow(std::shared_ptr<IVideoSurface> surface)
{
    if (renderingMode_ != VMRMode_Windowless)
        return VFW_E_WRONG_STATE;
    if (!surface)
        return E_INVALIDARG;
    IVideoSurface* shown = surface.get();
    auto* link = new VideoSurfaceLink(std::move(surface), frames_);
    VideoSurfaceLink* previous = nullptr;
    {
        std::lock_guard lock(linkMutex_);
        previous = link_;
        link_ = link;
    }
    delete previous;
    if (frames_->HasFrame())
        shown->Update(shown->Rect());
    return S_OK;
}

HRESULT VideoRenderer::SetAspectRatioMode(DWORD mode) { return mode == VMR_ARMODE_NONE ? S_OK : E_INVALIDARG; }

HRESULT VideoRenderer::GetNativeVideoSize(LONG* width, LONG* height, LONG* aspectWidth, LONG* aspectHeight)
{
    GstPad* input = gst_element_get_static_pad(sink_, "sink");
    GstCaps* caps = gst_pad_get_current_caps(input);
    gst_object_unref(input);
    GstVideoInfo info;
    const bool known = caps && gst_video_info_from_caps(&info, caps);
    if (caps)
        gst_caps_unref(caps);
    if (!known)
        return VFW_E_NOT_CONNECTED;
    if (width)
        *width = GST_VIDEO_INFO_WIDTH(&info);
    if (height)
        *height = GST_VIDEO_INFO_HEIGHT(&info);
    if (aspectWidth)
        *aspectWidth = GST_VIDEO_INFO_WIDTH(&info) * GST_VIDEO_INFO_PAR_N(&info);
    if (aspectHeight)
        *aspectHeight = GST_VIDEO_INFO_HEIGHT(&info) * GST_VIDEO_INFO_PAR_D(&info);
    return S_OK;
}

HRESULT VideoRenderer::RepaintVideo(IVideoSurface* surface, QPainter* dc)
{
    std::lock_guard lock(linkMutex_);
    if (!link_ || !surface || surface != link_->surface())
        return VFW_E_WRONG_STATE;
    if (dc && surface->IsPaintedBy(*dc)) {
        link_->PaintInto(*dc);
        return S_OK;
    }
    if (!dc && !surface->IsPainting())
        surface->Update(surface->Rect());
    return S_OK;
}

HRESULT VideoRenderer::GetCurrentImage(BYTE** dib) { return frames_->CopyNativeImage(dib); }

HRESULT VideoRenderer::GetCurrentFrameTime(REFERENCE_TIME* start, REFERENCE_TIME* length)
{
    return frames_->FrameTime(start, length);
}

HRESULT VideoRenderer::get_FramesDrawn(int* frames)
{
    if (!frames)
        return E_POINTER;
    *frames = frames_->FramesPainted();
    return S_OK;
}

HRESULT VideoRenderer::get_FramesDroppedInRenderer(int* frames)
{
    if (!frames)
        return E_POINTER;
    guint64 late = 0;
    GstStructure* stats = nullptr;
    g_object_get(sink_, "stats", &stats, nullptr);
    if (stats) {
        gst_structure_get_uint64(stats, "dropped", &late);
        gst_structure_free(stats);
    }
    // The frames the decoder dropped because this sink reported it late count here too: the user
    // misses them just the same.
    const std::uint64_t upstream = graph() ? graph()->FramesDroppedUpstream() : 0;
    *frames = static_cast<int>(late + upstream) + frames_->FramesReplacedUnseen();
    return S_OK;
}

}  // namespace korvi::media

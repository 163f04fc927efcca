// The filter graph over a GStreamer pipeline: building, state changes, seeking and what the
// streaming threads report.
#include "platform/media/filter_graph.h"

#include "platform/media/filter_parameters.h"
#include "platform/media/graph_events.h"
#include "platform/sys/log.h"

#include <algorithm>
#include <chrono>
#include <mutex>

namespace korvi::media {

namespace {

// How long a graph just built may take to cue its first frame before the caller is told it is
// still under way.
constexpr auto kCueTimeout = std::chrono::seconds(10);
// How long Pause and Stop wait for the frame to be cued: a frame's time, so the window never stalls.
constexpr GstClockTime kStateWait = 40 * GST_MSECOND;

HRESULT HresultFromError(const GError* error)
{
    if (error->domain == GST_RESOURCE_ERROR) {
        if (error->code == GST_RESOURCE_ERROR_NOT_FOUND || error->code == GST_RESOURCE_ERROR_OPEN_READ)
            return HRESULT_FILE_NOT_FOUND;
        return E_FAIL;
    }
    if (error->domain == GST_STREAM_ERROR) {
        switch (error->code) {
        case GST_STREAM_ERROR_DEMUX:
        case GST_STREAM_ERROR_WRONG_TYPE:
        case GST_STREAM_ERROR_TYPE_NOT_FOUND: return VFW_E_INVALID_FILE_FORMAT;
        case GST_STREAM_ERROR_CODEC_NOT_FOUND:
        case GST_STREAM_ERROR_DECODE:
        case GST_STREAM_ERROR_FORMAT: return VFW_E_UNSUPPORTED_STREAM;
        default: return E_FAIL;
        }
    }
    return E_FAIL;
}

void DeleteEventsHandle(gpointer data) { delete static_cast<std::shared_ptr<GraphEvents>*>(data); }

gboolean WakeGraph(gpointer data)
{
    auto& events = **static_cast<std::shared_ptr<GraphEvents>*>(data);
    FilterGraph* owner = nullptr;
    {
        std::lock_guard lock(events.mutex);
        events.wakeQueued = false;
        owner = events.owner;
    }
    if (owner)
        owner->MoveSeeksOn();
    return G_SOURCE_REMOVE;
}

// Streaming thread: the last seek may be done (a state change completed, the stream ended, or
// failed). The UI thread sends the next one, never this thread, which may hold locks the seek
// needs; the main loop (Qt's is GLib's) wakes it. The events, not the graph, are what the queued
// wake holds: a graph gone by then has cleared their owner.
void WakeForSeek(const std::shared_ptr<GraphEvents>& events, bool ended)
{
    bool wake = false;
    {
        std::lock_guard lock(events->mutex);
        events->seekEnded = events->seekEnded || ended;
        wake = events->owner && !events->wakeQueued;
        if (wake)
            events->wakeQueued = true;
    }
    events->changed.notify_all();
    if (!wake)
        return;
    GSource* source = g_idle_source_new();
    // Not idle priority: while the user drags, input keeps the loop busy and would starve it.
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(source, WakeGraph, new std::shared_ptr<GraphEvents>(events), DeleteEventsHandle);
    g_source_attach(source, g_main_context_default());
    g_source_unref(source);
}

// Runs on whichever thread posts: records what the UI thread will ask about and drops the message,
// so nothing piles up on a bus that no main loop watches.
GstBusSyncReply OnBusMessage(GstBus*, GstMessage* message, gpointer data)
{
    const auto& handle = *static_cast<std::shared_ptr<GraphEvents>*>(data);
    auto& events = *handle;
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ERROR: {
        GError* error = nullptr;
        gchar* details = nullptr;
        gst_message_parse_error(message, &error, &details);
        const std::string text = error->message ? error->message : "";
        const std::string source = GST_MESSAGE_SRC(message) ? GST_MESSAGE_SRC_NAME(message) : "";
        bool first = false;
        {
            std::lock_guard lock(events.mutex);
            first = events.error == S_OK;
            if (first) {
                events.error = HresultFromError(error);
                events.errorText = text;
                events.errorSource = source;
            }
        }
        // The errors that follow the first are mostly its consequences.
        sys::Log(sys::kLogMedia, first ? sys::LogLevel::Warning : sys::LogLevel::Debug,
                 "error from " + source + ": " + text);
        if (details)
            sys::Log(sys::kLogMedia, sys::LogLevel::Debug, details);
        g_free(details);
        g_error_free(error);
        WakeForSeek(handle, true);  // a seek that failed is done too
        break;
    }
    case GST_MESSAGE_ASYNC_DONE: {
        // A state change completed: the seek's, or one before it (the UI thread tells them apart
        // by the state). The pipeline's message does not carry the seek's number.
        bool sent = false;
        {
            std::lock_guard lock(events.mutex);
            sent = events.seekSent;
        }
        if (sent)
            WakeForSeek(handle, false);
        break;
    }
    case GST_MESSAGE_QOS: {
        // A sink's drops are in its own statistics; an element upstream (the decoder) dropping a
        // frame to catch up is a frame the window never gets either. Each reports a running total,
        // which starts again when the element is flushed.
        GstObject* source = GST_MESSAGE_SRC(message);
        if (!GST_IS_ELEMENT(source) || GST_OBJECT_FLAG_IS_SET(source, GST_ELEMENT_FLAG_SINK))
            break;
        GstFormat format = GST_FORMAT_UNDEFINED;
        guint64 processed = 0, dropped = 0;
        gst_message_parse_qos_stats(message, &format, &processed, &dropped);
        if (format != GST_FORMAT_BUFFERS || dropped == guint64(-1))
            break;
        std::lock_guard lock(events.mutex);
        std::uint64_t& reported = events.qosDropsReported[GST_OBJECT_NAME(source)];
        events.qosDrops += dropped >= reported ? dropped - reported : dropped;
        reported = dropped;
        break;
    }
    case GST_MESSAGE_EOS: {
        bool ours = false;
        {
            std::lock_guard lock(events.mutex);
            ours = events.seekSeqnum == 0 || gst_message_get_seqnum(message) == events.seekSeqnum;
            if (ours)
                events.endOfStream = true;
        }
        if (ours)
            WakeForSeek(handle, true);
        break;
    }
    default: break;
    }
    return GST_BUS_DROP;
}

// "video/x-h265" for the stream's caps; "" when they say nothing.
std::string MediaType(GstCaps* caps)
{
    if (!caps || gst_caps_is_any(caps) || gst_caps_is_empty(caps))
        return {};
    return gst_structure_get_name(gst_caps_get_structure(caps, 0));
}

std::string Kind(const std::string& mediaType) { return mediaType.substr(0, mediaType.find('/')); }

}  // namespace

std::uint64_t FilterGraph::FramesDroppedUpstream() const
{
    std::lock_guard lock(events_->mutex);
    return events_->qosDrops;
}

bool InitializeGStreamer()
{
    static const bool initialized = gst_init_check(nullptr, nullptr, nullptr);
    return initialized;
}

FilterGraph::FilterGraph()
    : pipeline_(GST_ELEMENT(gst_object_ref_sink(gst_pipeline_new(nullptr)))), events_(std::make_shared<GraphEvents>())
{
    GstBus* bus = gst_element_get_bus(pipeline_);
    gst_bus_set_sync_handler(bus, OnBusMessage, new std::shared_ptr<GraphEvents>(events_), DeleteEventsHandle);
    gst_object_unref(bus);
    events_->owner = this;
    // Filters join a READY pipeline, so a splitter brought to PAUSED while the graph is built is
    // not taken down again when the whole graph starts.
    gst_element_set_state(pipeline_, GST_STATE_READY);
}

FilterGraph::~FilterGraph()
{
    {
        std::lock_guard lock(events_->mutex);
        events_->owner = nullptr;  // a wake still queued finds nobody
    }
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    GstBus* bus = gst_element_get_bus(pipeline_);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    for (auto& entry : filters_)
        entry.filter->SetGraph(nullptr);
    filters_.clear();
    gst_object_unref(pipeline_);
}

bool FilterGraph::Contains(const ElementFilter* filter) const
{
    return std::any_of(filters_.begin(), filters_.end(), [filter](const Entry& e) { return e.filter.get() == filter; });
}

bool FilterGraph::NameTaken(const std::string& name) const
{
    return std::any_of(filters_.begin(), filters_.end(), [&name](const Entry& e) { return e.name == name; });
}

HRESULT FilterGraph::AddFilter(const std::shared_ptr<IBaseFilter>& filter, const std::string& name)
{
    auto element = std::dynamic_pointer_cast<ElementFilter>(filter);
    if (!element)
        return E_POINTER;
    if (Contains(element.get()) || element->graph())
        return E_INVALIDARG;
    if (activity_ != Activity::Built)
        return VFW_E_WRONG_STATE;
    std::string unique = name;
    for (int n = 2; NameTaken(unique); ++n)
        unique = name + " " + std::to_string(n);
    gst_object_set_name(GST_OBJECT(element->bin()), unique.c_str());
    if (!gst_bin_add(GST_BIN(pipeline_), element->bin()))
        return E_FAIL;
    element->SetGraph(this);
    filters_.push_back({unique, element});
    return S_OK;
}

HRESULT FilterGraph::RemoveFilter(const std::shared_ptr<IBaseFilter>& filter)
{
    auto it = std::find_if(filters_.begin(), filters_.end(), [&filter](const Entry& e) { return e.filter == filter; });
    if (it == filters_.end())
        return VFW_E_NOT_FOUND;
    if (activity_ != Activity::Built) {
        // A graph that loses a filter cannot go on streaming.
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        activity_ = Activity::Built;
        ForgetSeeks();
    }
    auto element = it->filter;
    for (const auto& pin : element->pins())
        Disconnect(pin);
    gst_element_set_state(element->bin(), GST_STATE_NULL);
    gst_bin_remove(GST_BIN(pipeline_), element->bin());
    element->SetGraph(nullptr);
    filters_.erase(it);
    return S_OK;
}

HRESULT FilterGraph::EnumFilters(std::shared_ptr<IEnumFilters>* filters)
{
    if (!filters)
        return E_POINTER;
    std::vector<std::shared_ptr<ElementFilter>> snapshot;
    for (const auto& entry : filters_)
        snapshot.push_back(entry.filter);
    *filters = std::make_shared<SnapshotEnum<IBaseFilter, ElementFilter>>(std::move(snapshot));
    return S_OK;
}

HRESULT FilterGraph::LinkPins(const std::shared_ptr<Pin>& output, const std::shared_ptr<Pin>& input)
{
    switch (gst_pad_link_full(output->pad(), input->pad(), GST_PAD_LINK_CHECK_DEFAULT)) {
    case GST_PAD_LINK_OK:
        output->SetPeer(input);
        input->SetPeer(output);
        return S_OK;
    case GST_PAD_LINK_NOFORMAT: return VFW_E_NO_ACCEPTABLE_TYPES;
    default: return VFW_E_CANNOT_CONNECT;
    }
}

HRESULT FilterGraph::ConnectThroughDecoder(const std::shared_ptr<Pin>& output, const std::shared_ptr<Pin>& input)
{
    GstCaps* upstream = gst_pad_query_caps(output->pad(), nullptr);
    GstCaps* downstream = gst_pad_query_caps(input->pad(), nullptr);
    HRESULT result = VFW_E_CANNOT_CONNECT;
    GList* decoders = gst_element_factory_list_get_elements(GST_ELEMENT_FACTORY_TYPE_DECODER, GST_RANK_MARGINAL);
    GList* parsers = gst_element_factory_list_get_elements(GST_ELEMENT_FACTORY_TYPE_PARSER, GST_RANK_MARGINAL);
    GList* accepting = gst_element_factory_list_filter(decoders, upstream, GST_PAD_SINK, FALSE);
    accepting = g_list_sort(accepting, gst_plugin_feature_rank_compare_func);
    const bool usable = !gst_caps_is_any(upstream) && !gst_caps_is_empty(upstream);

    for (GList* d = accepting; usable && d && FAILED(result); d = d->next) {
        auto* decoder = GST_ELEMENT_FACTORY(d->data);
        if (!gst_element_factory_can_src_any_caps(decoder, downstream))
            continue;
        // The decoder alone first; some want a parser in front to frame the stream for them.
        std::vector<GstElementFactory*> options{nullptr};
        GList* framing = gst_element_factory_list_filter(parsers, upstream, GST_PAD_SINK, FALSE);
        for (GList* p = framing; p; p = p->next)
            options.push_back(GST_ELEMENT_FACTORY(p->data));
        for (GstElementFactory* parser : options) {
            std::vector<GstElement*> chain;
            if (parser)
                chain.push_back(gst_element_factory_create(parser, nullptr));
            chain.push_back(gst_element_factory_create(decoder, nullptr));
            auto inserted =
                ChainFilter::Create(gst_element_factory_get_metadata(decoder, GST_ELEMENT_METADATA_LONGNAME), chain);
            if (!inserted)
                continue;
            if (FAILED(AddFilter(inserted, gst_element_factory_get_metadata(decoder, GST_ELEMENT_METADATA_LONGNAME))))
                continue;
            const auto& pins = inserted->pins();
            if (SUCCEEDED(LinkPins(output, pins[0])) && SUCCEEDED(LinkPins(pins[1], input))) {
                result = S_OK;
                break;
            }
            RemoveFilter(inserted);
        }
        gst_plugin_feature_list_free(framing);
    }

    g_list_free(accepting);
    gst_plugin_feature_list_free(parsers);
    gst_plugin_feature_list_free(decoders);
    gst_caps_unref(downstream);
    gst_caps_unref(upstream);
    return result;
}

HRESULT FilterGraph::Connect(const std::shared_ptr<IPin>& output, const std::shared_ptr<IPin>& input)
{
    auto out = std::dynamic_pointer_cast<Pin>(output);
    auto in = std::dynamic_pointer_cast<Pin>(input);
    if (!out || !in)
        return E_POINTER;
    if (out->direction() != PINDIR_OUTPUT || in->direction() != PINDIR_INPUT)
        return VFW_E_INVALID_DIRECTION;
    if (!Contains(out->owner()) || !Contains(in->owner()))
        return VFW_E_NOT_IN_GRAPH;
    if (out->peer() || in->peer())
        return VFW_E_ALREADY_CONNECTED;
    if (activity_ != Activity::Built)
        return VFW_E_WRONG_STATE;

    HRESULT hr = LinkPins(out, in);
    if (FAILED(hr) && SUCCEEDED(ConnectThroughDecoder(out, in)))
        hr = S_OK;
    if (FAILED(hr)) {
        NoteConnectFailure(*out, *in, hr);
        return hr;
    }
    hr = in->owner()->OnInputConnected(*in->peer()->owner(), events_);
    if (FAILED(hr)) {
        Disconnect(in);
        NoteConnectFailure(*out, *in, hr);
        return hr;
    }
    return S_OK;
}

void FilterGraph::NoteConnectFailure(const Pin& output, const Pin& input, HRESULT hr)
{
    if (FAILED(StreamingError()))
        return;  // the error posted while the splitter read the headers says it all
    if (hr == VFW_E_TIMEOUT || hr == VFW_E_INVALID_FILE_FORMAT) {
        connectError_ = hr == VFW_E_TIMEOUT ? "timed out reading the headers" : "no streams found";
        sys::Log(sys::kLogMedia, sys::LogLevel::Warning, connectError_);
        return;
    }
    // Trying an audio stream on a video input is how the caller looks for the right pair; only a
    // stream of the kind the input takes, that nothing decodes into what it takes, is a failure.
    GstCaps* upstream = gst_pad_query_caps(output.pad(), nullptr);
    GstCaps* downstream = gst_pad_query_caps(input.pad(), nullptr);
    const std::string offered = MediaType(upstream);
    const std::string wanted = MediaType(downstream);
    gst_caps_unref(downstream);
    gst_caps_unref(upstream);
    if (offered.empty() || (!wanted.empty() && Kind(offered) != Kind(wanted)))
        return;
    connectError_ = "no decoder for " + offered;
    sys::Log(sys::kLogMedia, sys::LogLevel::Warning, connectError_ + (wanted.empty() ? "" : " into " + wanted));
    DumpGraph();
}

void FilterGraph::DumpGraph() const
{
    // Writes only when GST_DEBUG_DUMP_DOT_DIR was set as GStreamer started.
    gst_debug_bin_to_dot_file_with_ts(GST_BIN(pipeline_), GST_DEBUG_GRAPH_SHOW_ALL, "korvi-error");
}

HRESULT FilterGraph::Disconnect(const std::shared_ptr<IPin>& pin)
{
    auto own = std::dynamic_pointer_cast<Pin>(pin);
    if (!own)
        return E_POINTER;
    auto peer = own->peer();
    if (!peer)
        return S_FALSE;
    Pin& source = own->direction() == PINDIR_OUTPUT ? *own : *peer;
    Pin& sink = own->direction() == PINDIR_OUTPUT ? *peer : *own;
    gst_pad_unlink(source.pad(), sink.pad());
    own->SetPeer(nullptr);
    peer->SetPeer(nullptr);
    return S_OK;
}

HRESULT FilterGraph::StreamingError()
{
    bool first = false;
    HRESULT error = S_OK;
    {
        std::lock_guard lock(events_->mutex);
        error = events_->error;
        first = FAILED(error) && !events_->errorReported;
        if (first)
            events_->errorReported = true;
    }
    if (first)
        DumpGraph();  // here, not on the streaming thread that posted, which may hold the graph's locks
    return error;
}

bool FilterGraph::StreamEnded() const
{
    std::lock_guard lock(events_->mutex);
    return events_->endOfStream || FAILED(events_->error);
}

HRESULT FilterGraph::Start(GstState target)
{
    const GstStateChangeReturn change = gst_element_set_state(pipeline_, target);
    if (change == GST_STATE_CHANGE_FAILURE)
        sys::LogF(sys::kLogMedia, sys::LogLevel::Warning, "the graph cannot change to %s",
                  gst_element_state_get_name(target));
    if (activity_ == Activity::Built) {
        // Every element has left READY by now (sinks finish asynchronously): the data the
        // splitters held back while the graph was built can flow.
        for (const auto& entry : filters_)
            entry.filter->OnGraphStarted();
    }
    if (change == GST_STATE_CHANGE_FAILURE) {
        const HRESULT error = StreamingError();
        return FAILED(error) ? error : E_FAIL;
    }
    return S_OK;
}

HRESULT FilterGraph::WaitUntilCued()
{
    const auto deadline = std::chrono::steady_clock::now() + kCueTimeout;
    for (;;) {
        const GstStateChangeReturn state = gst_element_get_state(pipeline_, nullptr, nullptr, 20 * GST_MSECOND);
        if (state == GST_STATE_CHANGE_SUCCESS || state == GST_STATE_CHANGE_NO_PREROLL)
            return S_OK;
        const HRESULT error = StreamingError();
        if (FAILED(error))
            return error;
        if (state == GST_STATE_CHANGE_FAILURE)
            return E_FAIL;
        if (std::chrono::steady_clock::now() >= deadline)
            return S_FALSE;  // still cueing; the caller carries on
    }
}

HRESULT FilterGraph::StateAfter(GstClockTime wait)
{
    const GstStateChangeReturn state = gst_element_get_state(pipeline_, nullptr, nullptr, wait);
    const HRESULT error = StreamingError();
    if (FAILED(error))
        return error;
    if (state == GST_STATE_CHANGE_FAILURE)
        return E_FAIL;
    if (state == GST_STATE_CHANGE_ASYNC || sent_ || waiting_ || search_)
        return S_FALSE;
    return S_OK;
}

HRESULT FilterGraph::Run()
{
    MoveSeeksOn();
    const HRESULT hr = Start(GST_STATE_PLAYING);
    if (FAILED(hr))
        return hr;
    activity_ = Activity::Running;
    positionHeld_ = false;
    return S_OK;
}

HRESULT FilterGraph::Pause()
{
    MoveSeeksOn();
    if (activity_ == Activity::Paused || activity_ == Activity::Stopped) {
        // The main window pauses a paused graph on every tick: that costs nothing, seek or not.
        return StateAfter(0);
    }
    if (activity_ == Activity::Running) {
        // The position where it stopped, before the sinks lose their frame.
        REFERENCE_TIME position = 0;
        GetCurrentPosition(&position);
    }
    const bool built = activity_ == Activity::Built;
    const HRESULT hr = Start(GST_STATE_PAUSED);
    if (FAILED(hr))
        return hr;
    activity_ = Activity::Paused;
    // A graph just built is opened only once its first frame tells the duration and the size.
    return built ? WaitUntilCued() : StateAfter(kStateWait);
}

HRESULT FilterGraph::Stop()
{
    // PAUSED, not READY: a stopped graph keeps its position and its picture, as callers expect.
    const HRESULT hr = Pause();
    if (SUCCEEDED(hr))
        activity_ = Activity::Stopped;
    return hr;
}

HRESULT FilterGraph::StopWhenReady() { return Stop(); }

HRESULT FilterGraph::GetDuration(REFERENCE_TIME* duration)
{
    if (!duration)
        return E_POINTER;
    MoveSeeksOn();
    gint64 nanoseconds = -1;
    if (!gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &nanoseconds) || nanoseconds < 0)
        return E_FAIL;
    *duration = nanoseconds / 100;
    return S_OK;
}

HRESULT FilterGraph::GetCurrentPosition(REFERENCE_TIME* position)
{
    if (!position)
        return E_POINTER;
    if (activity_ == Activity::Built) {
        *position = 0;
        return S_OK;
    }
    REFERENCE_TIME duration = 0;
    const bool knowDuration = SUCCEEDED(GetDuration(&duration));
    if (sent_ || waiting_ || search_) {
        // The latest position asked for, so that a timeline following it never jumps back.
    } else if (StreamEnded() && knowDuration) {
        // GStreamer stops at the end of the last frame, which may fall short of the duration (by a
        // nanosecond, or by the length of a longer sound track, or of data cut off by a power
        // loss); callers detect the end by position == duration.
        lastPosition_ = duration;
    } else if (!positionHeld_) {
        gint64 nanoseconds = -1;
        // Just after a flushing seek the query can fail: the last known position stands.
        if (gst_element_query_position(pipeline_, GST_FORMAT_TIME, &nanoseconds) && nanoseconds >= 0)
            lastPosition_ = nanoseconds / 100;
    }
    if (knowDuration)
        lastPosition_ = std::min(lastPosition_, duration);
    *position = lastPosition_;
    return S_OK;
}

HRESULT FilterGraph::PictureOfSeek(REFERENCE_TIME* length) const
{
    for (const auto& entry : filters_) {
        if (auto info = std::dynamic_pointer_cast<IVideoFrameInfo>(entry.filter))
            return info->GetCurrentFrameTime(nullptr, length);
    }
    return E_NOINTERFACE;
}

HRESULT FilterGraph::SendSeek(REFERENCE_TIME position, bool keyFrame, bool probe)
{
    const auto flags = keyFrame ? GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT | GST_SEEK_FLAG_SNAP_NEAREST
                                : GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE;
    GstEvent* seek = gst_event_new_seek(rate_, GST_FORMAT_TIME, GstSeekFlags(flags), GST_SEEK_TYPE_SET, position * 100,
                                        GST_SEEK_TYPE_NONE, -1);
    {
        std::lock_guard lock(events_->mutex);
        events_->seekSeqnum = gst_event_get_seqnum(seek);
        events_->seekSent = false;
        events_->seekEnded = false;
        events_->endOfStream = false;
        events_->error = S_OK;
        events_->errorText.clear();
        events_->errorSource.clear();
        events_->errorReported = false;
    }
    if (!gst_element_send_event(pipeline_, seek)) {
        sent_.reset();
        return E_FAIL;
    }
    sent_ = SentSeek{position, probe};
    {
        std::lock_guard lock(events_->mutex);
        events_->seekSent = true;
    }
    if (SentSeekDone())
        WakeForSeek(events_, false);  // cued already, before the bus handler was told to look
    return S_OK;
}

bool FilterGraph::SentSeekDone() const
{
    {
        std::lock_guard lock(events_->mutex);
        if (events_->seekEnded)
            return true;
    }
    // The flush lost the sinks' state before the seek left this thread (the splitters seek on the
    // caller's thread), so a state change complete now is complete with the seek's picture.
    const GstStateChangeReturn state = gst_element_get_state(pipeline_, nullptr, nullptr, 0);
    return state == GST_STATE_CHANGE_SUCCESS || state == GST_STATE_CHANGE_NO_PREROLL;
}

void FilterGraph::MoveSeeksOn()
{
    if (sent_) {
        if (!SentSeekDone())
            return;
        const SentSeek done = *sent_;
        sent_.reset();
        if (!waiting_)
            AfterSeek(done);
    }
    if (waiting_ && !sent_) {
        const SeekRequest next = *waiting_;
        waiting_.reset();
        SendSeek(next.position, next.keyFrame, false);
    }
}

HRESULT FilterGraph::RequestSeek(SeekRequest request)
{
    MoveSeeksOn();
    search_.reset();
    lastPosition_ = request.position;
    if (activity_ != Activity::Running)
        positionHeld_ = true;
    if (sent_) {
        waiting_ = request;
        return S_OK;
    }
    waiting_.reset();
    return SendSeek(request.position, request.keyFrame, false);
}

void FilterGraph::ForgetSeeks()
{
    sent_.reset();
    waiting_.reset();
    search_.reset();
    positionHeld_ = false;
}

void FilterGraph::Probe(REFERENCE_TIME position)
{
    if (FAILED(SendSeek(position, false, true)))
        search_.reset();
}

void FilterGraph::AfterSeek(const SentSeek& seek)
{
    // A paused graph that has cued (a sink cues on the end of the stream too) but holds no frame
    // of this seek stands at or past the last frame it can decode.
    if (activity_ == Activity::Running) {
        search_.reset();
        return;
    }
    if (!seek.probe) {
        REFERENCE_TIME frame = 0;
        if (PictureOfSeek(&frame) != S_FALSE || FAILED(StreamingError()))
            return;  // a picture, or a stream that cannot be read: the caller hears of it
        PictureSearch search;
        search.position = seek.position;
        search.frame = frame > 0 ? frame : kRef100nsPerSecond / 30;
        search.without = seek.position;
        search.step = search.frame;
        search_ = search;
        Probe(std::max<REFERENCE_TIME>(0, search.position - search.step));
        return;
    }
    if (!search_)
        return;
    PictureSearch& s = *search_;
    const bool cued = PictureOfSeek() == S_OK;
    if (!s.closingIn) {
        if (!cued) {
            s.without = seek.position;
            if (seek.position == 0) {
                search_.reset();  // nothing in the recording can be shown
                return;
            }
            s.step *= 2;
            Probe(std::max<REFERENCE_TIME>(0, s.position - s.step));
            return;
        }
        s.with = seek.position;
        s.closingIn = true;
        s.lastCued = true;
    } else if (!s.cueingAgain) {
        (cued ? s.with : s.without) = seek.position;
        s.lastCued = cued;
    }
    if (!s.cueingAgain && s.without - s.with > s.frame) {
        Probe(s.with + (s.without - s.with) / 2);
        return;
    }
    if (!s.cueingAgain && !s.lastCued) {
        s.cueingAgain = true;  // the frame found was replaced by a later probe's nothing
        Probe(s.with);
        return;
    }
    // The asked position stands: at the duration the window sees the end of the recording.
    lastPosition_ = s.position;
    positionHeld_ = true;
    search_.reset();
}

HRESULT FilterGraph::SetPositions(REFERENCE_TIME* current, DWORD currentFlags, REFERENCE_TIME*, DWORD stopFlags)
{
    if ((stopFlags & AM_SEEKING_PositioningBitsMask) != AM_SEEKING_NoPositioning)
        return E_NOTIMPL;
    switch (currentFlags & AM_SEEKING_PositioningBitsMask) {
    case AM_SEEKING_NoPositioning: return S_OK;
    case AM_SEEKING_AbsolutePositioning: break;
    default: return E_NOTIMPL;
    }
    if (!current)
        return E_POINTER;
    if (activity_ == Activity::Built)
        return VFW_E_WRONG_STATE;
    return RequestSeek({std::max<REFERENCE_TIME>(*current, 0), (currentFlags & AM_SEEKING_SeekToKeyFrame) != 0});
}

HRESULT FilterGraph::SetRate(double rate)
{
    if (!(rate > 0))
        return E_INVALIDARG;
    if (rate == rate_)
        return S_OK;
    if (activity_ == Activity::Built)
        return VFW_E_WRONG_STATE;
    // A flushing seek: GStreamer 1.22 misbehaves on instant (non-flushing) rate changes.
    REFERENCE_TIME position = 0;
    GetCurrentPosition(&position);
    rate_ = rate;
    return RequestSeek({position, false});
}

bool FilterGraph::IsSeeking()
{
    MoveSeeksOn();
    return sent_ || waiting_ || search_;
}

HRESULT FilterGraph::WaitUntilSettled(long timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0L, timeoutMs));
    constexpr auto kSlice = std::chrono::milliseconds(10);
    for (;;) {
        MoveSeeksOn();
        if (activity_ == Activity::Built)
            return S_OK;
        const HRESULT state = StateAfter(0);
        if (state != S_FALSE)
            return state;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return S_FALSE;
        const auto slice = std::min<std::chrono::steady_clock::duration>(kSlice, deadline - now);
        gst_element_get_state(pipeline_, nullptr, nullptr,
                              std::chrono::duration_cast<std::chrono::nanoseconds>(slice).count());
    }
}

HRESULT FilterGraph::put_Balance(long balance)
{
    if (balance < kBalanceRightSilent || balance > kBalanceLeftSilent)
        return E_INVALIDARG;
    bool any = false;
    for (const auto& entry : filters_) {
        if (auto audio = std::dynamic_pointer_cast<IBasicAudio>(entry.filter)) {
            audio->put_Balance(balance);
            any = true;
        }
    }
    return any ? S_OK : VFW_E_NO_AUDIO_HARDWARE;
}

HRESULT FilterGraph::SetNotifyWindow(std::uintptr_t window, long, std::intptr_t)
{
    return window == 0 ? S_OK : E_NOTIMPL;
}

HRESULT FilterGraph::GetErrorAbort(HRESULT* cause)
{
    if (!cause)
        return E_POINTER;
    MoveSeeksOn();
    const HRESULT error = StreamingError();
    if (SUCCEEDED(error))
        return S_FALSE;
    *cause = error;
    return S_OK;
}

HRESULT FilterGraph::GetErrorText(std::string* text)
{
    if (!text)
        return E_POINTER;
    {
        std::lock_guard lock(events_->mutex);
        if (FAILED(events_->error)) {
            *text = events_->errorText;
            if (!events_->errorSource.empty())
                *text += " (" + events_->errorSource + ")";
            return S_OK;
        }
    }
    *text = connectError_;
    return text->empty() ? S_FALSE : S_OK;
}

void FilterGraph::RefreshPausedPicture()
{
    if (activity_ != Activity::Paused && activity_ != Activity::Stopped)
        return;
    // At the end this cues the last frame again, now with the new parameters.
    REFERENCE_TIME position = 0;
    GetCurrentPosition(&position);
    RequestSeek({position, false});
}

}  // namespace korvi::media

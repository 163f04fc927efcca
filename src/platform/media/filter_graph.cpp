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

// How long a state change may take to cue a frame before the caller is told it is still under way.
constexpr auto kCueTimeout = std::chrono::seconds(10);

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

// Runs on whichever thread posts: records what the UI thread will ask about and drops the message,
// so nothing piles up on a bus that no main loop watches.
GstBusSyncReply OnBusMessage(GstBus*, GstMessage* message, gpointer data)
{
    auto& events = **static_cast<std::shared_ptr<GraphEvents>*>(data);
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
        events.changed.notify_all();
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
        std::lock_guard lock(events.mutex);
        if (events.seekSeqnum == 0 || gst_message_get_seqnum(message) == events.seekSeqnum)
            events.endOfStream = true;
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

void DeleteEventsHandle(gpointer data) { delete static_cast<std::shared_ptr<GraphEvents>*>(data); }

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
    // Filters join a READY pipeline, so a splitter brought to PAUSED while the graph is built is
    // not taken down again when the whole graph starts.
    gst_element_set_state(pipeline_, GST_STATE_READY);
}

FilterGraph::~FilterGraph()
{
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

HRESULT FilterGraph::Run()
{
    const HRESULT hr = Start(GST_STATE_PLAYING);
    if (FAILED(hr))
        return hr;
    activity_ = Activity::Running;
    positionHeld_ = false;
    return S_OK;
}

HRESULT FilterGraph::Pause()
{
    if (activity_ == Activity::Running) {
        // The position where it stopped, before the sinks lose their frame.
        REFERENCE_TIME position = 0;
        GetCurrentPosition(&position);
    }
    const HRESULT hr = Start(GST_STATE_PAUSED);
    if (FAILED(hr))
        return hr;
    activity_ = Activity::Paused;
    return WaitUntilCued();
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
    if (StreamEnded() && knowDuration) {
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

HRESULT FilterGraph::CueAt(REFERENCE_TIME position, double rate)
{
    if (Seek(position, rate) != S_OK)
        return S_FALSE;
    return PictureOfSeek() == S_OK ? S_OK : S_FALSE;
}

void FilterGraph::CueLastFrameBefore(REFERENCE_TIME position, double rate)
{
    REFERENCE_TIME frame = 0;
    PictureOfSeek(&frame);
    if (frame <= 0)
        frame = kRef100nsPerSecond / 30;
    // Back off in growing steps until a frame is cued, then close in on the last one: a few
    // seeks even when a power loss cut minutes off the end.
    REFERENCE_TIME without = position;  // cues nothing
    REFERENCE_TIME with = -1;           // cues a frame
    for (REFERENCE_TIME step = frame;; step *= 2) {
        const REFERENCE_TIME probe = std::max<REFERENCE_TIME>(0, position - step);
        if (CueAt(probe, rate) == S_OK) {
            with = probe;
            break;
        }
        without = probe;
        if (probe == 0)
            return;  // nothing in the recording can be shown
    }
    bool cued = true;  // the latest seek cued `with`
    while (without - with > frame) {
        const REFERENCE_TIME middle = with + (without - with) / 2;
        cued = CueAt(middle, rate) == S_OK;
        (cued ? with : without) = middle;
    }
    if (!cued)
        CueAt(with, rate);
}

HRESULT FilterGraph::Seek(REFERENCE_TIME position, double rate)
{
    GstEvent* seek =
        gst_event_new_seek(rate, GST_FORMAT_TIME, GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                           GST_SEEK_TYPE_SET, position * 100, GST_SEEK_TYPE_NONE, -1);
    {
        std::lock_guard lock(events_->mutex);
        events_->seekSeqnum = gst_event_get_seqnum(seek);
        events_->endOfStream = false;
        events_->error = S_OK;
        events_->errorText.clear();
        events_->errorSource.clear();
        events_->errorReported = false;
    }
    if (!gst_element_send_event(pipeline_, seek))
        return E_FAIL;
    lastPosition_ = position;
    if (activity_ == Activity::Running)
        return S_OK;
    positionHeld_ = true;
    return WaitUntilCued();  // S_FALSE: still cueing
}

HRESULT FilterGraph::SeekShowingAFrame(REFERENCE_TIME position)
{
    // A paused graph that has cued (a sink cues on the end of the stream too) but holds no frame
    // of this seek stands at or past the last frame it can decode.
    const HRESULT hr = Seek(position, rate_);
    if (hr != S_OK || activity_ == Activity::Running || PictureOfSeek() != S_FALSE)
        return FAILED(hr) ? hr : S_OK;
    CueLastFrameBefore(position, rate_);
    // The asked position stands: at the duration the window sees the end of the recording.
    lastPosition_ = position;
    positionHeld_ = true;
    return S_OK;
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
    return SeekShowingAFrame(std::max<REFERENCE_TIME>(*current, 0));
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
    return SeekShowingAFrame(position);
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
    SeekShowingAFrame(position);
}

}  // namespace korvi::media

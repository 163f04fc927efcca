// Splitters whose output pins appear when their input is connected.
#include "platform/media/splitter_filter.h"

#include "platform/media/graph_events.h"
#include "platform/sys/log.h"

#include <chrono>
#include <mutex>

namespace korvi::media {

namespace {

// A file whose headers take longer than this to read is refused rather than left hanging.
constexpr auto kHeaderTimeout = std::chrono::seconds(10);

// Returning GST_PAD_PROBE_OK from a blocking probe keeps the pad blocked. Data flows only after
// ReleaseHeldPads removes the probe.
GstPadProbeReturn HoldData(GstPad*, GstPadProbeInfo*, gpointer)
{
    return GST_PAD_PROBE_OK;  // stays blocked until the probe is removed
}

}  // namespace

std::shared_ptr<SplitterFilter> SplitterFilter::Create(const char* demuxer)
{
    std::shared_ptr<SplitterFilter> filter(new SplitterFilter("Splitter"));
    filter->demuxer_ = MakeElement(demuxer);
    filter->queue_ = MakeElement("multiqueue");
    // Elements not yet added to a bin are still floating, so ref_sink followed by unref destroys
    // them. The pointers are nulled so the destructor has nothing to disconnect.
    if (!filter->demuxer_ || !filter->queue_) {
        if (filter->demuxer_)
            gst_object_unref(gst_object_ref_sink(filter->demuxer_));
        if (filter->queue_)
            gst_object_unref(gst_object_ref_sink(filter->queue_));
        filter->demuxer_ = filter->queue_ = nullptr;
        return nullptr;
    }
    gst_bin_add_many(GST_BIN(filter->bin_), filter->demuxer_, filter->queue_, nullptr);
    // The handlers get a raw pointer to the filter, and the destructor disconnects them by that
    // same pointer.
    g_signal_connect(filter->demuxer_, "pad-added", G_CALLBACK(PadAdded), filter.get());
    g_signal_connect(filter->demuxer_, "no-more-pads", G_CALLBACK(NoMorePads), filter.get());
    GstPad* input = gst_element_get_static_pad(filter->demuxer_, "sink");
    const bool exposed = filter->ExposePin(input, PINDIR_INPUT, "Input") != nullptr;
    gst_object_unref(input);
    return exposed ? filter : nullptr;
}

SplitterFilter::~SplitterFilter()
{
    StopStreaming();
    if (demuxer_)
        g_signal_handlers_disconnect_by_data(demuxer_, this);
    ReleaseHeldPads();
}

void SplitterFilter::PadAdded(GstElement*, GstPad* pad, gpointer self)
{
    auto* filter = static_cast<SplitterFilter*>(self);
    // Before OnInputConnected there is no events object, so pads that appear then are ignored.
    if (!filter->events_)
        return;
    {
        std::lock_guard lock(filter->events_->mutex);
        if (!filter->accepting_)
            return;  // a stream that appears later stays unconnected
        // Blocked before any data leaves, so that nothing is pushed into an unlinked pad (which
        // would stop the demuxer) while the rest of the graph is being built.
        const gulong probe = gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BLOCK_DOWNSTREAM, HoldData, nullptr, nullptr);
        // The pad is referenced and kept with its probe id until ReleaseHeldPads removes both.
        filter->held_.push_back({GST_PAD(gst_object_ref(pad)), probe});
    }
    filter->events_->changed.notify_all();
}

void SplitterFilter::NoMorePads(GstElement*, gpointer self)
{
    auto* filter = static_cast<SplitterFilter*>(self);
    if (!filter->events_)
        return;
    {
        std::lock_guard lock(filter->events_->mutex);
        filter->noMorePads_ = true;
    }
    filter->events_->changed.notify_all();
}

HRESULT SplitterFilter::OnInputConnected(ElementFilter& upstream, const std::shared_ptr<GraphEvents>& events)
{
    events_ = events;
    {
        std::lock_guard lock(events_->mutex);
        accepting_ = true;
    }
    // A failed state change still goes on to the wait, so a streaming error posted meanwhile
    // replaces VFW_E_INVALID_FILE_FORMAT with its own code.
    HRESULT result = S_OK;
    // As a bin would: the source READY first (a later NULL->READY would undo the pad activation),
    // then the demuxer, which pulls from the source or waits to be pushed to, then the source.
    if (gst_element_set_state(upstream.bin(), GST_STATE_READY) == GST_STATE_CHANGE_FAILURE ||
        gst_element_set_state(bin_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE ||
        gst_element_set_state(upstream.bin(), GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE)
        result = VFW_E_INVALID_FILE_FORMAT;

    std::vector<GstPad*> pads;
    {
        std::unique_lock lock(events_->mutex);
        // Waits at most kHeaderTimeout for no-more-pads or an error. An error returns that error.
        // No pads after no-more-pads means an unusable file. No pads at the timeout gives
        // VFW_E_TIMEOUT. Pads found before the timeout are kept even without no-more-pads.
        events_->changed.wait_until(lock, std::chrono::steady_clock::now() + kHeaderTimeout,
                                    [this] { return noMorePads_ || FAILED(events_->error); });
        if (FAILED(events_->error))
            result = events_->error;
        else if (held_.empty())
            result = noMorePads_ ? VFW_E_INVALID_FILE_FORMAT : VFW_E_TIMEOUT;
        // Closed under the same lock, so any pad added after this stays unheld. The pads are
        // copied out so ExposeStream runs without the mutex held.
        accepting_ = false;
        for (const auto& held : held_)
            pads.push_back(held.pad);
    }
    if (FAILED(result)) {
        // Both drop back to READY so nothing keeps streaming after a refused connection.
        gst_element_set_state(upstream.bin(), GST_STATE_READY);
        gst_element_set_state(bin_, GST_STATE_READY);
        return result;
    }
    for (GstPad* pad : pads)
        ExposeStream(pad);
    return S_OK;
}

void SplitterFilter::ExposeStream(GstPad* demuxerPad)
{
    // Each stream gets its own multiqueue input. The first internal link of that request pad is
    // its paired output, which becomes an output pin named after the demuxer pad.
    GstPad* queueInput = gst_element_request_pad_simple(queue_, "sink_%u");
    if (!queueInput)
        return;
    GstPad* queueOutput = nullptr;
    GstIterator* links = gst_pad_iterate_internal_links(queueInput);
    GValue item = G_VALUE_INIT;
    if (links && gst_iterator_next(links, &item) == GST_ITERATOR_OK)
        queueOutput = GST_PAD(g_value_dup_object(&item));
    g_value_unset(&item);
    if (links)
        gst_iterator_free(links);
    // If no paired output is found or the link fails, this stream gets no output pin.
    if (queueOutput && gst_pad_link(demuxerPad, queueInput) == GST_PAD_LINK_OK)
        ExposePin(queueOutput, PINDIR_OUTPUT, GST_PAD_NAME(demuxerPad));
    if (sys::LogEnabled(sys::kLogMedia, sys::LogLevel::Debug)) {
        GstCaps* caps = gst_pad_query_caps(demuxerPad, nullptr);
        gchar* text = gst_caps_to_string(caps);
        sys::LogF(sys::kLogMedia, sys::LogLevel::Debug, "stream %s: %s", GST_PAD_NAME(demuxerPad), text);
        g_free(text);
        gst_caps_unref(caps);
    }
    if (queueOutput)
        gst_object_unref(queueOutput);
    gst_object_unref(queueInput);
}

// Starting the graph lifts every block, so the held pads push their first data only once the chain
// downstream is linked.
void SplitterFilter::OnGraphStarted() { ReleaseHeldPads(); }

void SplitterFilter::ReleaseHeldPads()
{
    // The list is swapped out under the mutex while a demuxer thread may still add to it. The
    // probes are removed after the lock is dropped.
    std::vector<HeldPad> held;
    if (events_) {
        std::lock_guard lock(events_->mutex);
        held.swap(held_);
    } else {
        held.swap(held_);
    }
    for (const auto& h : held) {
        gst_pad_remove_probe(h.pad, h.probe);
        gst_object_unref(h.pad);
    }
}

}  // namespace korvi::media

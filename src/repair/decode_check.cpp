// One decoding pass, counted at the sink: pictures that decode (corrupt ones are dropped) or audio buffers.
#include "decode_check.h"

#include <gst/gst.h>

#include <algorithm>

namespace korvi::repair {

namespace {

// Runs on the streaming thread for each buffer that reaches the sink's pad. Corrupt pictures are
// dropped earlier, so only decoded output gets here. `data` is the DecodeResult whose address
// DecodeOnce passed in when it added the probe.
GstPadProbeReturn CountBuffer(GstPad*, GstPadProbeInfo* info, gpointer data)
{
    auto* result = static_cast<DecodeResult*>(data);
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    if (buffer) {
        ++result->frames;
        // A buffer without a timestamp still counts as a frame but leaves endSeconds alone. With a
        // timestamp, the end is PTS plus duration when the duration is known. For example, PTS
        // 9.96 s with duration 0.04 s gives 10.0, and only a later end replaces the stored one.
        if (GST_BUFFER_PTS_IS_VALID(buffer)) {
            GstClockTime end = GST_BUFFER_PTS(buffer);
            if (GST_BUFFER_DURATION_IS_VALID(buffer))
                end += GST_BUFFER_DURATION(buffer);
            result->endSeconds = std::max(result->endSeconds, double(end) / GST_SECOND);
        }
    }
    return GST_PAD_PROBE_OK;
}

}  // namespace

DecodeResult DecodeOnce(const std::filesystem::path& file, bool avi, Stream stream, int timeoutSeconds)
{
    DecodeResult result;
    gst_init(nullptr, nullptr);
    const std::string demux = avi ? "avidemux" : "qtdemux";
    // Only the demuxer's first video pad or first audio pad is linked, so further streams of the
    // same kind are not decoded.
    const std::string branch = stream == Stream::Video
                                   ? "d.video_0 ! queue ! h264parse ! avdec_h264 output-corrupt=false"
                                   : "d.audio_0 ! queue ! decodebin";
    // With sync=false the sink takes buffers as fast as they decode, not at playback speed.
    const std::string description =
        "filesrc name=src ! " + demux + " name=d " + branch + " ! fakesink name=sink sync=false async=false";
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(description.c_str(), &error);
    // A pipeline can come back together with an error. Either one counts as a failure, and
    // whichever was returned is released.
    if (!pipeline || error) {
        result.error = error ? error->message : "the decoding pipeline cannot be built";
        if (error)
            g_error_free(error);
        if (pipeline)
            gst_object_unref(pipeline);
        return result;
    }
    GstElement* source = gst_bin_get_by_name(GST_BIN(pipeline), "src");
    g_object_set(source, "location", file.c_str(), nullptr);
    gst_object_unref(source);
    GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
    GstPad* pad = gst_element_get_static_pad(sink, "sink");
    // The probe writes through a pointer to the local result, which is why the pipeline is brought
    // to NULL before this function returns.
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, CountBuffer, &result, nullptr);
    gst_object_unref(pad);
    gst_object_unref(sink);

    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    // Waits for end of stream, an error or the deadline, whichever comes first. Frames counted up
    // to that point stay in the result in every case.
    GstMessage* message = gst_bus_timed_pop_filtered(bus, GstClockTime(timeoutSeconds) * GST_SECOND,
                                                     GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    if (!message) {
        result.error = "decoding did not finish in time";
    } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        GError* err = nullptr;
        gst_message_parse_error(message, &err, nullptr);
        result.error = err ? err->message : "decoding failed";
        if (err)
            g_error_free(err);
    }
    if (message)
        gst_message_unref(message);
    gst_object_unref(bus);
    // Going to NULL stops the streaming threads, so the probe no longer writes into `result` once
    // it is returned.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return result;
}

}  // namespace korvi::repair

// Choosing and opening the sound output.
#include "platform/media/audio_output.h"

#include <mutex>
#include <utility>

namespace korvi::media {

namespace {

// OpenAudioOutput copies the factory under this lock and calls the copy unlocked, so a factory
// that calls SetAudioOutputFactory cannot deadlock.
std::mutex factoryMutex;
AudioOutputFactory& Factory()
{
    static AudioOutputFactory factory;
    return factory;
}

// Null gives null. Sinks the floating reference, so the caller holds one; a sink that fails to
// reach READY is reset to NULL and released.
GstElement* OpenSink(GstElement* sink)
{
    if (!sink)
        return nullptr;
    gst_object_ref_sink(sink);
    if (gst_element_set_state(sink, GST_STATE_READY) == GST_STATE_CHANGE_SUCCESS)
        return sink;
    gst_element_set_state(sink, GST_STATE_NULL);
    gst_object_unref(sink);
    return nullptr;
}

}  // namespace

void SetAudioOutputFactory(AudioOutputFactory factory)
{
    std::lock_guard lock(factoryMutex);
    Factory() = std::move(factory);
}

GstElement* OpenAudioOutput()
{
    AudioOutputFactory factory;
    {
        std::lock_guard lock(factoryMutex);
        factory = Factory();
    }
    // A set factory replaces both system sinks: when its sink fails, neither pulsesink nor
    // alsasink is tried.
    if (factory)
        return OpenSink(factory());
    for (const char* name : {"pulsesink", "alsasink"}) {
        if (GstElement* sink = OpenSink(gst_element_factory_make(name, nullptr)))
            return sink;
    }
    return nullptr;
}

}  // namespace korvi::media

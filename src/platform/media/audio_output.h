// The system's sound output. "No audio output" is decided by opening the real sink (pulsesink, then
// alsasink) to READY: on a machine without sound they fail there, which autoaudiosink would hide
// behind a silent sink.
#pragma once
#include <gst/gst.h>
#include <functional>

namespace korvi::media {

// Makes one candidate sink (floating or not); null for none. Tests use it to stand in a sink they
// can listen to, or one that cannot open.
using AudioOutputFactory = std::function<GstElement*()>;

// Replaces the system's outputs for the rest of the process; an empty function restores them.
void SetAudioOutputFactory(AudioOutputFactory factory);

// An opened output (in READY, one reference owned by the caller), or null when none opens.
GstElement* OpenAudioOutput();

}  // namespace korvi::media

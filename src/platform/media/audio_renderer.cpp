// The audio renderer.
#include "platform/media/audio_renderer.h"

#include "platform/media/audio_output.h"
#include "platform/media/filter_parameters.h"
#include "platform/sys/log.h"
#include "platform/sys/system_services.h"
#include "platform/sys/wave_out.h"

#include <algorithm>
#include <cmath>

namespace korvi::media {

std::shared_ptr<AudioRenderer> AudioRenderer::Create()
{
    std::shared_ptr<AudioRenderer> filter(new AudioRenderer("DirectSound Audio Renderer"));
    GstElement* input = MakeElement("audioconvert");
    GstElement* tempo = MakeElement("scaletempo");
    filter->panorama_ = MakeElement("audiopanorama");
    filter->volume_ = MakeElement("volume");
    GstElement* convert = MakeElement("audioconvert");
    GstElement* resample = MakeElement("audioresample");
    if (!filter->AddChain({input, tempo, filter->panorama_, filter->volume_, convert, resample}))
        return nullptr;
    GstElement* output = OpenAudioOutput();
    if (!output) {
        sys::Log(sys::kLogMedia, sys::LogLevel::Info, "no sound output can be opened: the recording plays silently");
        return nullptr;
    }
    gst_bin_add(GST_BIN(filter->bin_), output);
    gst_object_unref(output);  // the bin holds it now
    if (!gst_element_link(resample, output))
        return nullptr;
    // "simple": a stereo pair is scaled channel by channel, never mixed across.
    g_object_set(filter->panorama_, "method", 1, nullptr);
    GstPad* sink = gst_element_get_static_pad(input, "sink");
    const bool exposed = filter->ExposePin(sink, PINDIR_INPUT, "Audio Input pin (rendered)") != nullptr;
    gst_object_unref(sink);
    if (!exposed)
        return nullptr;
    // Without an output device bound the renderer plays at full gain and follows nothing.
    filter->waveOut_ = korvi::sys::BoundSystemServices().waveOut;
    if (filter->waveOut_)
        filter->listener_ = filter->waveOut_->AddListener([raw = filter.get()](DWORD) { raw->ApplyGains(); });
    filter->ApplyGains();
    return filter;
}

AudioRenderer::~AudioRenderer()
{
    if (waveOut_ && listener_)
        waveOut_->RemoveListener(listener_);
}

HRESULT AudioRenderer::put_Balance(long balance)
{
    if (balance < kBalanceRightSilent || balance > kBalanceLeftSilent)
        return E_INVALIDARG;
    balance_ = balance;
    ApplyGains();
    return S_OK;
}

void AudioRenderer::ApplyGains()
{
    const double leftGain = waveOut_ ? waveOut_->LeftGain() : 1.0;
    const double rightGain = waveOut_ ? waveOut_->RightGain() : 1.0;
    // Balance attenuates one side in hundredths of a decibel.
    const double left = leftGain * (balance_ > 0 ? std::pow(10.0, -balance_ / 2000.0) : 1.0);
    const double right = rightGain * (balance_ < 0 ? std::pow(10.0, balance_ / 2000.0) : 1.0);
    const double loudest = std::max(left, right);
    // The louder side sets the volume; the panorama scales the quieter side down to its gain.
    double panorama = 0.0;
    if (loudest > 0.0)
        panorama = left < right ? 1.0 - left / right : -(1.0 - right / left);
    g_object_set(volume_, "volume", loudest, "mute", loudest == 0.0, nullptr);
    sys::LogF(sys::kLogMedia, sys::LogLevel::Debug, "sound output: volume %.3f, panorama %.3f%s", loudest, panorama,
              loudest == 0.0 ? ", muted" : "");
    g_object_set(panorama_, "panorama", static_cast<float>(panorama), nullptr);
}

}  // namespace korvi::media

// The audio renderer: the system's sound output behind audioconvert ! scaletempo ! audiopanorama
// ! volume. scaletempo keeps the pitch at rates other than 1.0 (and passes the sound through at
// 1.0); the program's wave-out volume (per channel, and 0 for mute) and the balance set the gains,
// and follow every change of the wave-out volume.
#pragma once
#include "platform/media/element_filter.h"

#include <memory>

namespace korvi::sys {
class WaveOut;
}

namespace korvi::media {

class AudioRenderer final : public ElementFilter, public IBasicAudio {
public:
    // Null when an element is missing or no sound output can be opened. Follows the wave-out volume
    // bound when it is created, which must outlive it.
    static std::shared_ptr<AudioRenderer> Create();
    ~AudioRenderer() override;

    HRESULT put_Balance(long balance) override;

private:
    using ElementFilter::ElementFilter;
    void ApplyGains();

    GstElement* panorama_ = nullptr;
    GstElement* volume_ = nullptr;
    long balance_ = 0;
    korvi::sys::WaveOut* waveOut_ = nullptr;
    int listener_ = 0;
};

}  // namespace korvi::media

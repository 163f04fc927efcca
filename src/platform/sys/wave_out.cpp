#include "platform/sys/wave_out.h"

namespace korvi::sys {

WaveOut& WaveOut::Device()
{
    // The one output device of the process, like the system's wave mapper.
    static WaveOut device;
    return device;
}

void WaveOut::SetVolume(DWORD volume)
{
    volume_ = volume;
    const auto listeners = listeners_;  // a listener may remove itself
    for (const auto& [id, listener] : listeners)
        listener(volume_);
}

int WaveOut::AddListener(Listener listener)
{
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void WaveOut::RemoveListener(int id)
{
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace korvi::sys

UINT waveOutSetVolume(void*, DWORD volume)
{
    korvi::sys::WaveOut::Device().SetVolume(volume);
    return 0;
}

UINT waveOutGetVolume(void*, DWORD* volume)
{
    if (volume)
        *volume = korvi::sys::WaveOut::Device().Volume();
    return 0;
}

/*
 * Holds the program's wave-out volume, logs each change and passes it to registered listeners.
 * Also backs the two system calls, which reach the bound WaveOut through BoundSystemServices.
 */
#include "platform/sys/wave_out.h"

#include "platform/sys/log.h"
#include "platform/sys/system_services.h"

namespace korvi::sys {

void WaveOut::SetVolume(DWORD volume)
{
    volume_ = volume;
    LogF(kLogSys, LogLevel::Debug, "wave-out volume: left %u, right %u of 65535", static_cast<unsigned>(LOWORD(volume)),
         static_cast<unsigned>(HIWORD(volume)));
    const auto listeners = listeners_;  // a listener may remove itself
    // Listeners run on every SetVolume call, even when the value does not change.
    for (const auto& [id, listener] : listeners)
        listener(volume_);
}

int WaveOut::AddListener(Listener listener)
{
    listeners_.emplace_back(nextId_, std::move(listener));
    // Ids start at 1 and only increase, so a removed id is not handed out again. RemoveListener
    // with an unknown id does nothing.
    return nextId_++;
}

void WaveOut::RemoveListener(int id)
{
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace korvi::sys

// The device handle is ignored; only the bound WaveOut counts.
UINT waveOutSetVolume(void*, DWORD volume)
{
    korvi::sys::WaveOut* device = korvi::sys::BoundSystemServices().waveOut;
    if (!device)
        return MMSYSERR_NODRIVER;
    device->SetVolume(volume);
    return 0;
}

UINT waveOutGetVolume(void*, DWORD* volume)
{
    const korvi::sys::WaveOut* device = korvi::sys::BoundSystemServices().waveOut;
    if (!device)
        return MMSYSERR_NODRIVER;
    if (volume)
        *volume = device->Volume();
    return 0;
}

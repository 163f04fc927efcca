// The wave-out volume stand-in: the program's own audio output volume, held here and applied by the
// media layer to every audio renderer. As on the system it stands for, the low word is the left
// channel and the high word the right, each 0 (silent) to 0xFFFF (full). The program has one,
// built by the composition root and reached by the system's calls through the bound
// SystemServices (system_services.h). UI thread only.
#pragma once
#include "platform/sys/win_types.h"

#include <functional>
#include <vector>

namespace korvi::sys {

class WaveOut {
public:
    using Listener = std::function<void(DWORD volume)>;

    void SetVolume(DWORD volume);
    DWORD Volume() const { return volume_; }
    // Linear gain 0.0 to 1.0 of one channel.
    double LeftGain() const { return LOWORD(volume_) / 65535.0; }
    double RightGain() const { return HIWORD(volume_) / 65535.0; }

    // Called after every change. Returns an id for RemoveListener.
    int AddListener(Listener listener);
    void RemoveListener(int id);

private:
    DWORD volume_ = 0xFFFFFFFF;
    int nextId_ = 1;
    std::vector<std::pair<int, Listener>> listeners_;
};

}  // namespace korvi::sys

constexpr UINT MMSYSERR_NODRIVER = 6;

// The system calls the transport uses, on the bound WaveOut: 0 on success, MMSYSERR_NODRIVER when
// none is bound.
UINT waveOutSetVolume(void* device, DWORD volume);
UINT waveOutGetVolume(void* device, DWORD* volume);

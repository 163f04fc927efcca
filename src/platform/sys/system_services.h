// What this layer's system calls (the Reg* functions, waveOutSetVolume, waveOutGetVolume,
// GetLocalTime) reach: the registry, the wave-out volume and the clock the composition root built once. The calls name
// no object, so the set is bound for as long as its owner runs; a test binds a set of its own. The binding neither owns
// nor outlives the objects. UI thread only.
#pragma once

namespace korvi::sys {

class Registry;
class WaveOut;
class Clock;

struct SystemServices {
    const Registry* registry = nullptr;  // none: every Reg* call fails with ERROR_ACCESS_DENIED
    WaveOut* waveOut = nullptr;          // none: no output device (waveOut* fail, renderers play at full gain)
    const Clock* clock = nullptr;        // none: the computer's clock (GetLocalTime)
};

// The set bound now; empty when nothing is bound.
const SystemServices& BoundSystemServices();

// Binds `services` for its own lifetime and restores the set bound before, so bindings nest.
class SystemServicesBinding {
public:
    explicit SystemServicesBinding(SystemServices services);
    ~SystemServicesBinding();
    SystemServicesBinding(const SystemServicesBinding&) = delete;
    SystemServicesBinding& operator=(const SystemServicesBinding&) = delete;

private:
    SystemServices previous_;
};

}  // namespace korvi::sys

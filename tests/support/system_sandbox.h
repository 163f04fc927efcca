// A test's own system services: a registry whose two hives are files in a temporary folder and a
// fresh wave-out volume, bound for the life of the object in place of the program's.
#pragma once
#include "platform/sys/registry.h"
#include "platform/sys/system_services.h"
#include "platform/sys/wave_out.h"
#include "temp_dir.h"

namespace korvi::test {

class SystemSandbox {
public:
    SystemSandbox() = default;
    SystemSandbox(const SystemSandbox&) = delete;
    SystemSandbox& operator=(const SystemSandbox&) = delete;

    const TempDir& dir() const { return dir_; }
    sys::Registry& registry() { return registry_; }
    sys::WaveOut& waveOut() { return waveOut_; }
    sys::SystemServices services() { return {&registry_, &waveOut_}; }

private:
    TempDir dir_;
    sys::Registry registry_{(dir_ / "user.reg").string(), (dir_ / "machine" / "registry.reg").string()};
    sys::WaveOut waveOut_;
    sys::SystemServicesBinding binding_{services()};
};

}  // namespace korvi::test

// Points both registry hives of the programs a test starts (korvi-tool, korvi-player) at files inside
// a temporary folder, through the environment they inherit, for the life of the object. A test's
// own process binds a registry instead (system_sandbox.h).
#pragma once
#include "temp_dir.h"

#include <cstdlib>

namespace korvi::test {

class RegistrySandbox {
public:
    RegistrySandbox()
    {
        setenv("KORVI_USER_REGISTRY", (dir_ / "user.reg").c_str(), 1);
        setenv("KORVI_MACHINE_REGISTRY", (dir_ / "machine" / "registry.reg").c_str(), 1);
    }
    ~RegistrySandbox()
    {
        unsetenv("KORVI_USER_REGISTRY");
        unsetenv("KORVI_MACHINE_REGISTRY");
    }
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
};

}  // namespace korvi::test

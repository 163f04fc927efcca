// The system calls of this layer reach the registry and wave-out volume that are bound, and only
// those; the registry's files are where the environment's rules put them.
#include "platform/sys/system_services.h"
#include "platform/sys/registry.h"
#include "platform/sys/wave_out.h"
#include "system_sandbox.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <optional>

using korvi::test::SystemSandbox;

namespace {

// Tests whether a current-user key exists by opening it for reading. The handle is closed whatever
// the result.
bool KeyExists(const char* path)
{
    HKEY key = nullptr;
    const bool exists = RegOpenKeyEx(HKEY_CURRENT_USER, path, KEY_READ, &key) == ERROR_SUCCESS;
    RegCloseKey(key);
    return exists;
}

// An ASSERT inside a void helper returns only from the helper, so the calling test goes on after a
// failure.
void CreateKey(const char* path)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, path, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

// Sets (or, with nullopt, unsets) an environment variable until the end of the scope.
class ScopedEnv {
public:
    // The old value is copied before setenv can invalidate the pointer that getenv returned. A
    // value of nullopt unsets the variable.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object. The callers pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(SystemServices, RegistryCallsReachOnlyTheBoundRegistry)
{
    // The handle starts non-null to show that the failed call writes null. With no sandbox, no
    // registry is bound and creating a key is denied.
    HKEY key = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\KORVI", KEY_ALL_ACCESS, &key), ERROR_ACCESS_DENIED);
    EXPECT_EQ(key, nullptr);

    SystemSandbox outer;
    CreateKey("SOFTWARE\\Outer");
    {
        // The inner sandbox replaces the binding, so keys of the outer one cannot be seen until it
        // ends.
        SystemSandbox inner;
        EXPECT_FALSE(KeyExists("SOFTWARE\\Outer"));
        CreateKey("SOFTWARE\\Inner");
        EXPECT_TRUE(std::filesystem::exists(inner.dir() / "user.reg"));
    }
    // The outer set is bound again, its files untouched by the inner one.
    EXPECT_TRUE(KeyExists("SOFTWARE\\Outer"));
    EXPECT_FALSE(KeyExists("SOFTWARE\\Inner"));
}

TEST(SystemServices, WaveOutCallsReachTheBoundDeviceAndItsListeners)
{
    DWORD volume = 7;
    EXPECT_EQ(waveOutSetVolume(nullptr, 0), MMSYSERR_NODRIVER);
    EXPECT_EQ(waveOutGetVolume(nullptr, &volume), MMSYSERR_NODRIVER);
    EXPECT_EQ(volume, 7u);

    SystemSandbox system;
    std::vector<DWORD> heard;
    const int id = system.waveOut().AddListener([&](DWORD v) { heard.push_back(v); });
    // The low word is the left channel and the high word is the right. So 0x7FFF0000 gives a left
    // gain of 0 and a right gain of 0x7FFF/0xFFFF, about 0.5.
    EXPECT_EQ(waveOutSetVolume(nullptr, 0x7FFF0000), 0u);
    EXPECT_EQ(waveOutGetVolume(nullptr, &volume), 0u);
    EXPECT_EQ(volume, 0x7FFF0000u);
    EXPECT_DOUBLE_EQ(system.waveOut().LeftGain(), 0.0);
    EXPECT_NEAR(system.waveOut().RightGain(), 0.5, 0.001);
    {
        // This device has its own listeners, so setting it to 0 does not reach the outer listener.
        SystemSandbox other;  // a fresh device starts at full volume
        EXPECT_EQ(waveOutGetVolume(nullptr, &volume), 0u);
        EXPECT_EQ(volume, 0xFFFFFFFFu);
        waveOutSetVolume(nullptr, 0);
    }
    // Once the listener is removed, 0x1234 still changes the volume but is not heard, which leaves
    // one entry in the list.
    system.waveOut().RemoveListener(id);
    waveOutSetVolume(nullptr, 0x1234);
    EXPECT_EQ(heard, std::vector<DWORD>{0x7FFF0000u});
    EXPECT_EQ(system.waveOut().Volume(), 0x1234u);
}

TEST(Registry, FilesAreWhereTheEnvironmentSaysWhenItIsBuilt)
{
    struct Case {
        std::optional<std::string> user, xdg, home, machine;
        std::string expectedUser, expectedMachine;
    };
    // An explicit KORVI_USER_REGISTRY or KORVI_MACHINE_REGISTRY path wins. Otherwise the user file
    // goes under XDG_CONFIG_HOME/korvi, then HOME/.config/korvi, then /tmp/.config/korvi, and the
    // machine file goes to /etc/korvi. An empty variable counts as unset.
    const Case cases[] = {
        {"/x/user.reg", "/xdg", "/home/u", "/x/machine.reg", "/x/user.reg", "/x/machine.reg"},
        {std::nullopt, "/xdg", "/home/u", std::nullopt, "/xdg/korvi/registry.reg", "/etc/korvi/registry.reg"},
        {"", "", "/home/u", "", "/home/u/.config/korvi/registry.reg", "/etc/korvi/registry.reg"},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, "/tmp/.config/korvi/registry.reg",
         "/etc/korvi/registry.reg"},
    };
    for (const Case& c : cases) {
        std::optional<korvi::sys::Registry> registry;
        {
            // These variables are restored at the end of the block, before the paths are checked.
            ScopedEnv user("KORVI_USER_REGISTRY", c.user), xdg("XDG_CONFIG_HOME", c.xdg), home("HOME", c.home),
                machine("KORVI_MACHINE_REGISTRY", c.machine);
            registry = korvi::sys::Registry::FromEnvironment();
        }
        // Built once: a later change of the environment does not move it.
        EXPECT_EQ(registry->UserPath(), c.expectedUser);
        EXPECT_EQ(registry->MachinePath(), c.expectedMachine);
    }
}

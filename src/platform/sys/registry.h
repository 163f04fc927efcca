// The registry stand-in: HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE kept as two text files in the
// .reg layout, so a user can read and edit them. Key paths are compared without regard to case,
// as the system's registry does. Not thread-safe: the program touches it from the UI thread only.
// The Reg* functions forward to the Registry the composition root bound (system_services.h); with
// none bound they fail with ERROR_ACCESS_DENIED, as a registry that cannot be read would.
//
// Where the files are (Registry::FromEnvironment):
//   HKEY_CURRENT_USER   $KORVI_USER_REGISTRY, else $XDG_CONFIG_HOME/korvi/registry.reg,
//                       else $HOME/.config/korvi/registry.reg
//   HKEY_LOCAL_MACHINE  $KORVI_MACHINE_REGISTRY, else /etc/korvi/registry.reg; an ordinary user
//                       cannot write it, so creating keys there fails and writes are skipped.
#pragma once
#include "platform/sys/win_types.h"

#include <string>

struct RegistryKey;
using HKEY = RegistryKey*;

extern const HKEY HKEY_CURRENT_USER;
extern const HKEY HKEY_LOCAL_MACHINE;

constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_DWORD = 4;

constexpr DWORD KEY_READ = 0x20019;
constexpr DWORD KEY_WRITE = 0x20006;
constexpr DWORD KEY_ALL_ACCESS = 0xF003F;

// Opens an existing key; fails with ERROR_FILE_NOT_FOUND when it does not exist. Never creates.
LONG RegOpenKeyEx(HKEY root, const std::string& subKey, DWORD access, HKEY* result);
// Opens the key, creating it (and its parents) when missing.
LONG RegCreateKeyEx(HKEY root, const std::string& subKey, DWORD access, HKEY* result);
LONG RegCloseKey(HKEY key);

LONG RegQueryStringValue(HKEY key, const std::string& name, std::string* value);
LONG RegQueryDwordValue(HKEY key, const std::string& name, DWORD* value);
// Type of a stored value (REG_SZ or REG_DWORD); ERROR_FILE_NOT_FOUND when absent.
LONG RegQueryValueType(HKEY key, const std::string& name, DWORD* type);
LONG RegSetStringValue(HKEY key, const std::string& name, const std::string& value);
LONG RegSetDwordValue(HKEY key, const std::string& name, DWORD value);

namespace korvi::sys {

// The two hives over their files, whose paths are fixed when it is built. Each call reads the file
// afresh, so a user's edit between calls is seen and two registries over the same files agree.
class Registry {
public:
    Registry(std::string userPath, std::string machinePath);
    // The files where the rules at the top of this file put them.
    static Registry FromEnvironment();

    const std::string& UserPath() const { return userPath_; }
    const std::string& MachinePath() const { return machinePath_; }

    LONG OpenKey(HKEY root, const std::string& subKey, DWORD access, HKEY* result) const;
    LONG CreateKey(HKEY root, const std::string& subKey, DWORD access, HKEY* result) const;
    LONG QueryString(HKEY key, const std::string& name, std::string* value) const;
    LONG QueryDword(HKEY key, const std::string& name, DWORD* value) const;
    LONG QueryType(HKEY key, const std::string& name, DWORD* type) const;
    LONG SetString(HKEY key, const std::string& name, const std::string& value) const;
    LONG SetDword(HKEY key, const std::string& name, DWORD value) const;

private:
    std::string userPath_;
    std::string machinePath_;
};

// Opens root\subKey (creating it), sets one DWORD and closes: the best-effort usage marks that
// the control library's constructors leave. Failures are ignored, as the callers want.
void WriteUsageValue(HKEY root, const std::string& subKey, const std::string& name, DWORD value);

}  // namespace korvi::sys

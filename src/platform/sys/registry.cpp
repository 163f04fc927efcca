/*
 * Serves the Reg* calls from two .reg text files, one per hive. An HKEY points to a RegistryKey
 * holding the hive, the full backslash path and the access asked for. The two roots are static
 * keys marked isRoot: RegCloseKey does not delete them, and values cannot be read or set on them
 * directly. Each Registry method loads the hive file through RegistryFile, acts on it and saves it
 * when something changed, so nothing is kept between calls. The free Reg* functions forward to the
 * bound Registry; keys they open are heap objects to be released with RegCloseKey.
 */
#include "platform/sys/registry.h"

#include "platform/sys/registry_file.h"
#include "platform/sys/system_services.h"

#include <cstdlib>
#include <utility>

struct RegistryKey {
    // An opened key keeps the hive of the root it was opened from.
    bool machine = false;  // HKEY_LOCAL_MACHINE, else HKEY_CURRENT_USER
    std::string path;      // empty for the two roots
    DWORD access = 0;
    bool isRoot = false;
};

// Roots carry full access so their handles can open or create any subkey.
static RegistryKey currentUserRoot{false, "", KEY_ALL_ACCESS, true};
static RegistryKey localMachineRoot{true, "", KEY_ALL_ACCESS, true};
const HKEY HKEY_CURRENT_USER = &currentUserRoot;
const HKEY HKEY_LOCAL_MACHINE = &localMachineRoot;

namespace korvi::sys {

namespace {

// A variable that is set but empty counts as unset: KORVI_USER_REGISTRY="" falls back to the
// default path.
std::string EnvOr(const char* name, const std::string& fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

RegistryFile HiveFile(const Registry& registry, bool machine)
{
    return machine ? RegistryFile(registry.MachinePath(), "HKEY_LOCAL_MACHINE")
                   : RegistryFile(registry.UserPath(), "HKEY_CURRENT_USER");
}

// Strips outer backslashes from the subkey only: base "Software\Korvi" with sub "\Viewer\" gives
// "Software\Korvi\Viewer". An empty sub returns the base, so opening "" under a key opens that
// same key again; inner repeated backslashes are kept.
std::string Join(const std::string& base, const std::string& sub)
{
    std::string s = sub;
    while (!s.empty() && s.front() == '\\')
        s.erase(0, 1);
    while (!s.empty() && s.back() == '\\')
        s.pop_back();
    if (base.empty())
        return s;
    return s.empty() ? base : base + "\\" + s;
}

// On success *result is a new RegistryKey the caller owns until RegCloseKey; on every failure
// after the first check it stays null.
LONG OpenOrCreate(const Registry& registry, HKEY root, const std::string& subKey, DWORD access, HKEY* result,
                  bool create)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    if (!root)
        return ERROR_INVALID_HANDLE;
    const std::string path = Join(root->path, subKey);
    // Only a root with an empty or all-backslash subkey gets here, so a root cannot be reopened as
    // an ordinary key.
    if (path.empty())
        return ERROR_INVALID_PARAMETER;
    RegistryFile file = HiveFile(registry, root->machine);
    if (!file.Load())
        return ERROR_ACCESS_DENIED;
    if (!file.KeyExists(path)) {
        if (!create)
            return ERROR_FILE_NOT_FOUND;
        // The key is written at once, as one section with its full path, before the handle is
        // returned.
        file.AddSection(path);
        if (!file.Save())
            return ERROR_ACCESS_DENIED;
    }
    *result = new RegistryKey{root->machine, path, access, false};
    return ERROR_SUCCESS;
}

// Hands the first value whose name matches without regard to case to `use` and returns its result;
// a missing hive section or name is ERROR_FILE_NOT_FOUND.
template <typename Fn>
LONG QueryValue(const Registry& registry, HKEY key, const std::string& name, Fn&& use)
{
    if (!key || key->isRoot)
        return ERROR_INVALID_HANDLE;
    RegistryFile file = HiveFile(registry, key->machine);
    if (!file.Load())
        return ERROR_ACCESS_DENIED;
    RegistrySection* section = file.FindSection(key->path);
    if (!section)
        return ERROR_FILE_NOT_FOUND;
    for (const auto& v : section->values) {
        if (RegistryNamesEqual(v.name, name))
            return use(v);
    }
    return ERROR_FILE_NOT_FOUND;
}

LONG SetValue(const Registry& registry, HKEY key, const RegistryValue& value)
{
    if (!key || key->isRoot)
        return ERROR_INVALID_HANDLE;
    // Both KEY_WRITE bits must be present: KEY_READ (0x20019) masked with 0x20006 gives 0x20000,
    // so a key opened for reading is refused, while KEY_ALL_ACCESS passes.
    if ((key->access & KEY_WRITE) != KEY_WRITE)
        return ERROR_ACCESS_DENIED;
    RegistryFile file = HiveFile(registry, key->machine);
    if (!file.Load())
        return ERROR_ACCESS_DENIED;
    // A key deleted since it was opened is made again, as writing through an open handle would.
    RegistrySection& section = file.AddSection(key->path);
    bool replaced = false;
    // Every entry whose name matches is updated, so names that differ only in case all take the
    // new value.
    for (auto& v : section.values) {
        if (RegistryNamesEqual(v.name, value.name)) {
            // The name keeps the letter case it was first stored with.
            v.type = value.type;
            v.text = value.text;
            v.number = value.number;
            replaced = true;
        }
    }
    if (!replaced)
        section.values.push_back(value);
    // A file that cannot be written is reported as access denied; the change is then lost, since
    // nothing is kept in memory.
    return file.Save() ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

std::string UserRegistryPath()
{
    const std::string explicitPath = EnvOr("KORVI_USER_REGISTRY", "");
    if (!explicitPath.empty())
        return explicitPath;
    // With XDG_CONFIG_HOME unset it is $HOME/.config, and with HOME unset too the path becomes
    // /tmp/.config/korvi/registry.reg.
    const std::string config = EnvOr("XDG_CONFIG_HOME", EnvOr("HOME", "/tmp") + "/.config");
    return config + "/korvi/registry.reg";
}

std::string MachineRegistryPath() { return EnvOr("KORVI_MACHINE_REGISTRY", "/etc/korvi/registry.reg"); }

}  // namespace

Registry::Registry(std::string userPath, std::string machinePath)
    : userPath_(std::move(userPath)), machinePath_(std::move(machinePath))
{
}

Registry Registry::FromEnvironment() { return Registry(UserRegistryPath(), MachineRegistryPath()); }

LONG Registry::OpenKey(HKEY root, const std::string& subKey, DWORD access, HKEY* result) const
{
    return OpenOrCreate(*this, root, subKey, access, result, false);
}

LONG Registry::CreateKey(HKEY root, const std::string& subKey, DWORD access, HKEY* result) const
{
    return OpenOrCreate(*this, root, subKey, access, result, true);
}

LONG Registry::QueryString(HKEY key, const std::string& name, std::string* value) const
{
    return QueryValue(*this, key, name, [&](const RegistryValue& v) -> LONG {
        // A value of the other type counts as absent. A null `value` only tests whether the string
        // is there.
        if (v.type != REG_SZ)
            return ERROR_FILE_NOT_FOUND;
        if (value)
            *value = v.text;
        return ERROR_SUCCESS;
    });
}

LONG Registry::QueryDword(HKEY key, const std::string& name, DWORD* value) const
{
    return QueryValue(*this, key, name, [&](const RegistryValue& v) -> LONG {
        // A REG_SZ value asked for as a DWORD is reported as not found, not converted.
        if (v.type != REG_DWORD)
            return ERROR_FILE_NOT_FOUND;
        if (value)
            *value = v.number;
        return ERROR_SUCCESS;
    });
}

LONG Registry::QueryType(HKEY key, const std::string& name, DWORD* type) const
{
    return QueryValue(*this, key, name, [&](const RegistryValue& v) -> LONG {
        if (type)
            *type = v.type;
        return ERROR_SUCCESS;
    });
}

LONG Registry::SetString(HKEY key, const std::string& name, const std::string& value) const
{
    RegistryValue v;
    v.name = name;
    v.type = REG_SZ;
    v.text = value;
    return SetValue(*this, key, v);
}

LONG Registry::SetDword(HKEY key, const std::string& name, DWORD value) const
{
    RegistryValue v;
    v.name = name;
    v.type = REG_DWORD;
    v.number = value;
    return SetValue(*this, key, v);
}

void WriteUsageValue(HKEY root, const std::string& subKey, const std::string& name, DWORD value)
{
    // Every control's constructor leaves its mark: once the value is there, reading it is all
    // that is needed, and a window of forty controls is not forty rewrites of the hive.
    HKEY key = nullptr;
    // The read-only handle is closed before `key` is reused for the create below, so no handle
    // leaks.
    if (RegOpenKeyEx(root, subKey, KEY_READ, &key) == ERROR_SUCCESS) {
        DWORD stored = 0;
        const bool present = RegQueryDwordValue(key, name, &stored) == ERROR_SUCCESS && stored == value;
        RegCloseKey(key);
        if (present)
            return;
    }
    // A failed create, such as in a machine hive an ordinary user cannot write, ends silently; the
    // set's result is ignored too.
    if (RegCreateKeyEx(root, subKey, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    RegSetDwordValue(key, name, value);
    RegCloseKey(key);
}

}  // namespace korvi::sys

using namespace korvi::sys;

namespace {

// The system's calls name no registry: they reach the one the composition root bound.
template <typename Fn>
LONG WithRegistry(Fn&& use)
{
    // With no registry bound every forwarded call gives ERROR_ACCESS_DENIED without touching any
    // file.
    const Registry* registry = BoundSystemServices().registry;
    return registry ? use(*registry) : ERROR_ACCESS_DENIED;
}

}  // namespace

LONG RegOpenKeyEx(HKEY root, const std::string& subKey, DWORD access, HKEY* result)
{
    // The handle is cleared here as well, so it is null even when no registry is bound.
    if (result)
        *result = nullptr;
    return WithRegistry([&](const Registry& r) { return r.OpenKey(root, subKey, access, result); });
}

LONG RegCreateKeyEx(HKEY root, const std::string& subKey, DWORD access, HKEY* result)
{
    if (result)
        *result = nullptr;
    return WithRegistry([&](const Registry& r) { return r.CreateKey(root, subKey, access, result); });
}

LONG RegCloseKey(HKEY key)
{
    if (!key)
        return ERROR_INVALID_HANDLE;
    // Root handles are static and survive any number of closes; only opened keys are freed.
    if (!key->isRoot)
        delete key;
    return ERROR_SUCCESS;
}

LONG RegQueryStringValue(HKEY key, const std::string& name, std::string* value)
{
    return WithRegistry([&](const Registry& r) { return r.QueryString(key, name, value); });
}

LONG RegQueryDwordValue(HKEY key, const std::string& name, DWORD* value)
{
    return WithRegistry([&](const Registry& r) { return r.QueryDword(key, name, value); });
}

LONG RegQueryValueType(HKEY key, const std::string& name, DWORD* type)
{
    return WithRegistry([&](const Registry& r) { return r.QueryType(key, name, type); });
}

LONG RegSetStringValue(HKEY key, const std::string& name, const std::string& value)
{
    return WithRegistry([&](const Registry& r) { return r.SetString(key, name, value); });
}

LONG RegSetDwordValue(HKEY key, const std::string& name, DWORD value)
{
    return WithRegistry([&](const Registry& r) { return r.SetDword(key, name, value); });
}

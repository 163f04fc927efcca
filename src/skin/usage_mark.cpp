#include "skin/usage_mark.h"

#include "platform/sys/registry.h"

namespace korvi::skin {

// Writes the given value as 1 under a fixed machine-wide registry key.
void MarkLibraryUse(const char* valueName)
{
    korvi::sys::WriteUsageValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lumetra", valueName, 1);
}

}  // namespace korvi::skin

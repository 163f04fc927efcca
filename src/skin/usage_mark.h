// The usage values the library's constructors leave under HKLM "SOFTWARE\Lumetra": best effort,
// never read back, failures ignored.
#pragma once

namespace korvi::skin {

void MarkLibraryUse(const char* valueName);

}  // namespace korvi::skin

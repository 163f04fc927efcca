// Replacing a file so that it is either the complete new file or still the old one: the new text
// goes to a temporary file beside it, which reaches the device before it is renamed over the
// target. A card pulled or full half-way never holds half a settings file.
#pragma once
#include <filesystem>
#include <functional>

#include "settings_file_system.h"
#include "stdio_file_utf8.h"

namespace korvi::settings {

// `write` fills the new file and says whether every write worked. On any failure the temporary
// file is removed, the target is untouched and the result is false.
bool ReplaceFileAtomically(const std::filesystem::path& target, const std::function<bool(CStdioFile_UTF8& file)>& write,
                           SettingsFileSystem& fileSystem);

}  // namespace korvi::settings

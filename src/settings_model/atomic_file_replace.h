// Replacing a file so that it is either the complete new file or still the old one: the new bytes
// go to a temporary file beside it, which reaches the device before it is renamed over the
// target. A card pulled or full half-way never holds half a settings file, and korvi-tool never
// leaves half a picture or export under the name asked for.
#pragma once
#include <filesystem>
#include <functional>
#include <string_view>

#include "settings_file_system.h"
#include "stdio_file_utf8.h"

namespace korvi::settings {

// `write` fills the new file and says whether every write worked. On any failure the temporary
// file is removed, the target is untouched and the result is false. A target that exists and
// cannot be written (read-only to this user, not a regular file) is not replaced.
bool ReplaceFileAtomically(const std::filesystem::path& target, const std::function<bool(CStdioFile_UTF8& file)>& write,
                           SettingsFileSystem& fileSystem);

// The same for bytes written as they are: a picture, an export, a sidecar.
bool ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                           SettingsFileSystem& fileSystem = RealSettingsFileSystem());

// Whether the rename is made durable at once (the folder synced), or left to the caller, who
// replaces many files in one folder and syncs it once at the end.
enum class FolderSync { AfterRename, ByCaller };

// The same for a writer that opens the file by its name, such as an encoder's file sink: `write`
// fills the temporary file at the path it is given.
bool ReplaceFileAtomicallyByName(const std::filesystem::path& target,
                                 const std::function<bool(const std::filesystem::path& temporary)>& write,
                                 SettingsFileSystem& fileSystem = RealSettingsFileSystem(),
                                 FolderSync folderSync = FolderSync::AfterRename);

}  // namespace korvi::settings

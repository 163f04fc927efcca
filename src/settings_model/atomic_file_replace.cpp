// Write-beside-then-rename replacement of a file.
#include "atomic_file_replace.h"

#include "platform/sys/log.h"

namespace korvi::settings {

bool ReplaceFileAtomically(const std::filesystem::path& target, const std::function<bool(CStdioFile_UTF8& file)>& write,
                           SettingsFileSystem& fileSystem)
{
    std::filesystem::path temporary;
    std::FILE* stream = fileSystem.CreateTemporaryBeside(target, temporary);
    if (!stream) {
        sys::LogF(sys::kLogSettings, sys::LogLevel::Warning, "cannot create a file beside %s", target.c_str());
        return false;
    }
    CStdioFile_UTF8 file(stream);
    bool complete = write(file) && file.Flush();
    complete = file.Close() && complete;
    if (complete)
        complete = fileSystem.Rename(temporary, target);
    if (!complete) {
        sys::LogF(sys::kLogSettings, sys::LogLevel::Warning, "cannot replace %s", target.c_str());
        fileSystem.Remove(temporary);
        return false;
    }
    const auto folder = target.parent_path();
    fileSystem.SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
    return true;
}

}  // namespace korvi::settings

// Write-beside-then-rename replacement of a file.
#include "atomic_file_replace.h"

namespace korvi::settings {

bool ReplaceFileAtomically(const std::filesystem::path& target,
                           const std::function<bool(CStdioFile_UTF8& file)>& write,
                           SettingsFileSystem& fileSystem)
{
    std::filesystem::path temporary;
    std::FILE* stream = fileSystem.CreateTemporaryBeside(target, temporary);
    if (!stream)
        return false;
    CStdioFile_UTF8 file(stream);
    bool complete = write(file) && file.Flush();
    complete = file.Close() && complete;
    if (complete)
        complete = fileSystem.Rename(temporary, target);
    if (!complete) {
        fileSystem.Remove(temporary);
        return false;
    }
    const auto folder = target.parent_path();
    fileSystem.SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
    return true;
}

}  // namespace korvi::settings

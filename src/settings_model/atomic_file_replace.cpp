// Write-beside-then-rename replacement of a file.
#include "atomic_file_replace.h"

#include "platform/sys/log.h"

namespace korvi::settings {

namespace {

using Writer = std::function<bool(CStdioFile_UTF8& file, const std::filesystem::path& temporary)>;

// Shared core of the three public forms: the writer fills a temporary file beside the target, and
// only a fully written, flushed and closed temporary is renamed over it; any failure removes the
// temporary and leaves the target as it was.
bool Replace(const std::filesystem::path& target, const Writer& write, SettingsFileSystem& fileSystem,
             FolderSync folderSync = FolderSync::AfterRename)
{
    std::filesystem::path temporary;
    // Null also when the target exists but is not a regular file this process may write, so such a
    // target is never replaced.
    std::FILE* stream = fileSystem.CreateTemporaryBeside(target, temporary);
    if (!stream) {
        sys::LogF(sys::kLogSettings, sys::LogLevel::Warning, "cannot create a file beside %s", target.c_str());
        return false;
    }
    CStdioFile_UTF8 file(stream);
    bool complete = write(file, temporary) && file.Flush();
    // Close is evaluated first so the stream is closed even after a failed write, and a failed
    // close still counts as failure.
    complete = file.Close() && complete;
    if (complete)
        complete = fileSystem.Rename(temporary, target);
    if (!complete) {
        sys::LogF(sys::kLogSettings, sys::LogLevel::Warning, "cannot replace %s", target.c_str());
        fileSystem.Remove(temporary);
        return false;
    }
    // The caller syncs the folder once after its many renames.
    if (folderSync == FolderSync::ByCaller)
        return true;
    // A bare file name has an empty parent, so the current folder is synced instead.
    const auto folder = target.parent_path();
    fileSystem.SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
    return true;
}

}  // namespace

// Adapts a writer that needs only the stream, not the temporary's path.
bool ReplaceFileAtomically(const std::filesystem::path& target, const std::function<bool(CStdioFile_UTF8& file)>& write,
                           SettingsFileSystem& fileSystem)
{
    return Replace(
        target, [&](CStdioFile_UTF8& file, const std::filesystem::path&) { return write(file); }, fileSystem);
}

bool ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes, SettingsFileSystem& fileSystem)
{
    return Replace(
        target, [&](CStdioFile_UTF8& file, const std::filesystem::path&) { return file.WriteBytes(bytes); },
        fileSystem);
}

bool ReplaceFileAtomicallyByName(const std::filesystem::path& target,
                                 const std::function<bool(const std::filesystem::path& temporary)>& write,
                                 SettingsFileSystem& fileSystem, FolderSync folderSync)
{
    // The open stream is the same file the writer fills by name, so flushing it reaches the device.
    return Replace(
        target, [&](CStdioFile_UTF8&, const std::filesystem::path& temporary) { return write(temporary); }, fileSystem,
        folderSync);
}

}  // namespace korvi::settings

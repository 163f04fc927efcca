// The file operations a settings file is replaced through. The program uses the POSIX one; a test
// substitutes one whose file fails part-way, to show that the card keeps its old file.
#pragma once
#include <cstdio>
#include <filesystem>

namespace korvi::settings {

class SettingsFileSystem {
public:
    virtual ~SettingsFileSystem() = default;

    // A new, empty file opened for writing in the folder of `target`, named so that it cannot
    // be mistaken for a settings file, with the permissions and owner `target` has (as far as the
    // process may give them) or would get. Its path goes to `created`. nullptr when it cannot be
    // made, and when `target` exists but is no regular file this process may write: a rename
    // would otherwise replace a file its owner made read-only, or a device.
    virtual std::FILE* CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& created) = 0;

    // Puts `from` in the place of `to` in one step, replacing what was there.
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;

    virtual bool Remove(const std::filesystem::path& path) = 0;

    // Makes a rename in the folder durable; best effort.
    virtual void SyncFolder(const std::filesystem::path& folder) = 0;
};

class PosixSettingsFileSystem : public SettingsFileSystem {
public:
    std::FILE* CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& created) override;
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool Remove(const std::filesystem::path& path) override;
    void SyncFolder(const std::filesystem::path& folder) override;
};

// The process's real file system.
SettingsFileSystem& RealSettingsFileSystem();

}  // namespace korvi::settings

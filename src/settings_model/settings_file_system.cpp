// POSIX implementation of the settings file operations.
#include "settings_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <random>

namespace korvi::settings {

namespace {

std::filesystem::path FolderOf(const std::filesystem::path& target)
{
    const auto folder = target.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace

std::FILE* PosixSettingsFileSystem::CreateTemporaryBeside(const std::filesystem::path& target,
                                                          std::filesystem::path& created)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && (!S_ISREG(existing.st_mode) || faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0))
        return nullptr;
    // Hidden, with a suffix no camera reads; 0666 lets the umask decide as for any new file.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = "." + target.filename().string() + ".";
        for (int i = 0; i < 8; ++i)
            name += kLetters[pick(random)];
        name += ".tmp";
        const auto path = FolderOf(target) / name;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return nullptr;
        }
        if (exists) {
            // Keeps the old file's owner and permissions, best effort: only root may give a file
            // away. The owner first, since a change of owner clears the set-id bits.
            [[maybe_unused]] const int owned = fchown(fd, existing.st_uid, existing.st_gid);
            fchmod(fd, existing.st_mode & 07777);
        }
        std::FILE* file = fdopen(fd, "wb");
        if (!file) {
            ::close(fd);
            ::unlink(path.c_str());
            return nullptr;
        }
        created = path;
        return file;
    }
    return nullptr;
}

bool PosixSettingsFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool PosixSettingsFileSystem::Remove(const std::filesystem::path& path) { return ::unlink(path.c_str()) == 0; }

void PosixSettingsFileSystem::SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    ::close(fd);
}

SettingsFileSystem& RealSettingsFileSystem()
{
    static PosixSettingsFileSystem fileSystem;
    return fileSystem;
}

}  // namespace korvi::settings

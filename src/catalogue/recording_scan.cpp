#include "catalogue/recording_scan.h"

#include "catalogue/recording_texts.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace korvi::catalogue {

std::string RecordingsFolder(const std::string& root, bool folderMode)
{
    if (folderMode)
        return root;
    std::string folder = root;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + "Recordings";
}

std::vector<Recording> ScanRecordingFolder(const std::string& folder, const RecordingFilter& filter)
{
    std::vector<Recording> found;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return found;
    const int dirFd = dirfd(dir);
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + '/';
    while (true) {
        errno = 0;
        const dirent* entry = readdir(dir);
        if (!entry)
            break;  // the end, or a read error (card pulled out): keep what was found
        const std::string_view name = entry->d_name;
        if (entry->d_type == DT_DIR || !NameMatches(name, filter))
            continue;
        // Follows links: a link to a recording is listed, a dangling one or a loop is not.
        struct stat info {};
        if (fstatat(dirFd, entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode))
            continue;
        const auto size = static_cast<std::uint64_t>(info.st_size);
        if (size < kMinimumRecordingBytes)
            continue;
        found.push_back(
            Recording{std::string(name), prefix + entry->d_name, size, static_cast<std::int64_t>(info.st_mtim.tv_sec)});
    }
    closedir(dir);
    // Display names are made once, not in every comparison.
    std::vector<std::pair<std::u16string, size_t>> keys;
    keys.reserve(found.size());
    for (size_t i = 0; i < found.size(); ++i)
        keys.emplace_back(SortKey(found[i].name), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Recording> sorted;
    sorted.reserve(found.size());
    for (const auto& key : keys)
        sorted.push_back(std::move(found[key.second]));
    return sorted;
}

}  // namespace korvi::catalogue

#include "catalogue/recording_scan.h"

#include "catalogue/recording_texts.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace korvi::catalogue {

namespace {
constexpr size_t kSortedUnits = 511;  // as SortKey
}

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
    const int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return found;
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + '/';
    // Entries are read into a buffer on the stack: opendir's comes from a heap that a list's
    // freed rows have just filled, where a large block costs more than the reading.
    alignas(dirent64) char buffer[32 * 1024];
    while (true) {
        const ssize_t length = getdents64(dirFd, buffer, sizeof buffer);
        if (length <= 0)
            break;  // the end, or a read error (card pulled out): keep what was found
        for (ssize_t offset = 0; offset < length;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + offset);
            if (entry->d_reclen == 0 || offset + entry->d_reclen > length)
                break;
            offset += entry->d_reclen;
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
            found.push_back(Recording{std::string(name), prefix + entry->d_name, size,
                                      static_cast<std::int64_t>(info.st_mtim.tv_sec)});
        }
    }
    close(dirFd);
    // The list's order (UTF-16 units of the shown names, 511 at most), ties by the names' bytes.
    // Camera names are ASCII, where that order is the bytes' order: only other names are decoded.
    struct Entry {
        std::string_view name;  // into found, which does not move while sorting
        std::uint32_t index;
        bool ascii;
    };
    std::vector<Entry> order;
    order.reserve(found.size());
    for (size_t i = 0; i < found.size(); ++i)
        order.push_back({found[i].name, static_cast<std::uint32_t>(i), IsAscii(found[i].name)});
    std::sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
        const int shown = a.ascii && b.ascii ? a.name.substr(0, kSortedUnits).compare(b.name.substr(0, kSortedUnits))
                                             : SortKey(a.name).compare(SortKey(b.name));
        return shown != 0 ? shown < 0 : a.name < b.name;
    });
    std::vector<Recording> sorted;
    sorted.reserve(found.size());
    for (const Entry& entry : order)
        sorted.push_back(std::move(found[entry.index]));
    return sorted;
}

}  // namespace korvi::catalogue

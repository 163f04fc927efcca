/*
 * Holds the volume helpers shared by the monitors: a scripted monitor that announces its own adds
 * and removes, and a combined monitor merging several monitors with fixed extra volumes. It also
 * turns a folder into a card (label from .label through FirstLineOf and CleanLabel, else the
 * folder name), filters removable volumes, finds the drive holding a path in ComparablePath form,
 * and reads free space.
 */
#include "platform/shell/volume_monitor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QString>
#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace korvi::shell {

namespace {

void SortByRoot(std::vector<Volume>& volumes)
{
    std::sort(volumes.begin(), volumes.end(), [](const Volume& a, const Volume& b) { return a.root < b.root; });
}

// Enough bytes for the longest label in any encoding, and a bound on what a stray file costs.
constexpr size_t kLabelFileBytes = 4096;

// Label bytes as shown: valid UTF-8, no byte order mark, no control characters, no surrounding
// blanks, at most kMaxLabelChars UTF-16 units (the platform's label buffer).
std::string CleanLabel(const std::string& bytes)
{
    // Invalid UTF-8 sequences become replacement characters here, so the returned bytes are valid
    // UTF-8.
    QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    text = text.trimmed();
    // The limit counts UTF-16 units. If it falls between the two halves of a character such as an
    // emoji, the lone high half is dropped too, leaving one unit fewer.
    if (text.size() > static_cast<qsizetype>(kMaxLabelChars)) {
        text.truncate(static_cast<qsizetype>(kMaxLabelChars));
        if (text.back().isHighSurrogate())
            text.chop(1);
        text = text.trimmed();
    }
    return text.toStdString();
}

// The first line of a regular file, read without blocking: a FIFO or device named .label must
// not stall the start.
std::string FirstLineOf(const std::filesystem::path& file)
{
    // O_NONBLOCK keeps open from waiting for a FIFO writer. The descriptor is then checked to be a
    // regular file before anything is read.
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string bytes;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        bytes.resize(kLabelFileBytes);
        ssize_t got = 0;
        do {
            // A single read of at most kLabelFileBytes is done, since only the first line matters.
            // Interrupted reads are retried, and any other failure gives empty text.
            got = read(fd, bytes.data(), bytes.size());
        } while (got < 0 && errno == EINTR);
        bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
    }
    close(fd);
    // The text is cut at the first CR or LF, so "CARD\r\nrest" gives "CARD".
    const size_t end = bytes.find_first_of("\r\n");
    if (end != std::string::npos)
        bytes.resize(end);
    return bytes;
}

// The path without "." and "..", repeated and trailing '/': "" for the root folder.
std::string ComparablePath(const std::string& path)
{
    // For example, "/media/x/../card/" normalises to "/media/card/" and then loses its slash.
    std::string normal = std::filesystem::path(path).lexically_normal().string();
    while (!normal.empty() && normal.back() == '/')
        normal.pop_back();
    return normal;
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

std::vector<std::unique_ptr<VolumeMonitor>> OneMonitor(std::unique_ptr<VolumeMonitor> monitor)
{
    std::vector<std::unique_ptr<VolumeMonitor>> monitors;
    monitors.push_back(std::move(monitor));
    return monitors;
}

}  // namespace

std::vector<Volume> ScriptedVolumeMonitor::Volumes() const
{
    auto volumes = volumes_;
    SortByRoot(volumes);
    return volumes;
}

void ScriptedVolumeMonitor::Add(const Volume& volume)
{
    volumes_.push_back(volume);
    // The listener runs after the volume is stored, so Volumes() called from it already includes
    // the new volume.
    if (listener_)
        listener_(DriveEvent::Added, volume.root);
}

void ScriptedVolumeMonitor::Remove(const std::string& root)
{
    const auto before = volumes_.size();
    std::erase_if(volumes_, [&](const Volume& v) { return v.root == root; });
    // Every volume with that root goes at once, and an unknown root notifies nothing.
    if (volumes_.size() != before && listener_)
        listener_(DriveEvent::Removed, root);
}

CombinedVolumeMonitor::CombinedVolumeMonitor(std::unique_ptr<VolumeMonitor> system, std::vector<Volume> extra)
    : CombinedVolumeMonitor(OneMonitor(std::move(system)), std::move(extra))
{
}

CombinedVolumeMonitor::CombinedVolumeMonitor(std::vector<std::unique_ptr<VolumeMonitor>> monitors,
                                             std::vector<Volume> extra)
    : monitors_(std::move(monitors)), extra_(std::move(extra))
{
    // Null monitors are dropped, so a factory's nullptr, such as CreateCardSlotVolumeMonitor's on
    // a missing folder, can be passed as is.
    std::erase(monitors_, nullptr);
}

std::vector<Volume> CombinedVolumeMonitor::Volumes() const
{
    std::vector<Volume> volumes;
    // Keeps the first volume seen for each root: earlier monitors win over later ones, and all
    // monitors win over the extra volumes.
    const auto addNew = [&](const Volume& v) {
        if (std::none_of(volumes.begin(), volumes.end(), [&](const Volume& o) { return o.root == v.root; }))
            volumes.push_back(v);
    };
    for (const auto& monitor : monitors_) {
        for (const Volume& v : monitor->Volumes())
            addNew(v);
    }
    for (const Volume& v : extra_)
        addNew(v);
    SortByRoot(volumes);
    return volumes;
}

void CombinedVolumeMonitor::SetListener(Listener listener)
{
    // Each monitor gets a copy of the same listener. The extra volumes are fixed and never notify.
    for (const auto& monitor : monitors_)
        monitor->SetListener(listener);
}

Volume FolderAsCard(const std::string& folder)
{
    std::error_code ec;
    // weakly_canonical resolves links in the existing part of the path, so two links to one folder
    // give the same root.
    std::filesystem::path path = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, ec), ec);
    std::string root = path.string();
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    std::string label = CleanLabel(FirstLineOf(std::filesystem::path(root) / ".label"));
    // The folder name stands in when .label is missing or unreadable, or when it cleans to
    // nothing.
    if (label.empty())
        label = CleanLabel(std::filesystem::path(root).filename().string());
    // Every root ends in a single '/', while the root folder itself stays "/".
    if (root != "/")
        root += '/';
    return Volume{root, label, true};
}

bool IsRemovableMountPath(const std::string& root)
{
    // Without its trailing '/', /media/ itself is no longer below /media/.
    const std::string path = ComparablePath(root);
    return StartsWith(path, "/media/") || StartsWith(path, "/run/media/");
}

std::vector<Volume> RemovableDrives(const VolumeMonitor& monitor)
{
    std::vector<Volume> drives = monitor.Volumes();
    std::erase_if(drives, [](const Volume& v) { return !v.removable; });
    SortByRoot(drives);
    return drives;
}

std::optional<Volume> DriveHolding(const VolumeMonitor& monitor, const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    const std::string target = ComparablePath(path);
    std::optional<Volume> holder;
    size_t holderLength = 0;
    for (const Volume& drive : RemovableDrives(monitor)) {
        const std::string root = ComparablePath(drive.root);
        // Requiring the '/' after the root keeps "/media/card2/x" from matching the root
        // "/media/card".
        const bool holds = target == root || StartsWith(target, root + '/');
        // The longest matching root wins, so a drive mounted inside another removable mount is
        // chosen over the outer one.
        if (holds && (!holder || root.size() > holderLength)) {
            holder = drive;
            holderLength = root.size();
        }
    }
    return holder;
}

DiskSpace ReadDiskSpace(const std::string& root)
{
    struct statvfs info {};
    if (root.empty() || statvfs(root.c_str(), &info) != 0)
        return {};
    // statvfs counts blocks in f_frsize units, and f_bsize is used when that field is zero.
    const std::uint64_t unit = info.f_frsize ? info.f_frsize : info.f_bsize;
    DiskSpace space;
    // If either product overflows 64 bits, the result is reset to its defaults instead of holding
    // a wrapped count.
    space.ok = !__builtin_mul_overflow(static_cast<std::uint64_t>(info.f_bavail), unit, &space.freeBytes) &&
               !__builtin_mul_overflow(static_cast<std::uint64_t>(info.f_blocks), unit, &space.totalBytes);
    if (!space.ok)
        space = {};
    return space;
}

}  // namespace korvi::shell

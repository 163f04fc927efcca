// Chunked, cancellable copies renamed into place once complete and flushed.
#include "catalogue/file_copy.h"

#include "settings_model/atomic_file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace korvi::catalogue {

namespace {

// Large enough that the kernel copies at full speed, small enough that Cancel acts within a
// fraction of a second on a slow card.
constexpr std::size_t kChunkBytes = 8u << 20;

// Owns a file descriptor and closes it on leaving scope; Close lets the caller check close's
// result.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool Close()
    {
        const int fd = fd_;
        // Cleared first so the destructor never closes the descriptor a second time, even when
        // close fails.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Builds text such as "cannot read <path>: " followed by strerror's message for the error number.
std::string Reason(const char* what, const std::filesystem::path& file, int error)
{
    return std::string(what) + " " + file.string() + ": " + std::strerror(error);
}

// One chunk: in the kernel where the file systems allow it, else through a buffer.
ssize_t CopyChunk(int in, int out, std::unique_ptr<char[]>& buffer, bool& kernelCopy)
{
    if (kernelCopy) {
        // Null offsets make the kernel advance both files' positions, so each call, and any later
        // buffered read, carries on where the last ended; 0 means the end of the source.
        const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, kChunkBytes, 0);
        if (copied >= 0)
            return copied;
        // These errors mean the kernel cannot copy between this pair of files; any other is a real
        // failure. After one such error the rest of the file goes through the buffer.
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP && errno != EBADF)
            return -1;
        kernelCopy = false;
    }
    // The 8 MiB buffer is made only on the first buffered chunk and reused for every later one.
    if (!buffer)
        buffer = std::make_unique<char[]>(kChunkBytes);
    ssize_t got;
    do
        got = ::read(in, buffer.get(), kChunkBytes);
    while (got < 0 && errno == EINTR);
    if (got <= 0)
        return got;
    // Loops over short writes; a write of 0 counts as a failure so the loop cannot spin.
    for (ssize_t written = 0; written < got;) {
        const ssize_t put = ::write(out, buffer.get() + written, static_cast<std::size_t>(got - written));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return -1;
        written += put;
    }
    return got;
}

}  // namespace

// fill writes the temporary that ReplaceFileAtomicallyByName hands it and returns whether that
// temporary is complete. It records an error in result.error and a cancel in cancelled, which tell
// the helper's false apart afterwards.
CopyResult CopyFileAtomically(const CopyItem& item, const std::atomic<bool>& cancel,
                              const std::function<void(std::uint64_t)>& progress, bool syncFolder)
{
    CopyResult result;
    bool cancelled = false;
    const auto fill = [&](const std::filesystem::path& temporary) {
        Descriptor in(::open(item.source.c_str(), O_RDONLY | O_CLOEXEC));
        if (in.get() < 0) {
            result.error = Reason("cannot read", item.source, errno);
            return false;
        }
        struct stat status {};
        // Only regular files are copied; a folder or device gives "not a file".
        if (::fstat(in.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
            result.error = "cannot read " + item.source.string() + ": not a file";
            return false;
        }
        // No O_CREAT, so this opens only a temporary that already exists.
        Descriptor out(::open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
        if (out.get() < 0) {
            result.error = Reason("cannot write", item.destination, errno);
            return false;
        }
        ::posix_fadvise(in.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
        std::unique_ptr<char[]> buffer;
        bool kernelCopy = true;
        std::uint64_t copied = 0;
        for (;;) {
            // Checked before each chunk, so a cancel acts within one chunk of at most 8 MiB.
            if (cancel) {
                cancelled = true;
                return false;
            }
            const ssize_t chunk = CopyChunk(in.get(), out.get(), buffer, kernelCopy);
            if (chunk < 0) {
                result.error = Reason("cannot copy to", item.destination, errno);
                return false;
            }
            if (chunk == 0)
                break;
            // Starts the chunk on its way to the device now, so the flush before the rename has
            // little left to wait for.
            ::sync_file_range(out.get(), static_cast<off_t>(copied), chunk, SYNC_FILE_RANGE_WRITE);
            // progress receives this file's running total, not the chunk's size.
            copied += static_cast<std::uint64_t>(chunk);
            if (progress)
                progress(copied);
        }
        // Closing by hand reports a write error that close returns, which the destructor would
        // drop.
        if (!out.Close()) {
            result.error = Reason("cannot write", item.destination, errno);
            return false;
        }
        return true;
    };
    if (settings::ReplaceFileAtomicallyByName(
            item.destination, fill, settings::RealSettingsFileSystem(),
            syncFolder ? settings::FolderSync::AfterRename : settings::FolderSync::ByCaller)) {
        result.status = CopyStatus::Copied;
        return result;
    }
    // A cancelled fill makes the replace fail; that is reported as Cancelled with no error text.
    if (cancelled) {
        result.status = CopyStatus::Cancelled;
        result.error.clear();
        return result;
    }
    // A failure outside fill, such as making or renaming the temporary, left no text, so a general
    // one is given.
    if (result.error.empty())
        result.error = "cannot write " + item.destination.string();
    return result;
}

// totalBytes_ sums the sources' sizes once, here; a size that cannot be read counts 0.
CopyBatch::CopyBatch(std::vector<CopyItem> items) : items_(std::move(items))
{
    for (const CopyItem& item : items_) {
        std::error_code error;
        const auto size = std::filesystem::file_size(item.source, error);
        if (!error)
            totalBytes_ += size;
    }
}

void CopyBatch::Start()
{
    // Starts once: the thread stays joinable until the destructor joins it, so later calls do
    // nothing.
    if (!thread_.joinable())
        thread_ = std::thread([this] { Run(); });
}

CopyBatch::~CopyBatch()
{
    // Cancel before the join, so a running copy stops at its next chunk.
    Cancel();
    if (thread_.joinable())
        thread_.join();
}

std::filesystem::path CopyBatch::Current() const
{
    // current_ is read once, so the bounds check and the index use the same value while the thread
    // advances it.
    const std::size_t index = current_;
    return index < items_.size() ? items_[index].destination : std::filesystem::path();
}

std::vector<CopyBatch::Failure> CopyBatch::Failures() const
{
    std::lock_guard lock(mutex_);
    return failures_;
}

void CopyBatch::Run()
{
    // Bytes of the files already handled, so copiedBytes_ is before plus this file's running
    // total.
    std::uint64_t before = 0;
    // A folder's renames are made durable together, once, instead of one folder sync per file.
    std::vector<std::filesystem::path> folders;
    for (std::size_t i = 0; i < items_.size() && !cancel_; ++i) {
        current_ = i;
        // false: no folder sync per file; each folder is synced once after the loop.
        const CopyResult result = CopyFileAtomically(
            items_[i], cancel_, [&](std::uint64_t copied) { copiedBytes_ = before + copied; }, false);
        if (result.status == CopyStatus::Copied) {
            const auto folder = items_[i].destination.parent_path();
            if (std::find(folders.begin(), folders.end(), folder) == folders.end())
                folders.push_back(folder);
        }
        // Failures are kept under mutex_ for Failures() on another thread, and the batch goes on
        // with the next item.
        if (result.status == CopyStatus::Failed) {
            std::lock_guard lock(mutex_);
            failures_.push_back({items_[i], result.error});
        }
        // A cancel ends the batch without counting this file.
        if (result.status == CopyStatus::Cancelled)
            break;
        std::error_code error;
        const auto size = std::filesystem::file_size(items_[i].source, error);
        // Failed files count toward the bytes and filesDone_ too, so the counts reach their
        // totals.
        before += error ? 0 : size;
        copiedBytes_ = before;
        ++filesDone_;
    }
    for (const auto& folder : folders)
        settings::RealSettingsFileSystem().SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
    // Set after the folder syncs, so a finished batch's renames have been made durable.
    finished_ = true;
}

}  // namespace korvi::catalogue

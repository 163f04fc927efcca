// Copies of recordings for the Save command. Each file is copied in chunks to a hidden temporary
// name beside its destination, flushed to the device and only then renamed, so a cancelled,
// failed or full-disk copy never leaves part of a file under the name asked for.
#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace korvi::catalogue {

struct CopyItem {
    std::filesystem::path source;
    std::filesystem::path destination;  // replaced when it exists
};

enum class CopyStatus { Copied, Cancelled, Failed };

struct CopyResult {
    CopyStatus status = CopyStatus::Failed;
    std::string error;  // why it failed, naming the file; empty otherwise
};

// Copies one file on the calling thread. `cancel` is read between chunks; `progress` is told the
// bytes copied of this file so far, after every chunk. The file is on the device before its
// rename; the rename is too unless `syncFolder` is false (a batch syncs each folder once).
CopyResult CopyFileAtomically(const CopyItem& item, const std::atomic<bool>& cancel,
                              const std::function<void(std::uint64_t copied)>& progress = {}, bool syncFolder = true);

// The files of one Save, copied in order on a thread of their own from Start on. The counters may
// be read from any thread at any time; Failures once Finished. Destroying a batch cancels it and
// waits for the file under way to be cleaned up.
class CopyBatch {
public:
    explicit CopyBatch(std::vector<CopyItem> items);
    // Once; a batch cancelled before it started finishes at once with nothing copied.
    void Start();
    ~CopyBatch();
    CopyBatch(const CopyBatch&) = delete;
    CopyBatch& operator=(const CopyBatch&) = delete;

    // The file under way is abandoned (its temporary file removed) and no other is started.
    void Cancel() { cancel_ = true; }
    bool Cancelled() const { return cancel_; }
    bool Finished() const { return finished_; }

    std::size_t FileCount() const { return items_.size(); }
    std::size_t FilesDone() const { return filesDone_; }
    // Of every file, by their sizes when the batch started.
    std::uint64_t TotalBytes() const { return totalBytes_; }
    std::uint64_t CopiedBytes() const { return copiedBytes_; }
    // The file under way, or the last one.
    std::filesystem::path Current() const;

    struct Failure {
        CopyItem item;
        std::string error;
    };
    // One entry per file that could not be copied, in order.
    std::vector<Failure> Failures() const;

private:
    void Run();

    const std::vector<CopyItem> items_;
    std::uint64_t totalBytes_ = 0;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> finished_{false};
    std::atomic<std::size_t> filesDone_{0};
    std::atomic<std::uint64_t> copiedBytes_{0};
    std::atomic<std::size_t> current_{0};
    mutable std::mutex mutex_;
    std::vector<Failure> failures_;
    std::thread thread_;
};

}  // namespace korvi::catalogue

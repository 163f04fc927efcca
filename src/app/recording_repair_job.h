// A repaired copy of a cut recording made beside it, with the recording's sidecars copied under
// the copy's name, on a thread of its own so that the windows keep painting. All or nothing: a
// failed or stopped job leaves no file of its own behind, and the original is only read.
#pragma once
#include "repair/recording_repair.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace korvi::app {

// The copy's name beside `recording`: "<base>_repaired<ext>", else "<base>_repaired2<ext>" and so
// on, the first whose recording and sidecars are all free (ignoring letter case, as a card's file
// system does). The suffix keeps the name's date, kind and camera where the list reads them.
// None when the folder cannot be read or every name up to a hundred is taken.
std::optional<std::filesystem::path> RepairedCopyName(const std::filesystem::path& recording);

// Whether new files can be made in the recording's folder (false on a read-only card).
bool FolderIsWritable(const std::filesystem::path& recording);

class RecordingRepairJob {
public:
    enum class Stage { Repairing, CopyingSidecars, Done };

    RecordingRepairJob(std::filesystem::path recording, std::filesystem::path copy);
    // Stops the job and waits for it to clean up.
    ~RecordingRepairJob();
    RecordingRepairJob(const RecordingRepairJob&) = delete;
    RecordingRepairJob& operator=(const RecordingRepairJob&) = delete;

    // Once; a job stopped before it started finishes at once with nothing written.
    void Start();
    void Stop() { stop_ = true; }
    bool Finished() const { return finished_; }
    // Blocks until a started job has finished.
    void Wait();

    // Read from any thread at any time.
    Stage CurrentStage() const { return stage_; }
    repair::RepairProgress Progress() const;

    // Once Finished: the repair's report (Repaired only when the sidecars were copied too) and
    // every file the job made.
    const repair::RepairReport& Report() const { return report_; }
    const std::vector<std::filesystem::path>& Written() const { return written_; }
    const std::filesystem::path& Recording() const { return recording_; }
    const std::filesystem::path& Copy() const { return copy_; }

private:
    void Run();
    bool CopySidecars(std::string* reason);
    void Undo();

    const std::filesystem::path recording_;
    const std::filesystem::path copy_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::atomic<Stage> stage_{Stage::Repairing};
    mutable std::mutex mutex_;
    repair::RepairProgress progress_;
    repair::RepairReport report_;
    std::vector<std::filesystem::path> written_;
    std::thread thread_;
};

}  // namespace korvi::app

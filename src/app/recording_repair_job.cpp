// The repair, then the sidecars, then the copies dated as the original, so that the list shows the
// copy beside the recording it came from; any failure undoes what was written.
#include "app/recording_repair_job.h"

#include "catalogue/file_copy.h"
#include "telemetry/sidecar_names.h"

#include <unistd.h>
#include <set>
#include <string>
#include <system_error>

namespace korvi::app {

namespace fs = std::filesystem;

namespace {

// The two sidecar kinds, in the order CopySidecars copies them; RepairedCopyName needs a
// candidate's name free for both, written as base + "." + extension.
constexpr std::string_view kSidecarExtensions[] = {telemetry::kGpsExtension, telemetry::kGsfExtension};
// Names tried run from "_repaired" through "_repaired100"; past that RepairedCopyName gives none.
constexpr int kMostCopies = 100;

// Lowers only ASCII A–Z, so taken names compare without letter case; any other byte, such as part
// of a UTF-8 letter, is kept as it is.
std::string Lower(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

// Lists the folder once into a set of lowered names, then tries numbers in turn: for "CAM.MP4"
// beside "cam_repaired.mp4", number 1 is taken and "CAM_repaired2.MP4" is returned if it and its
// sidecar names are free. The extension keeps its own case.
std::optional<fs::path> RepairedCopyName(const fs::path& recording)
{
    // A bare file name lies in the current folder, so "." is listed and joined, not an empty path.
    const fs::path folder = recording.has_parent_path() ? recording.parent_path() : fs::path(".");
    std::set<std::string> taken;
    std::error_code error;
    // increment(error) instead of ++ means an unreadable folder ends the walk with an error rather
    // than throwing.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        taken.insert(Lower(it->path().filename().string()));
    if (error)
        return std::nullopt;
    const std::string stem = recording.stem().string();
    const std::string extension = recording.extension().string();
    for (int number = 1; number <= kMostCopies; ++number) {
        const std::string base = stem + "_repaired" + (number > 1 ? std::to_string(number) : std::string());
        bool free = !taken.count(Lower(base + extension));
        for (const std::string_view sidecar : kSidecarExtensions)
            free = free && !taken.count(Lower(base + "." + std::string(sidecar)));
        if (free)
            return folder / (base + extension);
    }
    return std::nullopt;
}

bool FolderIsWritable(const fs::path& recording)
{
    // The same "." rule as RepairedCopyName, so both check the folder the copy goes into.
    const fs::path folder = recording.has_parent_path() ? recording.parent_path() : fs::path(".");
    // access() answers EROFS for a read-only mount even to root.
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

RecordingRepairJob::RecordingRepairJob(fs::path recording, fs::path copy)
    : recording_(std::move(recording)), copy_(std::move(copy))
{
}

RecordingRepairJob::~RecordingRepairJob()
{
    // Stop comes before the join, so a running repair or copy sees stop_ at its next callback or
    // chunk and undoes its files; the destructor waits only for that cleanup.
    Stop();
    if (thread_.joinable())
        thread_.join();
}

void RecordingRepairJob::Start()
{
    // The dialog calls Start on every poll: a running thread or a finished job makes the later
    // calls do nothing.
    if (thread_.joinable() || finished_)
        return;
    // Stopped before starting: Run never runs, written_ stays empty and the report says Stopped.
    if (stop_) {
        report_.outcome = repair::RepairOutcome::Stopped;
        finished_ = true;
        return;
    }
    // Run uses `this` on its own thread; the destructor's join keeps the object alive until it
    // returns.
    thread_ = std::thread([this] { Run(); });
}

void RecordingRepairJob::Wait()
{
    if (thread_.joinable())
        thread_.join();
}

repair::RepairProgress RecordingRepairJob::Progress() const
{
    std::lock_guard lock(mutex_);
    return progress_;
}

void RecordingRepairJob::Run()
{
    repair::RepairRequest request;
    request.broken = recording_;
    request.output = copy_;
    // The callback runs on the job's thread: it publishes progress under mutex_ for Progress() and
    // returns false once Stop was called, which asks the repair to stop.
    repair::RepairReport report = repair::RepairRecording(request, [this](const repair::RepairProgress& progress) {
        std::lock_guard lock(mutex_);
        progress_ = progress;
        return !stop_;
    });
    if (report.outcome == repair::RepairOutcome::Repaired) {
        // The repaired copy is written_[0], so Undo removes it and CopySidecars dates it from the
        // recording.
        written_.push_back(copy_);
        stage_ = Stage::CopyingSidecars;
        std::string reason;
        if (!CopySidecars(&reason)) {
            Undo();
            // A stop during the sidecar copy cancels it through stop_, so the outcome is Stopped,
            // not Failed.
            report.outcome = stop_ ? repair::RepairOutcome::Stopped : repair::RepairOutcome::Failed;
            report.failure = repair::RepairFailure::OutputUnwritable;
            report.reason = reason;
        }
    }
    // report_ is stored before finished_ is set, so a thread that sees Finished reads the whole
    // report.
    report_ = std::move(report);
    stage_ = Stage::Done;
    finished_ = true;
}

bool RecordingRepairJob::CopySidecars(std::string* reason)
{
    // Each sidecar takes the copy's stem and keeps its own extension, in the copy's folder.
    const std::string base = copy_.stem().string();
    std::vector<catalogue::CopyItem> items;
    for (const std::string_view extension : kSidecarExtensions) {
        if (const auto sidecar = telemetry::FindSidecar(recording_, extension))
            items.push_back({*sidecar, copy_.parent_path() / (base + sidecar->extension().string())});
    }
    for (const catalogue::CopyItem& item : items) {
        // A copy is written whole or not at all, so only completed sidecars join written_ for
        // Undo.
        const catalogue::CopyResult result = catalogue::CopyFileAtomically(item, stop_);
        if (result.status != catalogue::CopyStatus::Copied) {
            *reason = result.error;
            return false;
        }
        written_.push_back(item.destination);
    }
    // Each copy carries its original's time: the list dates a recording by its file.
    std::error_code error;
    for (size_t i = 0; i < written_.size(); ++i) {
        // written_ holds the repaired copy, then each item's destination in order, so index i ≥ 1
        // pairs with items[i - 1]. A time that cannot be read or set is skipped.
        const fs::path& source = i == 0 ? recording_ : items[i - 1].source;
        const auto time = fs::last_write_time(source, error);
        if (!error)
            fs::last_write_time(written_[i], time, error);
    }
    return true;
}

void RecordingRepairJob::Undo()
{
    // Removal is best effort: an error leaves that file and goes on with the rest.
    std::error_code ignored;
    for (const fs::path& file : written_)
        fs::remove(file, ignored);
    written_.clear();
}

}  // namespace korvi::app

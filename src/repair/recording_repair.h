// Repairing a recording cut by a power loss: an MP4 that lost its moov (or whose moov points past
// the end of the file), an AVI that lost its idx1 or was cut inside movi. The original is only
// read; the repaired copy is written beside the output's name and renamed into place once whole
// and decoded.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace korvi::repair {

struct RepairRequest {
    std::filesystem::path broken;
    std::optional<std::filesystem::path> reference;  // chosen from the broken file's folder when absent
    std::filesystem::path output;
};

enum class RepairOutcome {
    Repaired,  // something playable was written
    Healthy,   // the file needs no repair; nothing was written
    Failed,    // nothing could be recovered (see reason)
    Stopped,   // the progress callback asked to stop; nothing was written
};

// Why a repair failed, in the few kinds a user can act on.
enum class RepairFailure {
    None,
    NothingToRecover,    // no media data, another coding, or nothing of it decodes
    NoFittingReference,  // no healthy recording of the same camera beside it, or none fits
    OutputUnwritable,    // the copy could not be created or written (read-only, disk full)
};

struct RepairReport {
    RepairOutcome outcome = RepairOutcome::Failed;
    RepairFailure failure = RepairFailure::None;  // when Failed
    std::string reason;                           // why nothing was recovered, or why a reference was refused
    std::string container;                        // "MP4" or "AVI"
    std::string reference;                        // the file whose parameters were used, or what stood in for one
    bool referenceChosen = false;
    std::string originalSha256;
    uint64_t originalBytes = 0;
    double estimatedSeconds = 0;  // what the original's size suggests it held
    double videoSeconds = 0;
    double audioSeconds = 0;
    uint64_t videoFrames = 0;
    uint64_t audioFrames = 0;  // AAC frames, or PCM chunks in an AVI
    uint64_t bytesSkipped = 0;
    uint64_t framesCutByDecoding = 0;  // written, but not decodable, so cut off again
};

// The stages a repair goes through, in order; Scanning and Writing may come again when a
// reference is tried after another did not fit.
enum class RepairPhase {
    Reading,   // hashing the original
    Scanning,  // walking its media data for samples
    Writing,   // writing the repaired copy
    Checking,  // decoding the copy once
};

// `done` of `total` bytes of the phase; total is 0 where the phase has no measure.
struct RepairProgress {
    RepairPhase phase = RepairPhase::Reading;
    uint64_t done = 0;
    uint64_t total = 0;
};

// Called on the repairing thread at each phase's start and every few megabytes walked; returning
// false stops the repair, which then removes what it wrote and reports Stopped.
using RepairProgressFn = std::function<bool(const RepairProgress&)>;

RepairReport RepairRecording(const RepairRequest& request, const RepairProgressFn& progress = {});

// Whether a file that does not play looks cut by a power loss, so that a repair may help: an MP4
// with media data but no whole moov, or a moov naming samples past the end; an AVI with a movi
// list but no idx1 after it, or a movi list that runs past the end. Reads only the top-level
// headers and the moov, never the media data.
bool LooksCut(const std::filesystem::path& file);

}  // namespace korvi::repair

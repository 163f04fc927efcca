// Repairing a recording cut by a power loss: an MP4 that lost its moov (or whose moov points past
// the end of the file), an AVI that lost its idx1 or was cut inside movi. The original is only
// read; the repaired copy is written beside the output's name and renamed into place once whole
// and decoded.
#pragma once
#include <cstdint>
#include <filesystem>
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
};

struct RepairReport {
    RepairOutcome outcome = RepairOutcome::Failed;
    std::string reason;     // why nothing was recovered, or why a reference was refused
    std::string container;  // "MP4" or "AVI"
    std::string reference;  // the file whose parameters were used, or what stood in for one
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

RepairReport RepairRecording(const RepairRequest& request);

}  // namespace korvi::repair

// Where a recording's sidecars are: the recording's path with its last three characters replaced
// by "gps" or "gsf". Copies on case-sensitive file systems may carry the camera's upper-case
// names, so a file whose name differs only in letter case is found too.
#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace korvi::telemetry {

inline constexpr std::string_view kGpsExtension = "gps";
inline constexpr std::string_view kGsfExtension = "gsf";

// The sidecar's name by the rule; none for a path with fewer than three characters in its last
// component (the rule would otherwise reach into the folder's name).
std::optional<std::filesystem::path> SidecarName(const std::filesystem::path& recording, std::string_view extension);

// The existing regular file for the sidecar: the exact name, else the first (in name order) file
// of the same folder whose name matches it ignoring ASCII letter case. Never a folder, pipe or
// device, so reading it cannot block.
std::optional<std::filesystem::path> FindSidecar(const std::filesystem::path& recording, std::string_view extension);

// As FindSidecar, but a path that already ends in ".<extension>" (any case) and is a regular file
// is taken as the sidecar itself.
std::optional<std::filesystem::path> ResolveSidecar(const std::filesystem::path& recordingOrSidecar,
                                                    std::string_view extension);

}  // namespace korvi::telemetry

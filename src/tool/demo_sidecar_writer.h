// Writes a drive as the camera's two sidecars: the .gps text (three header lines, then one
// "offset:$GPRMC,..." line a second) and the .gsf binary (524-byte header, then one 32-byte
// little-endian record every 100 ms, in hundredths of g).
#pragma once
#include "demo_drive.h"

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace korvi::tool {

// `startUtc` is the wall-clock time of offset 0.
bool WriteGpsSidecar(const std::filesystem::path& path, const std::vector<DriveSample>& drive, std::time_t startUtc);
bool WriteGsfSidecar(const std::filesystem::path& path, const std::vector<DriveSample>& drive);

// One recommended-minimum sentence with its checksum, e.g. for tests and the demo card.
std::string RmcSentence(const DriveSample& sample, std::time_t utc);

}  // namespace korvi::tool

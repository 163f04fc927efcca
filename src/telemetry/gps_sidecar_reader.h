// Reader of the .gps sidecar: three header lines, then "offset:sentence" lines of NMEA text.
#pragma once
#include <filesystem>
#include <istream>

#include "telemetry/text_data.h"

namespace korvi::telemetry {

// Longest sentence the camera's format admits (it is handled in a 1024-byte buffer with its end).
inline constexpr std::size_t kMaxGpsSentenceBytes = 1023;

// Adds the stream's valid fixes to the holder. Lines that are not what the format says (no
// recommended-minimum sentence, a sentence too long for the format) are skipped; the text of a
// line ends at a NUL byte, as the camera's narrow strings do.
void ReadGpsSidecar(std::istream& in, CTextData& data);

// False when the file cannot be opened (the holder is then left as it was).
bool ReadGpsSidecarFile(const std::filesystem::path& file, CTextData& data);

}  // namespace korvi::telemetry

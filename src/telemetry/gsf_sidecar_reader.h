// Reader of the .gsf sidecar: a 524-byte header, then 32-byte little-endian G-sensor records.
#pragma once
#include <cstddef>
#include <filesystem>
#include <istream>

#include "telemetry/text_data.h"

namespace korvi::telemetry {

inline constexpr std::size_t kGsfHeaderBytes = 524;
inline constexpr std::size_t kGsfRecordBytes = 32;

// Adds one clamped sample per complete record; a short last record is ignored.
void ReadGsfSidecar(std::istream& in, CTextData& data);

// False when the file cannot be opened (the holder is then left as it was).
bool ReadGsfSidecarFile(const std::filesystem::path& file, CTextData& data);

}  // namespace korvi::telemetry

// Loads the GPS and G-sensor sidecars of a recording into the telemetry holder.
#pragma once
#include <filesystem>

#include "telemetry/text_data.h"

namespace korvi::telemetry {

// Empties the holder, then reads the recording's .gps and .gsf sidecars if they exist. A missing
// or unreadable sidecar leaves its samples empty; nothing is reported.
void LoadSidecars(const std::filesystem::path& recording, CTextData& data);

}  // namespace korvi::telemetry

// The property that arbitrary bytes given to the repair's readers must keep: the box walk, the moov
// reader, the SPS parser, the media-data walk with whatever index the bytes hold, the AVI scan, and
// the writer, whose output reads back as a healthy recording. Shared by the random-input test and
// the fuzz target; under the sanitizers any read out of bounds ends the run.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace korvi::repair::test {

// Empty when the property holds, else a description of what broke.
std::string CheckMp4ParseProperty(const uint8_t* data, size_t size);

}  // namespace korvi::repair::test

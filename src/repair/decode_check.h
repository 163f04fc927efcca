// Decodes a rebuilt recording once with GStreamer, to find how much of it really plays.
// Blocks the calling thread; bounded by a deadline.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace korvi::repair {

struct DecodeResult {
    uint64_t frames = 0;    // decoded pictures (corrupt ones are not counted) or audio buffers
    double endSeconds = 0;  // the end of the last decoded buffer
    std::string error;      // GStreamer's message when decoding stopped early
};

enum class Stream { Video, Audio };

// `avi` picks the demuxer. Video goes through h264parse and avdec_h264 with corrupt pictures
// dropped, so a picture that does not decode with the stream's parameters counts for nothing.
DecodeResult DecodeOnce(const std::filesystem::path& file, bool avi, Stream stream, int timeoutSeconds = 600);

}  // namespace korvi::repair

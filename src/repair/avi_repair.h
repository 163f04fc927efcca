// AVI recordings cut before their idx1: the chunks of the movi list that are whole are kept and a
// new idx1 is written after them.
#pragma once
#include "byte_view.h"

#include <cstdio>
#include <string>

namespace korvi::repair {

struct AviScan {
    bool healthy = false;  // the idx1 is there and every chunk is whole
    bool hasMovi = false;
    size_t moviTag = 0;  // where "movi" is; idx1 offsets count from here
    size_t keptEnd = 0;  // one past the last whole chunk
    uint32_t videoFrames = 0;
    uint32_t keyFrames = 0;
    uint64_t audioBytes = 0;
    uint64_t bytesSkipped = 0;  // inside movi, after the last whole chunk
    double fps = 0;             // from the stream headers
    uint32_t audioBytesPerSecond = 0;
    uint16_t width = 0, height = 0;
    std::string videoHandler;  // the video stream's codec, e.g. H264
    std::string reason;        // when nothing can be kept
};

AviScan ScanAvi(const ByteView& file);

// Writes the file up to the last whole chunk (keeping the first `videoFrames` video chunks), with
// sizes and frame counts mended and a new idx1. False with a reason when writing fails.
bool WriteAvi(std::FILE* out, const ByteView& file, const AviScan& scan, uint32_t videoFrames, std::string* reason);

}  // namespace korvi::repair

// What a healthy MP4 recording tells about the camera's stream: each track's sample entry (copied
// as it is into a repaired file), time scale, frame rate and the sizes and order of its chunks.
#pragma once
#include "byte_view.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvi::repair {

struct Mp4Track {
    enum class Kind { Video, Audio, Other } kind = Kind::Other;
    std::string format;                // the sample entry's type: avc1, mp4a, ...
    std::vector<uint8_t> sampleEntry;  // the whole sample entry box
    uint32_t timescale = 0;
    uint64_t mediaDuration = 0;      // in timescale units
    uint32_t sampleDelta = 0;        // the most common stts delta
    uint16_t width = 0, height = 0;  // video
    int nalLengthSize = 4;           // avc1: from avcC
    uint32_t pcmFrameBytes = 0;      // uncompressed sound (sowt, twos, raw): bytes of one sample of all channels
    std::vector<std::vector<uint8_t>> sps, pps;
    std::vector<uint32_t> sampleSizes;
    std::vector<uint64_t> chunkOffsets;
    std::vector<uint32_t> samplesPerChunk;  // one entry per chunk, expanded from stsc
    std::vector<uint32_t> syncSamples;      // 1-based, empty when every sample is a sync sample
};

struct Mp4Movie {
    std::vector<uint8_t> ftyp;  // the whole ftyp box, when there is one
    std::vector<Mp4Track> tracks;
    uint64_t mdatBytes = 0;
    double durationSeconds = 0;
    // Every sample the index names lies inside the file.
    bool indexInsideFile = false;

    const Mp4Track* Video() const;
    const Mp4Track* Audio() const;
};

// Reads the moov of a whole file. False with a reason when there is none or it does not parse.
bool ReadMp4Movie(const ByteView& file, Mp4Movie* movie, std::string* reason);

}  // namespace korvi::repair

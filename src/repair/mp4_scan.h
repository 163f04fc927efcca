// Finding the samples in an MP4's media data when its index is lost: the camera wrote H.264 access
// units as length-prefixed NAL units and, between runs of them, chunks of audio frames. The
// reference recording of the same camera says how long NAL lengths are, which parameter sets the
// slices name and what an audio frame looks like.
#pragma once
#include "byte_view.h"
#include "mp4_reference.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace korvi::repair {

// One sample; for uncompressed sound, one run of whole PCM frames (the index counts them apart).
struct Mp4Sample {
    uint64_t offset = 0;
    uint32_t size = 0;
    bool key = false;  // an IDR picture
    // Video: the picture order count within its IDR period, which orders presentation; where the
    // stream does not reorder (poc types 1 and 2), the decode order.
    int64_t poc = 0;
};

// A run of samples of one track that lie back to back in the file: a chunk of the new index.
struct Mp4Run {
    bool video = true;
    size_t first = 0;
    size_t count = 0;
};

struct Mp4Scan {
    std::vector<Mp4Sample> video, audio;
    std::vector<Mp4Run> runs;
    uint64_t bytesSkipped = 0;  // inside the media data, neither a whole sample nor recognised
    uint64_t bytesScanned = 0;
    bool stopped = false;  // `walked` asked to stop; the samples are then incomplete
};

// The first SPS the camera wrote among its pictures in [start, end) (a length-prefixed SPS followed
// by a PPS, for any length size), found without a reference. False when none is there.
bool FindInBandSps(const ByteView& file, size_t start, size_t end, std::vector<uint8_t>* sps);

// How many of the first `count` pictures (in decode order) to keep so that those kept are exactly
// the first ones shown: a cut can take the B-frames shown before a picture that was already
// decoded, and that picture would then be shown early or after a gap. Trims at most a reordering
// window's worth; where the order counts follow no single step, keeps `count`.
size_t PicturesShownWithoutGap(const std::vector<Mp4Sample>& video, size_t count);

// Walks [start, end) of `file`. Never reads outside the view; every loop advances. `walked`, when
// given, is told the bytes walked so far every megabyte and at the end; returning false stops the walk.
Mp4Scan ScanMediaData(const ByteView& file, size_t start, size_t end, const Mp4Track& video, const Mp4Track* audio,
                      const std::function<bool(uint64_t walked)>& walked = {});

}  // namespace korvi::repair

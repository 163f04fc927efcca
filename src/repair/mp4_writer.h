// A small MP4 writer for rebuilt recordings: the samples are copied from the damaged file in the
// order they lie there, one chunk per run, and indexed by a new moov whose sample descriptions are
// the reference's.
#pragma once
#include "byte_view.h"
#include "mp4_reference.h"
#include "mp4_scan.h"

#include <cstdio>
#include <string>

namespace korvi::repair {

// Writes ftyp, mdat and moov to `out`. `videoCount`/`audioCount` keep only the first samples of
// each track (the decodable part). False with a reason when writing fails.
bool WriteMp4(std::FILE* out, const ByteView& source, const Mp4Movie& reference, const Mp4Scan& scan, size_t videoCount,
              size_t audioCount, std::string* reason);

}  // namespace korvi::repair

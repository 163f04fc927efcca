// The walk trusts only chunk ids of the form NNdc/NNdb/NNwb/NNpc and JUNK, each whole inside the
// file; the first chunk that is not ends the recording.
#include "avi_repair.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace korvi::repair {

namespace {

// Set on index entries of video chunks holding an IDR slice and on every non-video chunk.
constexpr uint32_t kKeyFrameFlag = 0x10;  // AVIIF_KEYFRAME

// True for a digit pair followed by dc or db (kind 'v'), wb ('a') or pc ('p'); on false, *kind is
// left unchanged.
bool IsStreamChunk(const ByteView& file, size_t p, char* kind)
{
    if (!file.Has(p, 4))
        return false;
    const uint8_t* id = file.data + p;
    if (!std::isdigit(id[0]) || !std::isdigit(id[1]))
        return false;
    const std::string suffix(reinterpret_cast<const char*>(id + 2), 2);
    if (suffix == "dc" || suffix == "db") {
        *kind = 'v';
        return true;
    }
    if (suffix == "wb") {
        *kind = 'a';
        return true;
    }
    if (suffix == "pc") {
        *kind = 'p';
        return true;
    }
    return false;
}

// An H.264 picture in byte-stream form is a keyframe when it holds an IDR slice.
bool HoldsIdr(const ByteView& file, size_t from, size_t to)
{
    int zeros = 0;
    // Stops one byte early so that the NAL header byte read at i+1 stays inside the range.
    for (size_t i = from; i + 1 < to; ++i) {
        const uint8_t b = file.data[i];
        // Two or more zeros then 01 form a start code (3- or 4-byte); the next byte's low 5 bits
        // are the NAL type, 5 for IDR. E.g. 00 00 00 01 65: 0x65 & 0x1F = 5.
        if (zeros >= 2 && b == 1 && (file.data[i + 1] & 0x1F) == 5)
            return true;
        zeros = b == 0 ? zeros + 1 : 0;
    }
    return false;
}

struct ListAt {
    size_t start = 0, end = 0;
};

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t v)
{
    // Little-endian; a write that would run past the end is silently dropped.
    if (at + 4 <= bytes.size())
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = uint8_t(v >> (8 * i));
}

void Append32(std::vector<uint8_t>& bytes, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace

AviScan ScanAvi(const ByteView& file)
{
    AviScan scan;
    if (file.Tag(0) != "RIFF" || file.Tag(8) != "AVI ") {
        scan.reason = "it is not an AVI file";
        return scan;
    }
    bool haveIdx1 = false;
    // Skips RIFF, its size and the AVI form type.
    size_t p = 12;
    // Top level, then the hdrl list's stream headers.
    while (file.Has(p, 8)) {
        const std::string id = file.Tag(p);
        const uint64_t size = file.Le32(p + 4);
        // Chunks are padded to even length: a size of 13 puts the next chunk 22 bytes on.
        const uint64_t next = p + 8 + size + (size & 1);
        if (id == "LIST" && file.Tag(p + 8) == "hdrl") {
            size_t q = p + 12;
            const size_t hdrlEnd = size_t(std::min<uint64_t>(p + 8 + size, file.size));
            bool video = false;
            while (q + 8 <= hdrlEnd) {
                const std::string inner = file.Tag(q);
                const uint32_t innerSize = file.Le32(q + 4);
                if (inner == "LIST") {
                    // Only the 12-byte list header is skipped, so the strl's strh and strf chunks
                    // are walked by this same loop.
                    q += 12;  // descend into strl
                    continue;
                }
                if (inner == "strh" && file.Has(q + 8, 56)) {
                    // The flag outlives this chunk so that the strf after it knows which stream it
                    // describes.
                    video = file.Tag(q + 8) == "vids";
                    // dwScale and dwRate of the stream header; fps = rate/scale, e.g. 30000/1001
                    // is about 29.97, and a zero scale leaves fps unset.
                    const uint32_t scale = file.Le32(q + 8 + 20), rate = file.Le32(q + 8 + 24);
                    if (video) {
                        scan.videoHandler = file.Tag(q + 12);
                        if (scale)
                            scan.fps = double(rate) / scale;
                    }
                }
                if (inner == "strf" && file.Has(q + 8, 16)) {
                    if (video) {
                        // biWidth and biHeight of the BITMAPINFOHEADER, kept to 16 bits; for
                        // audio, offset 8 of WAVEFORMATEX is nAvgBytesPerSec.
                        scan.width = uint16_t(file.Le32(q + 12));
                        scan.height = uint16_t(file.Le32(q + 16));
                    } else {
                        scan.audioBytesPerSecond = file.Le32(q + 16);
                    }
                }
                q += 8 + innerSize + (innerSize & 1);
            }
        }
        // Only the first movi list is walked.
        if (id == "LIST" && file.Tag(p + 8) == "movi" && !scan.hasMovi) {
            scan.hasMovi = true;
            // moviTag is the offset of the movi fourcc; the list's size field sits 4 bytes before
            // it.
            scan.moviTag = p + 8;
            const size_t moviEnd = size_t(std::min<uint64_t>(p + 8 + size, file.size));
            size_t c = p + 12;
            while (c + 8 <= moviEnd) {
                char kind = 0;
                const uint32_t chunkSize = file.Le32(c + 4);
                const uint64_t chunkEnd = uint64_t(c) + 8 + chunkSize;
                // A chunk running past the list is a cut-off final chunk and ends the walk without
                // being kept.
                if (chunkEnd > moviEnd)
                    break;
                if (IsStreamChunk(file, c, &kind)) {
                    if (kind == 'v' && chunkSize > 0) {
                        ++scan.videoFrames;
                        // Each IDR-holding picture adds one; empty video chunks count neither as
                        // frames nor as keys.
                        scan.keyFrames += HoldsIdr(file, c + 8, size_t(chunkEnd));
                    }
                    if (kind == 'a')
                        scan.audioBytes += chunkSize;
                } else if (file.Tag(c) != "JUNK") {
                    break;
                }
                // keptEnd moves only after an accepted chunk, so it ends at the last whole one,
                // clamped to the list's end.
                c = size_t(std::min<uint64_t>(chunkEnd + (chunkSize & 1), moviEnd));
                scan.keptEnd = c;
            }
            // No chunk was accepted: only the list header and the movi fourcc are kept.
            if (scan.keptEnd == 0)
                scan.keptEnd = p + 12;
            scan.bytesSkipped = moviEnd - scan.keptEnd;
        }
        if (id == "idx1" && next <= file.size)
            haveIdx1 = true;
        if (next > file.size)
            break;
        p = size_t(next);
    }
    if (!scan.hasMovi)
        scan.reason = "it has no movi list";
    else if (scan.videoFrames == 0)
        scan.reason = "no whole video frame was found";
    // Healthy only with a whole idx1, nothing past the kept chunks and a RIFF size that matches
    // the file length exactly.
    scan.healthy = haveIdx1 && scan.hasMovi && scan.bytesSkipped == 0 && file.Le32(4) + 8ull == file.size;
    return scan;
}

bool WriteAvi(std::FILE* out, const ByteView& file, const AviScan& scan, uint32_t videoFrames, std::string* reason)
{
    // Headers as they are, with the streams' super indexes (which point into the lost part) made JUNK.
    std::vector<uint8_t> head(file.data, file.data + scan.moviTag + 4);
    // Renaming keeps every size intact, so readers skip the old index as padding.
    for (size_t i = 12; i + 8 <= scan.moviTag; ++i)
        if (std::memcmp(head.data() + i, "indx", 4) == 0)
            std::memcpy(head.data() + i, "JUNK", 4);

    std::vector<uint8_t> index;
    Append32(index, 0);  // "idx1", then its size, patched below
    Append32(index, 0);
    std::memcpy(index.data(), "idx1", 4);
    uint32_t frames = 0, audioChunks = 0;
    uint64_t audioBytes = 0;
    size_t keepEnd = scan.moviTag + 4;
    // Walks the same chunks again; JUNK chunks are copied but not indexed.
    for (size_t c = scan.moviTag + 4; c + 8 <= scan.keptEnd;) {
        const uint32_t size = file.Le32(c + 4);
        char kind = 0;
        if (IsStreamChunk(file, c, &kind)) {
            // Stops at the first nonempty video chunk past `videoFrames`, cutting the output
            // there.
            if (kind == 'v' && size > 0 && frames >= videoFrames)
                break;
            const bool key = kind != 'v' || HoldsIdr(file, c + 8, c + 8 + size);
            index.insert(index.end(), file.data + c, file.data + c + 4);
            Append32(index, key ? kKeyFrameFlag : 0);
            // Offsets are counted from the movi fourcc: the first chunk, at moviTag+4, gets 4.
            Append32(index, uint32_t(c - scan.moviTag));
            Append32(index, size);
            frames += kind == 'v' && size > 0;
            if (kind == 'a')
                ++audioChunks, audioBytes += size;
        }
        c += 8 + size + (size & 1);
        keepEnd = std::min(c, scan.keptEnd);
    }
    // The idx1 size excludes its own 8-byte header.
    Put32(index, 4, uint32_t(index.size() - 8));

    const uint64_t moviSize = keepEnd - scan.moviTag;
    // The RIFF size counts everything after its 8-byte header: the kept bytes plus the index.
    const uint64_t riffSize = keepEnd + index.size() - 8;
    if (riffSize > 0xFFFFFFFFull) {
        *reason = "the recording is too large for one RIFF";
        return false;
    }
    Put32(head, 4, uint32_t(riffSize));
    Put32(head, scan.moviTag - 4, uint32_t(moviSize));
    // avih's total frames, each strh's length and the OpenDML frame count.
    for (size_t i = 12; i + 64 <= head.size(); ++i) {
        if (std::memcmp(head.data() + i, "avih", 4) == 0)
            Put32(head, i + 8 + 16, frames);
        if (std::memcmp(head.data() + i, "dmlh", 4) == 0)
            Put32(head, i + 8, frames);
        if (std::memcmp(head.data() + i, "strh", 4) == 0) {
            const bool video = std::memcmp(head.data() + i + 8, "vids", 4) == 0;
            const uint32_t sampleSize = ByteView{head.data(), head.size()}.Le32(i + 8 + 44);
            // Audio's length is audioBytes/sampleSize, or the chunk count when the sample size is
            // 0.
            Put32(head, i + 8 + 32, video ? frames : uint32_t(sampleSize ? audioBytes / sampleSize : audioChunks));
        }
    }
    // Writes the patched headers, then the original bytes from the movi data up to keepEnd, then
    // the new index.
    if (std::fwrite(head.data(), 1, head.size(), out) != head.size() ||
        std::fwrite(file.data + head.size(), 1, keepEnd - head.size(), out) != keepEnd - head.size() ||
        std::fwrite(index.data(), 1, index.size(), out) != index.size()) {
        *reason = "the output cannot be written";
        return false;
    }
    return true;
}

}  // namespace korvi::repair

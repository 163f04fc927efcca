// Reading a moov, bounded by the box sizes and by the file: a damaged reference is refused, never
// followed out of its bytes.
#include "mp4_reference.h"

#include <algorithm>
#include <map>

namespace korvi::repair {

namespace {

// Tables larger than this are not a camera's: refuse them instead of allocating.
constexpr uint32_t kMaxEntries = 20'000'000;

// Scans sibling boxes in [from, to) and returns the first box of `type`. A box that runs past `to`
// ends the search with false, even when the wanted box lies after it. So does a box that fails to
// move the offset forward. A damaged size therefore can neither leave the parent nor loop.
bool FindChild(const ByteView& view, size_t from, size_t to, const std::string& type, Box* found)
{
    size_t offset = from;
    Box box;
    while (offset < to && ReadBox(view, offset, &box)) {
        if (box.end > to || box.end <= offset)
            return false;
        if (box.type == type) {
            *found = box;
            return true;
        }
        offset = box.end;
    }
    return false;
}

// Each name is looked up inside the payload of the box found for the previous name, starting from
// `parent`. For example, {"mdia", "minf", "stbl"} descends three levels and fails if any level
// lacks its child.
bool FindPath(const ByteView& view, const Box& parent, std::initializer_list<const char*> path, Box* found)
{
    Box current = parent;
    for (const char* type : path) {
        Box child;
        if (!FindChild(view, current.payload, current.end, type, &child))
            return false;
        current = child;
    }
    *found = current;
    return true;
}

void ReadAvcC(const ByteView& view, const Box& avcC, Mp4Track* track)
{
    // Four bytes of version, profile, compatibility and level come first. The fifth byte's low two
    // bits are the NAL length size minus one, so 0xFF gives 4. The sixth byte's low five bits
    // count the SPS. Each SPS and PPS is a 16-bit length followed by its bytes.
    size_t p = avcC.payload;
    if (!view.Has(p, 6) || avcC.end < p + 6)
        return;
    track->nalLengthSize = (view.data[p + 4] & 3) + 1;
    int spsCount = view.data[p + 5] & 31;
    p += 6;
    for (int i = 0; i < spsCount && p + 2 <= avcC.end; ++i) {
        size_t n = view.Be16(p);
        // A parameter set that runs past the box stops the read, and any sets already copied stay
        // in the track.
        if (p + 2 + n > avcC.end)
            return;
        track->sps.emplace_back(view.data + p + 2, view.data + p + 2 + n);
        p += 2 + n;
    }
    if (p + 1 > avcC.end)
        return;
    int ppsCount = view.data[p++];
    for (int i = 0; i < ppsCount && p + 2 <= avcC.end; ++i) {
        size_t n = view.Be16(p);
        if (p + 2 + n > avcC.end)
            return;
        track->pps.emplace_back(view.data + p + 2, view.data + p + 2 + n);
        p += 2 + n;
    }
}

bool ReadTrack(const ByteView& view, const Box& trak, Mp4Track* track, std::string* reason)
{
    Box mdhd, hdlr, stbl, stsd, stts, stsz, stsc, stco;
    if (!FindPath(view, trak, {"mdia", "mdhd"}, &mdhd) || !FindPath(view, trak, {"mdia", "hdlr"}, &hdlr) ||
        !FindPath(view, trak, {"mdia", "minf", "stbl"}, &stbl) ||
        !FindChild(view, stbl.payload, stbl.end, "stsd", &stsd) ||
        !FindChild(view, stbl.payload, stbl.end, "stts", &stts) ||
        !FindChild(view, stbl.payload, stbl.end, "stsz", &stsz) ||
        !FindChild(view, stbl.payload, stbl.end, "stsc", &stsc)) {
        *reason = "a track lacks its sample tables";
        return false;
    }
    bool co64 = false;
    if (!FindChild(view, stbl.payload, stbl.end, "stco", &stco)) {
        if (!FindChild(view, stbl.payload, stbl.end, "co64", &stco)) {
            *reason = "a track lacks its chunk offsets";
            return false;
        }
        co64 = true;
    }
    // The handler type follows four bytes of version and flags and four predefined bytes.
    const std::string handler = view.Tag(hdlr.payload + 8);
    track->kind = handler == "vide"   ? Mp4Track::Kind::Video
                  : handler == "soun" ? Mp4Track::Kind::Audio
                                      : Mp4Track::Kind::Other;
    // A version 1 mdhd has 64-bit creation and modification times. These move the time scale from
    // byte 12 to byte 20 and put a 64-bit duration at byte 24.
    const bool mdhdV1 = view.Has(mdhd.payload, 1) && view.data[mdhd.payload] == 1;
    track->timescale = view.Be32(mdhd.payload + (mdhdV1 ? 20 : 12));
    track->mediaDuration = mdhdV1 ? view.Be64(mdhd.payload + 24) : view.Be32(mdhd.payload + 16);

    Box entry;
    // Only the first sample entry is read, after stsd's version, flags and entry count. It must
    // lie whole inside stsd because it is copied byte for byte.
    if (!ReadBox(view, stsd.payload + 8, &entry) || entry.end > stsd.end || !entry.complete) {
        *reason = "a track has no sample entry";
        return false;
    }
    track->format = entry.type;
    track->sampleEntry.assign(view.data + entry.start, view.data + entry.end);
    // A visual sample entry has 78 bytes of fixed fields, with width at 24 and height at 26. Child
    // boxes such as avcC follow those fields.
    if (track->kind == Mp4Track::Kind::Video && entry.payload + 78 <= entry.end) {
        track->width = view.Be16(entry.payload + 24);
        track->height = view.Be16(entry.payload + 26);
        Box avcC;
        if (FindChild(view, entry.payload + 78, entry.end, "avcC", &avcC))
            ReadAvcC(view, avcC, track);
    }

    if (track->kind == Mp4Track::Kind::Audio &&
        (entry.type == "sowt" || entry.type == "twos" || entry.type == "raw ") && entry.payload + 28 <= entry.end) {
        const uint32_t channels = view.Be16(entry.payload + 16), bits = view.Be16(entry.payload + 18);
        if (channels > 0 && channels <= 16 && (bits == 8 || bits == 16 || bits == 24 || bits == 32))
            track->pcmFrameBytes = channels * bits / 8;
    }

    // stts: the most common delta is the frame (or AAC frame) duration.
    std::map<uint32_t, uint64_t> deltas;
    // Each stts entry is a sample count followed by a delta. Counts are summed per delta, and the
    // delta covering most samples wins: 299 samples of 1001 and one of 500 give 1001. On a tie the
    // smaller delta stays, since the map is ascending and the test is strict. A zero delta never
    // wins, and entries past the box end are ignored.
    uint32_t sttsCount = std::min(view.Be32(stts.payload + 4), kMaxEntries);
    for (uint32_t i = 0; i < sttsCount && stts.payload + 8 + 8 * size_t(i) + 8 <= stts.end; ++i)
        deltas[view.Be32(stts.payload + 12 + 8 * size_t(i))] += view.Be32(stts.payload + 8 + 8 * size_t(i));
    uint64_t best = 0;
    for (const auto& [delta, count] : deltas)
        if (count > best && delta > 0)
            best = count, track->sampleDelta = delta;

    // A nonzero constant size means every sample has that size and no table follows. The count is
    // still capped so that resize stays bounded.
    const uint32_t constantSize = view.Be32(stsz.payload + 4);
    const uint32_t sampleCount = view.Be32(stsz.payload + 8);
    if (sampleCount > kMaxEntries || (constantSize == 0 && stsz.payload + 12 + 4 * size_t(sampleCount) > stsz.end)) {
        *reason = "a track's sample sizes do not fit their box";
        return false;
    }
    track->sampleSizes.resize(sampleCount, constantSize);
    if (constantSize == 0)
        for (uint32_t i = 0; i < sampleCount; ++i)
            track->sampleSizes[i] = view.Be32(stsz.payload + 12 + 4 * size_t(i));

    const uint32_t chunkCount = view.Be32(stco.payload + 4);
    const size_t width = co64 ? 8 : 4;
    // The stts, stsc and stss tables are cut at their box end instead. A chunk table that does not
    // fit refuses the whole track.
    if (chunkCount > kMaxEntries || stco.payload + 8 + width * chunkCount > stco.end) {
        *reason = "a track's chunk offsets do not fit their box";
        return false;
    }
    for (uint32_t i = 0; i < chunkCount; ++i)
        track->chunkOffsets.push_back(co64 ? view.Be64(stco.payload + 8 + 8 * size_t(i))
                                           : view.Be32(stco.payload + 8 + 4 * size_t(i)));

    // Each stsc entry holds from its first chunk up to the next entry's first chunk; first chunks
    // that do not increase end the table, so no chunk is visited twice.
    const uint32_t stscCount = std::min(view.Be32(stsc.payload + 4), kMaxEntries);
    track->samplesPerChunk.assign(chunkCount, 0);
    uint32_t from = 0;
    // First chunks are 1-based, and each entry fills zero-based chunks from `from` up to the next
    // entry's first chunk minus one. Example with entries (1,5) and (3,2) and 4 chunks: chunks 0
    // and 1 get 5. The last entry then reaches chunkCount, so chunks 2 and 3 get 2 each. Chunks
    // that no entry reaches stay 0.
    for (uint32_t i = 0; i < stscCount && stsc.payload + 8 + 12 * size_t(i) + 12 <= stsc.end; ++i) {
        const uint32_t perChunk = view.Be32(stsc.payload + 12 + 12 * size_t(i));
        const bool last = i + 1 >= stscCount || stsc.payload + 8 + 12 * size_t(i + 1) + 12 > stsc.end;
        const uint32_t nextFirst = last ? chunkCount + 1 : view.Be32(stsc.payload + 8 + 12 * size_t(i + 1));
        const uint32_t to = std::min(chunkCount, nextFirst == 0 ? 0 : nextFirst - 1);
        if (to <= from && !last)
            break;
        for (uint32_t c = from; c < to; ++c)
            track->samplesPerChunk[c] = perChunk;
        from = std::max(from, to);
    }

    Box stss;
    // Without stss the list stays empty, which Mp4Track treats as every sample being a sync
    // sample.
    if (FindChild(view, stbl.payload, stbl.end, "stss", &stss)) {
        const uint32_t count = std::min(view.Be32(stss.payload + 4), kMaxEntries);
        for (uint32_t i = 0; i < count && stss.payload + 8 + 4 * size_t(i) + 4 <= stss.end; ++i)
            track->syncSamples.push_back(view.Be32(stss.payload + 8 + 4 * size_t(i)));
    }
    return true;
}

}  // namespace

const Mp4Track* Mp4Movie::Video() const
{
    // Returns the first track of this kind in moov order, or nullptr when there is none.
    for (const auto& track : tracks)
        if (track.kind == Mp4Track::Kind::Video)
            return &track;
    return nullptr;
}

const Mp4Track* Mp4Movie::Audio() const
{
    for (const auto& track : tracks)
        if (track.kind == Mp4Track::Kind::Audio)
            return &track;
    return nullptr;
}

bool ReadMp4Movie(const ByteView& file, Mp4Movie* movie, std::string* reason)
{
    Box box, moov;
    bool haveMoov = false;
    size_t offset = 0;
    // Top-level boxes are walked until one cannot be read or fails to advance. A truncated box is
    // clamped to the file end, so it ends the walk. If several complete ftyp or moov boxes occur,
    // the last one is kept. mdat payload bytes that are present are summed over every mdat box.
    while (ReadBox(file, offset, &box) && box.end > offset) {
        if (box.type == "ftyp" && box.complete)
            movie->ftyp.assign(file.data + box.start, file.data + box.end);
        if (box.type == "mdat")
            movie->mdatBytes += box.end - box.payload;
        if (box.type == "moov" && box.complete) {
            moov = box;
            haveMoov = true;
        }
        offset = box.end;
    }
    // A moov that runs past the file end counts as no moov.
    if (!haveMoov) {
        *reason = "it has no index (no moov)";
        return false;
    }
    size_t trakOffset = moov.payload;
    Box trak;
    // Children other than trak, such as mvhd, are skipped. One track that fails refuses the whole
    // movie with that track's reason.
    while (trakOffset < moov.end && ReadBox(file, trakOffset, &trak) && trak.end <= moov.end && trak.end > trakOffset) {
        if (trak.type == "trak") {
            Mp4Track track;
            if (!ReadTrack(file, trak, &track, reason))
                return false;
            movie->tracks.push_back(std::move(track));
        }
        trakOffset = trak.end;
    }
    if (!movie->Video()) {
        *reason = "it has no video track";
        return false;
    }
    // A chunk ends at its offset plus the sizes of its samples, taken in stsz order. For example,
    // a chunk at 1000 holding three samples of 100 bytes ends at 1300, which must not pass
    // file.size. Samples that no chunk reaches also clear the flag.
    movie->indexInsideFile = true;
    for (const auto& track : movie->tracks) {
        size_t sample = 0;
        for (size_t c = 0; c < track.chunkOffsets.size(); ++c) {
            uint64_t end = track.chunkOffsets[c];
            for (uint32_t i = 0; i < track.samplesPerChunk[c] && sample < track.sampleSizes.size(); ++i)
                end += track.sampleSizes[sample++];
            if (end > file.size)
                movie->indexInsideFile = false;
        }
        if (sample < track.sampleSizes.size())
            movie->indexInsideFile = false;
        // The longest track sets the duration: 900000 units at 90000 a second give 10 s. A track
        // with time scale 0 is skipped.
        if (track.timescale > 0)
            movie->durationSeconds = std::max(movie->durationSeconds, double(track.mediaDuration) / track.timescale);
    }
    return true;
}

}  // namespace korvi::repair

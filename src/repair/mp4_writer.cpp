// The moov holds what players need and nothing more: mvhd, and per track tkhd, mdhd, hdlr, vmhd or
// smhd, dref, stsd, stts, stss, stsc, stsz and co64 (64-bit offsets, so no size limit applies);
// video with B-frames adds ctts and an edit list.
#include "mp4_writer.h"

#include <algorithm>

namespace korvi::repair {

namespace {

// Appends big-endian fields to `bytes`. A box is written by calling Open (or OpenFull), then its
// contents, then Close with the offset Open returned. Nested boxes must be closed innermost first,
// because each Close measures from its own size field to the current end.
class BoxBuilder {
public:
    std::vector<uint8_t> bytes;

    void U8(uint8_t v) { bytes.push_back(v); }
    void U16(uint16_t v) { U8(uint8_t(v >> 8)), U8(uint8_t(v)); }
    void U32(uint32_t v) { U16(uint16_t(v >> 16)), U16(uint16_t(v)); }
    void U64(uint64_t v) { U32(uint32_t(v >> 32)), U32(uint32_t(v)); }
    void Tag(const char* t) { bytes.insert(bytes.end(), t, t + 4); }
    void Zeros(size_t n) { bytes.insert(bytes.end(), n, 0); }
    void Raw(const std::vector<uint8_t>& v) { bytes.insert(bytes.end(), v.begin(), v.end()); }
    // Writes a zero size placeholder and the four-character type, and returns the offset of the
    // placeholder for Close to patch.
    size_t Open(const char* type)
    {
        const size_t at = bytes.size();
        U32(0);
        Tag(type);
        return at;
    }
    // A full box: after the type comes one 32-bit word holding the version in its top byte and the
    // flags in its low 24 bits. For example, 0x01000000 means version 1 with no flags.
    size_t OpenFull(const char* type, uint32_t versionFlags = 0)
    {
        const size_t at = Open(type);
        U32(versionFlags);
        return at;
    }
    // Patches the placeholder with the byte count from `at` to the current end. For example, a box
    // opened at 100 and closed when `bytes` holds 140 bytes gets size 40. The size is truncated to
    // 32 bits.
    void Close(size_t at)
    {
        const uint32_t size = uint32_t(bytes.size() - at);
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = uint8_t(size >> (24 - 8 * i));
    }
    // The identity transform: 1.0 in 16.16 fixed point on the diagonal, and 0x40000000 (1.0 in
    // 2.30) in the last slot.
    void Matrix()
    {
        for (uint32_t v : {0x10000u, 0u, 0u, 0u, 0x10000u, 0u, 0u, 0u, 0x40000000u})
            U32(v);
    }
};

// One track's index, gathered by WriteMp4 while it copies samples. `sync` holds 1-based sample
// numbers in ascending order, which Compose's binary search relies on. `chunkCounts` counts index
// samples per chunk, which for PCM are frames rather than runs.
struct TrackOut {
    const Mp4Track* track;
    bool video;
    std::vector<uint32_t> sizes;
    std::vector<uint64_t> chunkOffsets;
    std::vector<uint32_t> chunkCounts;
    std::vector<uint32_t> sync;
    std::vector<int64_t> pocs;  // video: each sample's picture order count within its IDR period
};

// Composition offsets, in frames, of pictures stored in decode order: a picture's place in
// presentation order (its rank by picture order count among the pictures of its IDR period)
// less its place in decode order, plus the delay that makes every offset non-negative. Empty when
// the stream does not reorder. Ranks rather than counts keep one frame a slot even where a cut
// took the pictures around the last ones.
struct CompositionOffsets {
    std::vector<uint32_t> frames;
    uint32_t delay = 0;
};

// Example of one period with picture order counts [0, 6, 2, 4] in decode order. Sorting gives
// order [0, 2, 3, 1], so the offsets are 0, 2, -1 and -1 for samples 0 to 3. The delay is
// therefore 1, and the frames are [1, 3, 0, 0].
CompositionOffsets Compose(const TrackOut& t)
{
    CompositionOffsets out;
    const size_t n = t.pocs.size();
    std::vector<int64_t> offsets(n, 0);
    bool reordered = false;
    int64_t delay = 0;
    for (size_t from = 0; from < n;) {
        size_t to = from + 1;
        // A period runs from one IDR picture to the next (sync samples are 1-based).
        while (to < n && !std::binary_search(t.sync.begin(), t.sync.end(), uint32_t(to + 1)))
            ++to;
        std::vector<size_t> order(to - from);
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = from + i;
        // The stable sort keeps decode order among equal counts, so duplicates still get distinct,
        // consecutive ranks.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return t.pocs[a] < t.pocs[b]; });
        for (size_t rank = 0; rank < order.size(); ++rank) {
            const int64_t offset = int64_t(from + rank) - int64_t(order[rank]);
            offsets[order[rank]] = offset;
            reordered |= offset != 0;
            // The delay starts at 0, so it only grows when some picture is shown earlier than its
            // decode position.
            delay = std::max(delay, -offset);
        }
        from = to;
    }
    if (!reordered)
        return out;
    out.delay = uint32_t(delay);
    for (int64_t offset : offsets)
        out.frames.push_back(uint32_t(offset + delay));
    return out;
}

// PCM is indexed frame by frame: each run written counts as its bytes over the frame's size.
uint64_t SampleCount(const TrackOut& t)
{
    // Example: a 4096-byte run with 4-byte frames counts as 1024 samples. Any bytes beyond the
    // last whole frame are not counted.
    if (t.video || !t.track->pcmFrameBytes)
        return t.sizes.size();
    uint64_t frames = 0;
    for (uint32_t size : t.sizes)
        frames += size / t.track->pcmFrameBytes;
    return frames;
}

// Appends one trak to `b`. Its duration is the sample count times the constant delta, converted to
// the movie timescale. For example, 100 samples of delta 1024 at 48000 Hz give 102400 media units
// and 2133 movie units. The movie duration is truncated to 32 bits in tkhd and elst.
void WriteTrack(BoxBuilder& b, const TrackOut& t, uint32_t trackId, uint32_t movieTimescale)
{
    const Mp4Track& track = *t.track;
    const uint32_t delta = track.sampleDelta ? track.sampleDelta : 1;
    const uint64_t samples = SampleCount(t);
    const uint64_t mediaDuration = uint64_t(delta) * samples;
    const uint64_t movieDuration = track.timescale ? mediaDuration * movieTimescale / track.timescale : 0;
    const size_t trak = b.Open("trak");
    // Flags 3 mark the track as enabled and as used in the movie.
    const size_t tkhd = b.OpenFull("tkhd", 3);
    b.U64(0);  // creation and modification times
    b.U32(trackId);
    b.U32(0);
    b.U32(uint32_t(movieDuration));
    b.Zeros(8);
    b.U16(0);                     // layer
    b.U16(0);                     // alternate group
    b.U16(t.video ? 0 : 0x0100);  // volume
    b.U16(0);
    b.Matrix();
    b.U32(t.video ? uint32_t(track.width) << 16 : 0);
    b.U32(t.video ? uint32_t(track.height) << 16 : 0);
    b.Close(tkhd);
    const CompositionOffsets composition = t.video ? Compose(t) : CompositionOffsets{};
    if (composition.delay > 0) {
        // The first picture shown is presented at time zero, as in the camera's own file.
        const size_t edts = b.Open("edts");
        const size_t elst = b.OpenFull("elst");
        b.U32(1);
        b.U32(uint32_t(movieDuration));
        // The media time where presentation starts: the delay in frames times the delta. For
        // example, a delay of 1 with a delta of 3000 gives 3000.
        b.U32(composition.delay * delta);
        b.U32(0x00010000);  // rate 1.0
        b.Close(elst);
        b.Close(edts);
    }

    const size_t mdia = b.Open("mdia");
    // Version 1 makes the times and the duration 64-bit, hence the U64 fields that follow.
    const size_t mdhd = b.OpenFull("mdhd", 0x01000000);
    b.U64(0), b.U64(0);
    b.U32(track.timescale);
    b.U64(mediaDuration);
    b.U16(0x55c4);  // language "und"
    b.U16(0);
    b.Close(mdhd);
    const size_t hdlr = b.OpenFull("hdlr");
    b.U32(0);
    b.Tag(t.video ? "vide" : "soun");
    b.Zeros(12);
    const char* name = t.video ? "VideoHandler" : "SoundHandler";
    b.bytes.insert(b.bytes.end(), name, name + 13);  // with its terminating zero
    b.Close(hdlr);

    const size_t minf = b.Open("minf");
    if (t.video) {
        const size_t vmhd = b.OpenFull("vmhd", 1);
        b.Zeros(8);
        b.Close(vmhd);
    } else {
        const size_t smhd = b.OpenFull("smhd");
        b.U32(0);
        b.Close(smhd);
    }
    const size_t dinf = b.Open("dinf");
    const size_t dref = b.OpenFull("dref");
    b.U32(1);
    const size_t url = b.OpenFull("url ", 1);  // the media is in this file
    b.Close(url);
    b.Close(dref);
    b.Close(dinf);

    const size_t stbl = b.Open("stbl");
    const size_t stsd = b.OpenFull("stsd");
    b.U32(1);
    b.Raw(track.sampleEntry);
    b.Close(stsd);
    const size_t stts = b.OpenFull("stts");
    // Every sample has the same delta, so one entry covers them all. A track with no samples gets
    // zero entries.
    b.U32(samples == 0 ? 0 : 1);
    if (samples > 0)
        b.U32(uint32_t(samples)), b.U32(delta);
    b.Close(stts);
    // Equal offsets in a row share one entry. Frames [1, 3, 0, 0] become (1, 1×delta), (1,
    // 3×delta) and (2, 0). The entry count is only known after the loop, so it is patched in at
    // `countAt`.
    if (!composition.frames.empty()) {
        const size_t ctts = b.OpenFull("ctts");
        const size_t countAt = b.bytes.size();
        b.U32(0);
        uint32_t entries = 0;
        for (size_t i = 0; i < composition.frames.size();) {
            size_t j = i;
            while (j < composition.frames.size() && composition.frames[j] == composition.frames[i])
                ++j;
            b.U32(uint32_t(j - i)), b.U32(composition.frames[i] * delta);
            ++entries;
            i = j;
        }
        for (int k = 0; k < 4; ++k)
            b.bytes[countAt + k] = uint8_t(entries >> (24 - 8 * k));
        b.Close(ctts);
    }
    if (t.video) {
        const size_t stss = b.OpenFull("stss");
        b.U32(uint32_t(t.sync.size()));
        for (uint32_t s : t.sync)
            b.U32(s);
        b.Close(stss);
    }
    // An entry is written only where the per-chunk count changes, with a 1-based first chunk and
    // sample description 1. For example, counts [30, 30, 1, 30] give entries for chunks 1, 3 and
    // 4.
    const size_t stsc = b.OpenFull("stsc");
    const size_t countAt = b.bytes.size();
    b.U32(0);
    uint32_t entries = 0, lastCount = 0;
    for (size_t c = 0; c < t.chunkCounts.size(); ++c) {
        if (c == 0 || t.chunkCounts[c] != lastCount) {
            b.U32(uint32_t(c + 1)), b.U32(t.chunkCounts[c]), b.U32(1);
            ++entries;
            lastCount = t.chunkCounts[c];
        }
    }
    for (int i = 0; i < 4; ++i)
        b.bytes[countAt + i] = uint8_t(entries >> (24 - 8 * i));
    b.Close(stsc);
    const size_t stsz = b.OpenFull("stsz");
    // PCM gets one constant sample size, and the sample count is in frames, so no per-sample table
    // is written.
    const bool pcm = !t.video && track.pcmFrameBytes;
    b.U32(pcm ? track.pcmFrameBytes : 0);
    b.U32(uint32_t(samples));
    if (!pcm)
        for (uint32_t s : t.sizes)
            b.U32(s);
    b.Close(stsz);
    const size_t co64 = b.OpenFull("co64");
    // The offsets are absolute positions in the output file, counted from the start of the mdat
    // payload in WriteMp4.
    b.U32(uint32_t(t.chunkOffsets.size()));
    for (uint64_t o : t.chunkOffsets)
        b.U64(o);
    b.Close(co64);
    b.Close(stbl);
    b.Close(minf);
    b.Close(mdia);
    b.Close(trak);
}

}  // namespace

// Writes ftyp and the mdat header, then copies the kept samples in the scan's run order, then
// writes moov last. Only the first `videoCount` video and `audioCount` audio samples are kept. On
// failure it returns false with `reason` set, and whatever was already written stays in `out`.
bool WriteMp4(std::FILE* out, const ByteView& source, const Mp4Movie& reference, const Mp4Scan& scan, size_t videoCount,
              size_t audioCount, std::string* reason)
{
    const Mp4Track* video = reference.Video();
    const Mp4Track* audio = reference.Audio();
    // Without an audio track in the reference, scanned audio is dropped.
    if (!audio)
        audioCount = 0;
    videoCount = std::min(videoCount, scan.video.size());
    audioCount = std::min(audioCount, scan.audio.size());

    BoxBuilder head;
    if (!reference.ftyp.empty()) {
        head.Raw(reference.ftyp);
    } else {
        const size_t ftyp = head.Open("ftyp");
        head.Tag("isom"), head.U32(0x200), head.Tag("isom"), head.Tag("iso2"), head.Tag("avc1"), head.Tag("mp41");
        head.Close(ftyp);
    }
    // A first pass with the same limits as the copy loop, so that the declared mdat size equals
    // the bytes copied later.
    uint64_t payload = 0;
    for (const Mp4Run& run : scan.runs) {
        const auto& list = run.video ? scan.video : scan.audio;
        const size_t limit = run.video ? videoCount : audioCount;
        for (size_t i = run.first; i < run.first + run.count && i < limit; ++i)
            payload += list[i].size;
    }
    const uint64_t mdatStart = head.bytes.size();
    // A size of 1 means a 64-bit size follows the type, so the mdat header takes 16 bytes and the
    // payload may exceed 4 GiB.
    head.U32(1);
    head.Tag("mdat");
    head.U64(16 + payload);
    if (std::fwrite(head.bytes.data(), 1, head.bytes.size(), out) != head.bytes.size()) {
        *reason = "the output cannot be written";
        return false;
    }

    TrackOut v{video, true, {}, {}, {}, {}, {}}, a{audio, false, {}, {}, {}, {}, {}};
    uint64_t position = mdatStart + 16;
    for (const Mp4Run& run : scan.runs) {
        const auto& list = run.video ? scan.video : scan.audio;
        TrackOut& t = run.video ? v : a;
        const size_t limit = run.video ? videoCount : audioCount;
        // Each run becomes one chunk. A run cut by the limit yields a shorter chunk, and a run
        // with nothing kept yields no chunk at all.
        uint32_t inChunk = 0;
        for (size_t i = run.first; i < run.first + run.count && i < limit; ++i) {
            const Mp4Sample& s = list[i];
            if (!source.Has(s.offset, s.size)) {
                *reason = "a sample lies outside the damaged file";
                return false;
            }
            if (inChunk == 0)
                t.chunkOffsets.push_back(position);
            if (std::fwrite(source.data + s.offset, 1, s.size, out) != s.size) {
                *reason = "the output cannot be written";
                return false;
            }
            position += s.size;
            // Counted in index units: one per picture or AAC frame, or the run's whole PCM frames.
            inChunk += run.video || !audio->pcmFrameBytes ? 1 : s.size / audio->pcmFrameBytes;
            t.sizes.push_back(s.size);
            // The sample number is taken after the push, so it is 1-based, and it grows in
            // ascending order.
            if (run.video && s.key)
                t.sync.push_back(uint32_t(t.sizes.size()));
            if (run.video)
                t.pocs.push_back(s.poc);
        }
        if (inChunk)
            t.chunkCounts.push_back(inChunk);
    }

    constexpr uint32_t kMovieTimescale = 1000;
    BoxBuilder moov;
    const size_t moovAt = moov.Open("moov");
    const size_t mvhd = moov.OpenFull("mvhd");
    moov.U32(0), moov.U32(0);
    moov.U32(kMovieTimescale);
    uint64_t duration = 0;
    // The movie duration is that of the longer track, in milliseconds.
    for (const TrackOut* t : {&v, &a})
        if (t->track && t->track->timescale)
            duration = std::max(
                duration, uint64_t(t->track->sampleDelta) * SampleCount(*t) * kMovieTimescale / t->track->timescale);
    moov.U32(uint32_t(duration));
    moov.U32(0x00010000);  // rate 1.0
    moov.U16(0x0100);      // volume 1.0
    moov.Zeros(10);
    moov.Matrix();
    moov.Zeros(24);
    // Video is track 1 and audio, when present, is track 2, so the next free id follows them.
    moov.U32(a.sizes.empty() ? 2 : 3);  // next track id
    moov.Close(mvhd);
    WriteTrack(moov, v, 1, kMovieTimescale);
    if (!a.sizes.empty())
        WriteTrack(moov, a, 2, kMovieTimescale);
    moov.Close(moovAt);
    if (std::fwrite(moov.bytes.data(), 1, moov.bytes.size(), out) != moov.bytes.size()) {
        *reason = "the output cannot be written";
        return false;
    }
    return true;
}

}  // namespace korvi::repair

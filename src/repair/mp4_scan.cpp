// The media-data walk. Video is recognised by its NAL headers and slice headers; audio is what lies
// between runs of video, cut into frames at places where one AAC frame can end (the ID_END element
// then byte alignment) and the next can begin (the element the reference's frames begin with), with
// sizes like the reference's.
#include "mp4_scan.h"

#include "h264_bits.h"
#include "h264_sps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <set>

namespace korvi::repair {

namespace {

constexpr uint32_t kMaxNalBytes = 64u << 20;
constexpr uint32_t kMaxAacFrameBytes = 8 * 768;  // eight channels

struct Nal {
    size_t total = 0;  // length field and payload
    int type = 0;
    int refIdc = 0;
    int firstMb = -1;  // slices only
    bool cut = false;  // plausible, but runs past the end of the data
    // Slices whose parameter set is known: the picture order count's low bits (poc type 0).
    bool hasPocLsb = false;
    uint32_t pocLsb = 0;
    uint32_t maxPocLsb = 0;
};

class Walker {
public:
    Walker(const ByteView& file, size_t end, const Mp4Track& video, const Mp4Track* audio)
        : file_(file), end_(end), lengthSize_(std::clamp(video.nalLengthSize, 1, 4))
    {
        std::map<uint32_t, H264Sps> spsById;
        for (const auto& bytes : video.sps) {
            H264Sps sps;
            if (ParseSps(bytes.data(), bytes.size(), &sps))
                spsById.emplace(sps.id, sps);
        }
        for (const auto& pps : video.pps) {
            if (pps.size() < 2)
                continue;
            RbspReader reader(pps.data() + 1, pps.size() - 1);
            uint32_t id = 0, spsId = 0;
            if (!reader.Ue(&id))
                continue;
            ppsIds_.insert(id);
            if (reader.Ue(&spsId))
                if (auto it = spsById.find(spsId); it != spsById.end())
                    spsOfPps_.emplace(id, it->second);
        }
        if (audio) {
            chunkFrames_ = audio->samplesPerChunk;
            uint64_t start = 0;
            for (uint32_t n : chunkFrames_) {
                chunkStarts_.push_back(start);
                start += n;
            }
            std::map<uint32_t, size_t> counts;
            for (uint32_t n : chunkFrames_)
                ++counts[n];
            size_t most = 0;
            for (const auto& [n, times] : counts)
                if (times > most && n > 0)
                    most = times, commonChunkFrames_ = n;
        }
        if (audio && audio->format == "mp4a" && !audio->sampleSizes.empty())
            LearnAac(file, *audio);
    }

    // The NAL unit at p, or total == 0 when none is plausible there.
    Nal NalAt(size_t p) const
    {
        Nal nal;
        if (p >= end_ || end_ - p < size_t(lengthSize_) + 1)
            return nal;
        uint32_t length = 0;
        for (int i = 0; i < lengthSize_; ++i)
            length = length << 8 | file_.data[p + i];
        if (length < 2 || length > kMaxNalBytes)
            return nal;
        const uint8_t header = file_.data[p + lengthSize_];
        const int refIdc = header >> 5 & 3;
        nal.type = header & 31;
        nal.refIdc = refIdc;
        if (header & 0x80)
            return nal;
        switch (nal.type) {
        case 1:
        case 5: break;
        case 7:
        case 8:
            if (refIdc == 0)
                return nal;
            break;
        case 6:
        case 9:
        case 12:
            if (refIdc != 0)
                return nal;
            break;
        default: return nal;
        }
        if (nal.type == 5 && refIdc == 0)
            return nal;
        const size_t payload = p + lengthSize_ + 1;
        const bool whole = length <= end_ - p - lengthSize_;
        if (nal.type == 1 || nal.type == 5) {
            RbspReader reader(file_.data + payload, std::min(end_, payload + 40) - payload);
            uint32_t firstMb = 0, sliceType = 0, ppsId = 0;
            if (!reader.Ue(&firstMb) || !reader.Ue(&sliceType) || !reader.Ue(&ppsId) || sliceType > 9)
                return nal;
            if (ppsIds_.empty() ? ppsId > 255 : !ppsIds_.count(ppsId))
                return nal;
            if (nal.type == 5 && sliceType % 5 != 2 && sliceType % 5 != 4)
                return nal;  // an IDR picture holds I (or SI) slices only
            if (auto it = spsOfPps_.find(ppsId); it != spsOfPps_.end() && !ReadSliceOrder(reader, nal, it->second))
                return nal;
            nal.firstMb = int(firstMb);
        }
        if (!whole) {
            nal.cut = true;
            return nal;
        }
        nal.total = lengthSize_ + size_t(length);
        return nal;
    }

    // Where an access unit can begin after audio: a first slice, or a non-slice NAL followed by
    // another plausible one.
    bool VideoStartsAt(size_t p) const
    {
        const Nal nal = NalAt(p);
        if (nal.total == 0)
            return false;
        if (nal.type == 1 || nal.type == 5)
            return nal.firstMb == 0;
        const Nal next = NalAt(p + nal.total);
        return next.total > 0 || next.cut;
    }

    bool HasAacModel() const { return aacMaxSize_ > 0; }

    // Frames of [from, to): the boundaries of the cheapest division, as far as one reaches. With
    // `expected` > 0 the division should hold that many frames (the reference's chunk); sizes are
    // only a weak hint, because a variable-rate encoder's frames range widely.
    std::vector<std::pair<size_t, size_t>> SplitAac(size_t from, size_t to, uint32_t expected) const
    {
        if (!AacStartsAt(from))
            return {};
        const size_t maxFrames = std::clamp<size_t>(2 * size_t(expected) + 2, 64, 256);
        // No chunk holds more frames than that: the rest of a longer region is not audio, and
        // the tables below stay small whatever the file claims.
        to = std::min(to, from + maxFrames * aacMaxSize_);
        std::vector<size_t> bounds{from};
        for (size_t p = from + 1; p < to; ++p)
            if (AacEndsBefore(p) && AacStartsAt(p))
                bounds.push_back(p);
        if (AacEndsBefore(to))
            bounds.push_back(to);
        // Real sound offers a place to divide every few hundred bytes; a crafted reference and
        // data can offer one at nearly every byte. The division then reaches only as far as a
        // fixed amount of work and memory allows.
        constexpr size_t kMaxBounds = 8192, kMaxSteps = size_t(1) << 25;
        size_t pairs = 0, keep = 1;
        for (size_t j = 1, first = 0; j < bounds.size() && j < kMaxBounds; ++j) {
            while (bounds[j] - bounds[first] > aacMaxSize_)
                ++first;
            pairs += j - first;
            if (pairs * maxFrames > kMaxSteps)
                break;
            keep = j + 1;
        }
        bounds.resize(keep);
        const double inf = std::numeric_limits<double>::infinity();
        // cost[j][k]: the cheapest division of [from, bounds[j]) into k frames.
        std::vector<std::vector<double>> cost(bounds.size(), std::vector<double>(maxFrames + 1, inf));
        std::vector<std::vector<uint32_t>> previous(bounds.size(), std::vector<uint32_t>(maxFrames + 1, 0));
        cost[0][0] = 0;
        size_t window = 0;
        for (size_t j = 1; j < bounds.size(); ++j) {
            while (bounds[j] - bounds[window] > aacMaxSize_)
                ++window;
            for (size_t i = window; i < j; ++i) {
                const size_t size = bounds[j] - bounds[i];
                if (size < aacMinSize_)
                    continue;
                const double ratio = std::log(double(size) / aacMeanSize_);
                // A frame whose first two bytes the reference's frames never began with is less likely.
                const double step = 0.1 * ratio * ratio + (SeenOpening(bounds[i]) ? 0 : 0.5);
                for (size_t k = 0; k < maxFrames; ++k) {
                    if (cost[i][k] == inf || cost[i][k] + step >= cost[j][k + 1])
                        continue;
                    cost[j][k + 1] = cost[i][k] + step;
                    previous[j][k + 1] = uint32_t(i);
                }
            }
        }
        // The whole region when it divides, else as far as a division reaches.
        size_t bestJ = 0, bestK = 0;
        double best = inf;
        for (size_t j = bounds.size(); j-- > 1 && best == inf;) {
            for (size_t k = 1; k <= maxFrames; ++k) {
                if (cost[j][k] == inf)
                    continue;
                const double off = expected && bounds[j] == to ? std::fabs(double(k) - expected) : 0;
                if (cost[j][k] + 3 * off < best) {
                    best = cost[j][k] + 3 * off;
                    bestJ = j, bestK = k;
                }
            }
        }
        std::vector<std::pair<size_t, size_t>> frames;
        for (size_t j = bestJ, k = bestK; j > 0 && k > 0; --k) {
            const size_t i = previous[j][k];
            frames.emplace_back(bounds[i], bounds[j] - bounds[i]);
            j = i;
        }
        std::reverse(frames.begin(), frames.end());
        return frames;
    }

    // Frame counts an uncompressed sound chunk starting `framesSoFar` frames in may hold.
    std::vector<uint32_t> PcmChunkCandidates(uint64_t framesSoFar) const
    {
        std::vector<uint32_t> candidates;
        // The first chunk starting at or after framesSoFar.
        const size_t c =
            size_t(std::lower_bound(chunkStarts_.begin(), chunkStarts_.end(), framesSoFar) - chunkStarts_.begin());
        if (c < chunkStarts_.size() && chunkStarts_[c] == framesSoFar) {
            uint64_t sum = 0;
            for (size_t k = c; k < chunkFrames_.size() && k < c + 4; ++k)
                candidates.push_back(uint32_t(sum += chunkFrames_[k]));
        }
        candidates.push_back(commonChunkFrames_);
        return candidates;
    }

    // How many frames the reference put in its n-th audio chunk (its most common count past its end).
    uint32_t ExpectedFrames(size_t n) const
    {
        if (n < chunkFrames_.size())
            return chunkFrames_[n];
        return commonChunkFrames_;
    }

private:
    // The slice header past its parameter set id, laid out by the SPS: an IDR picture's frame
    // number is 0, and the fields must fit in the bytes read.
    static bool ReadSliceOrder(RbspReader& reader, Nal& nal, const H264Sps& sps)
    {
        uint32_t value = 0;
        bool field = false;
        if (sps.separateColourPlane && !reader.Bits(2, &value))
            return false;
        if (!reader.Bits(int(sps.log2MaxFrameNum), &value) || (nal.type == 5 && value != 0))
            return false;
        if (!sps.frameMbsOnly && !reader.Flag(&field))
            return false;
        if (field && !reader.Bits(1, &value))
            return false;
        if (nal.type == 5 && !reader.UeAtMost(65535, &value))
            return false;
        if (sps.pocType == 0) {
            if (!reader.Bits(int(sps.log2MaxPocLsb), &nal.pocLsb))
                return false;
            nal.hasPocLsb = true;
            nal.maxPocLsb = uint32_t(1) << sps.log2MaxPocLsb;
        }
        return true;
    }

    void LearnAac(const ByteView& file, const Mp4Track& audio)
    {
        uint64_t total = 0;
        uint32_t smallest = std::numeric_limits<uint32_t>::max(), largest = 0;
        for (uint32_t size : audio.sampleSizes) {
            total += size;
            smallest = std::min(smallest, size);
            largest = std::max(largest, size);
        }
        // An AAC frame holds at most 6144 bits a channel: larger samples are not AAC frames.
        if (largest == 0 || largest > kMaxAacFrameBytes)
            return;
        aacMinSize_ = std::max<uint32_t>(2, smallest);
        aacMaxSize_ = largest + largest / 2;
        aacMeanSize_ = double(total) / audio.sampleSizes.size();

        // The leading element of the reference's own frames.
        size_t sample = 0;
        for (size_t c = 0; c < audio.chunkOffsets.size(); ++c) {
            uint64_t offset = audio.chunkOffsets[c];
            for (uint32_t i = 0; i < audio.samplesPerChunk[c] && sample < audio.sampleSizes.size(); ++i) {
                if (offset + 1 < file.size) {
                    leadingBytes_.insert(file.data[offset] & 0xFE);
                    openings_.insert(uint16_t(file.data[offset] << 8 | file.data[offset + 1]));
                }
                offset += audio.sampleSizes[sample++];
            }
        }
        if (leadingBytes_.empty()) {
            leadingBytes_.insert(0x20);  // a channel pair element, tag 0
            leadingBytes_.insert(0x00);  // a single channel element, tag 0
        }
    }
    bool SeenOpening(size_t p) const
    {
        return p + 1 < end_ && openings_.count(uint16_t(file_.data[p] << 8 | file_.data[p + 1]));
    }
    bool AacStartsAt(size_t p) const { return p < end_ && leadingBytes_.count(file_.data[p] & 0xFE); }
    // An AAC raw data block ends with ID_END (three one bits) and zero bits up to the byte.
    bool AacEndsBefore(size_t p) const
    {
        if (p < 2 || p > end_)
            return false;
        const uint32_t v = uint32_t(file_.data[p - 2]) << 8 | file_.data[p - 1];
        if (v == 0)
            return false;
        const int zeros = __builtin_ctz(v);
        return zeros <= 7 && ((v >> zeros) & 7) == 7;
    }

    const ByteView& file_;
    size_t end_;
    int lengthSize_;
    std::set<uint32_t> ppsIds_;
    std::map<uint32_t, H264Sps> spsOfPps_;
    std::set<uint8_t> leadingBytes_;
    std::set<uint16_t> openings_;
    std::vector<uint32_t> chunkFrames_;
    std::vector<uint64_t> chunkStarts_;  // each chunk's first frame, counted from the track's start
    uint32_t commonChunkFrames_ = 0;
    size_t aacMinSize_ = 0, aacMaxSize_ = 0;
    double aacMeanSize_ = 1;
};

}  // namespace

size_t PicturesShownWithoutGap(const std::vector<Mp4Sample>& video, size_t count)
{
    constexpr size_t kReorderWindow = 16;
    count = std::min(count, video.size());
    if (count == 0)
        return 0;
    size_t last = count - 1;  // the last IDR period's first picture
    while (last > 0 && !video[last].key)
        --last;
    // The step between pictures shown one after the other: the most common one across the periods.
    std::map<int64_t, size_t> steps;
    for (size_t from = 0; from < count;) {
        size_t to = from + 1;
        while (to < count && !video[to].key)
            ++to;
        std::vector<int64_t> pocs;
        for (size_t i = from; i < to; ++i)
            pocs.push_back(video[i].poc);
        std::sort(pocs.begin(), pocs.end());
        for (size_t i = 1; i < pocs.size(); ++i)
            if (pocs[i] > pocs[i - 1])
                ++steps[pocs[i] - pocs[i - 1]];
        from = to;
    }
    int64_t step = 0;
    size_t seen = 0;
    for (const auto& [candidate, times] : steps)
        if (times > seen)
            step = candidate, seen = times;
    if (step <= 0)
        return count;
    int64_t lowest = video[last].poc;
    for (size_t i = last; i < count; ++i)
        lowest = std::min(lowest, video[i].poc);
    // A prefix is whole when its pictures fill the slots from the first one shown without a gap.
    size_t whole = last;
    int64_t highestSlot = -1;
    for (size_t i = last; i < count; ++i) {
        const int64_t offset = video[i].poc - lowest;
        if (offset % step != 0)
            return count;
        highestSlot = std::max(highestSlot, offset / step);
        if (highestSlot == int64_t(i - last))
            whole = i + 1;
    }
    return count - whole <= kReorderWindow ? whole : count;
}

bool FindInBandSps(const ByteView& file, size_t start, size_t end, std::vector<uint8_t>* sps)
{
    // Cameras that repeat their parameter sets do so at every keyframe: the first ones lie near
    // the start, and a window bounds the search in a long recording that has none.
    constexpr size_t kWindow = 32u << 20, kMaxSetBytes = 4096;
    end = std::min(end, file.size);
    start = std::min(start, end);
    const size_t stop = start + std::min(kWindow, end - start);
    auto lengthAt = [&](size_t p, size_t lengthSize) {
        size_t length = 0;
        for (size_t i = 0; i < lengthSize; ++i)
            length = length << 8 | file.data[p + i];
        return length;
    };
    // Compressed data passes for a short NAL now and then: the set must be followed by a PPS that
    // names it and then by a picture, SEI or delimiter, all length-prefixed alike. One-byte
    // lengths are no camera's and match too often.
    for (size_t h = start + 2; h < stop; ++h) {
        const uint8_t header = file.data[h];
        if ((header & 0x9F) != 7 || (header & 0x60) == 0)
            continue;
        for (size_t lengthSize : {4, 2}) {
            if (h - start < lengthSize)
                continue;
            const size_t length = lengthAt(h - lengthSize, lengthSize);
            if (length < 4 || length > kMaxSetBytes || length > end - h)
                continue;
            H264Sps parsed;
            const size_t pps = h + length;
            if (end - pps <= lengthSize + 2 || !ParseSps(file.data + h, length, &parsed))
                continue;
            const size_t ppsLength = lengthAt(pps, lengthSize);
            const uint8_t ppsHeader = file.data[pps + lengthSize];
            if (ppsLength < 2 || ppsLength > kMaxSetBytes || ppsLength > end - pps - lengthSize ||
                (ppsHeader & 0x9F) != 8 || (ppsHeader & 0x60) == 0)
                continue;
            RbspReader reader(file.data + pps + lengthSize + 1, ppsLength - 1);
            uint32_t ppsId = 0, spsId = 0;
            if (!reader.UeAtMost(255, &ppsId) || !reader.Ue(&spsId) || spsId != parsed.id)
                continue;
            const size_t next = pps + lengthSize + ppsLength;
            if (end - next <= lengthSize)
                continue;
            const size_t nextLength = lengthAt(next, lengthSize);
            const uint8_t nextHeader = file.data[next + lengthSize];
            const int nextType = nextHeader & 31;
            if (nextLength < 2 || (nextHeader & 0x80) ||
                !(nextType == 1 || nextType == 5 || nextType == 6 || nextType == 7 || nextType == 8 || nextType == 9))
                continue;
            sps->assign(file.data + h, file.data + h + length);
            return true;
        }
    }
    return false;
}

Mp4Scan ScanMediaData(const ByteView& file, size_t start, size_t end, const Mp4Track& video, const Mp4Track* audio,
                      const std::function<bool(uint64_t walked)>& walked)
{
    // A report per megabyte costs one comparison per NAL unit.
    constexpr size_t kReportBytes = 1u << 20;
    Mp4Scan scan;
    end = std::min(end, file.size);
    if (start >= end)
        return scan;
    Walker walker(file, end, video, audio);

    // The access unit being gathered: consecutive NALs from `auStart`, and its first slice.
    size_t auStart = 0, auEnd = 0;
    bool auHasSlice = false, auKey = false, auOpen = false;
    Nal auSlice;
    // Picture order counts as a decoder derives them (poc type 0): the high part follows the low
    // bits' wraps from one reference picture to the next and starts again at each IDR picture.
    int64_t prevPocMsb = 0, pocOrDecodeIndex = 0;
    uint32_t prevPocLsb = 0;
    auto pictureOrder = [&]() -> int64_t {
        if (auKey)
            prevPocMsb = 0, prevPocLsb = 0, pocOrDecodeIndex = 0;
        if (!auSlice.hasPocLsb)
            return pocOrDecodeIndex++;  // no reordering to follow
        const int64_t lsb = auSlice.pocLsb, prev = prevPocLsb, half = auSlice.maxPocLsb / 2;
        int64_t msb = prevPocMsb;
        if (lsb < prev && prev - lsb >= half)
            msb += auSlice.maxPocLsb;
        else if (lsb > prev && lsb - prev > half)
            msb -= auSlice.maxPocLsb;
        if (auSlice.refIdc != 0)
            prevPocMsb = msb, prevPocLsb = auSlice.pocLsb;
        return msb + lsb;
    };
    auto addSample = [&scan](bool isVideo, Mp4Sample sample) {
        auto& list = isVideo ? scan.video : scan.audio;
        if (!scan.runs.empty() && scan.runs.back().video == isVideo) {
            const Mp4Sample& last = list.back();
            if (last.offset + last.size == sample.offset) {
                ++scan.runs.back().count;
                list.push_back(sample);
                return;
            }
        }
        scan.runs.push_back({isVideo, list.size(), 1});
        list.push_back(sample);
    };
    auto flushAu = [&]() {
        if (auOpen && auHasSlice)
            addSample(true, {auStart, uint32_t(auEnd - auStart), auKey, pictureOrder()});
        else if (auOpen)
            scan.bytesSkipped += auEnd - auStart;
        auOpen = auHasSlice = auKey = false;
    };

    size_t p = start;
    size_t audioRegions = 0;
    uint64_t pcmFrames = 0;
    bool stoppedInside = false;
    size_t nextReport = start;
    while (p < end) {
        if (walked && p >= nextReport) {
            if (!walked(p - start)) {
                scan.stopped = true;
                return scan;
            }
            nextReport = p + kReportBytes;
        }
        const Nal nal = walker.NalAt(p);
        if (nal.cut) {
            // The recording stopped inside this NAL unit; the access unit before it is whole when
            // this one would have begun the next.
            if (auOpen && auHasSlice && ((nal.type != 1 && nal.type != 5) || nal.firstMb == 0))
                flushAu();
            stoppedInside = true;
            break;
        }
        if (nal.total > 0) {
            const bool slice = nal.type == 1 || nal.type == 5;
            if (auOpen && auHasSlice && (!slice || nal.firstMb == 0))
                flushAu();
            if (!auOpen) {
                auOpen = true;
                auStart = p;
            }
            if (slice && !auHasSlice)
                auSlice = nal;
            auHasSlice |= slice;
            auKey |= nal.type == 5;
            p += nal.total;
            auEnd = p;
            continue;
        }
        flushAu();
        // Not video: audio up to where video resumes (or to the end, when the recording stopped).
        size_t next = p + 1;
        bool placed = false;
        if (audio && audio->pcmFrameBytes > 0) {
            // Sound samples can pass for a NAL header now and then: first try where the reference's
            // chunks from this sound's time on (one, or a few written back to back), or its usual
            // chunk, would end.
            for (uint32_t frames : walker.PcmChunkCandidates(pcmFrames)) {
                const uint64_t q = p + uint64_t(frames) * audio->pcmFrameBytes;
                if (frames > 0 && (q >= end || walker.VideoStartsAt(size_t(q)))) {
                    next = size_t(std::min<uint64_t>(q, end));
                    placed = true;
                    break;
                }
            }
        }
        while (!placed && next < end && !walker.VideoStartsAt(next))
            ++next;
        size_t covered = p;
        if (audio && audio->pcmFrameBytes > 0) {
            ++audioRegions;
            // Uncompressed sound divides by size alone; a chunk cut short keeps its whole frames.
            const size_t bytes = std::min<size_t>((next - p) / audio->pcmFrameBytes * audio->pcmFrameBytes,
                                                  size_t(audio->pcmFrameBytes) * (1u << 20));
            if (bytes > 0) {
                pcmFrames += bytes / audio->pcmFrameBytes;
                addSample(false, {p, uint32_t(bytes), true});
                covered = p + bytes;
            }
        } else if (walker.HasAacModel()) {
            const uint32_t expected = next < end ? walker.ExpectedFrames(audioRegions) : 0;
            ++audioRegions;
            auto frames = walker.SplitAac(p, next, expected);
            // Where the recording stopped inside audio, the last division may end at a chance
            // pattern inside the cut frame: give up that frame rather than play noise.
            if (next >= end && !frames.empty() && frames.back().first + frames.back().second < end)
                frames.pop_back();
            for (const auto& [offset, size] : frames) {
                addSample(false, {offset, uint32_t(size), true});
                covered = offset + size;
            }
        }
        scan.bytesSkipped += next - covered;
        p = next;
    }
    if (walked && !walked(end - start)) {
        scan.stopped = true;
        return scan;
    }
    if (stoppedInside && auOpen)
        scan.bytesSkipped += auEnd - auStart;  // its last NAL units are missing
    else
        flushAu();
    scan.bytesSkipped += end - std::min(end, p);
    scan.bytesScanned = end - start;

    // Pictures before the first keyframe cannot be decoded.
    size_t firstKey = 0;
    while (firstKey < scan.video.size() && !scan.video[firstKey].key)
        ++firstKey;
    if (firstKey > 0) {
        for (size_t i = 0; i < firstKey; ++i)
            scan.bytesSkipped += scan.video[i].size;
        scan.video.erase(scan.video.begin(), scan.video.begin() + firstKey);
        std::vector<Mp4Run> runs;
        size_t dropped = firstKey;
        for (Mp4Run run : scan.runs) {
            if (run.video) {
                const size_t drop = std::min(dropped, run.count);
                dropped -= drop;
                run.count -= drop;
                run.first = run.first + drop - firstKey;
                if (run.count == 0)
                    continue;
            }
            runs.push_back(run);
        }
        scan.runs = std::move(runs);
    }
    return scan;
}

}  // namespace korvi::repair

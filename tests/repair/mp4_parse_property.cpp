// The repair's readers over one input: each must end, stay inside the bytes and hand on only
// samples that lie inside them.
#include "mp4_parse_property.h"

#include "repair/avi_repair.h"
#include "repair/byte_view.h"
#include "repair/h264_sps.h"
#include "repair/mp4_reference.h"
#include "repair/mp4_scan.h"
#include "repair/mp4_writer.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace korvi::repair::test {

namespace {

// Every sample must lie inside start to end. The size test is written as end minus offset, which
// cannot wrap because offset was first checked to be at most end. Writing offset plus size instead
// could overflow for a huge size.
std::string CheckScan(const Mp4Scan& scan, size_t start, size_t end)
{
    for (const auto* list : {&scan.video, &scan.audio})
        for (const Mp4Sample& s : *list)
            if (s.offset < start || s.offset > end || s.size > end - s.offset)
                return "a sample lies outside the media data";
    // Runs may switch between video and audio, but each track's runs must follow on from 0 with no
    // gap. For example, video {0,3}, audio {0,2}, video {3,4} ends with video 7 and audio 2.
    size_t video = 0, audio = 0;
    for (const Mp4Run& run : scan.runs) {
        size_t& next = run.video ? video : audio;
        if (run.first != next || run.count == 0)
            return "the runs do not cover the samples in order";
        next += run.count;
    }
    // Together with the loop above, this means the runs cover each sample of both lists exactly
    // once.
    if (video != scan.video.size() || audio != scan.audio.size())
        return "the runs do not cover every sample";
    // Video samples must rise in offset and must not overlap. Audio samples are not checked for
    // this.
    for (size_t i = 1; i < scan.video.size(); ++i)
        if (scan.video[i].offset < scan.video[i - 1].offset + scan.video[i - 1].size)
            return "video samples overlap";
    return {};
}

// Writes the rebuilt file into memory and reads it back.
std::string CheckWriteReadsBack(const ByteView& source, const Mp4Movie& movie, const Mp4Scan& scan)
{
    char* buffer = nullptr;
    size_t length = 0;
    // open_memstream sets buffer and length when the stream is closed, so both are read only after
    // fclose.
    std::FILE* out = open_memstream(&buffer, &length);
    // When no memory stream can be opened, the write check is skipped and counts as holding.
    if (!out)
        return {};
    const size_t shown = PicturesShownWithoutGap(scan.video, scan.video.size());
    if (shown > scan.video.size()) {
        std::fclose(out);
        std::free(buffer);
        return "more pictures shown than found";
    }
    std::string reason, broken;
    // The write is given the first shown pictures and every audio sample found.
    const bool written = WriteMp4(out, source, movie, scan, shown, scan.audio.size(), &reason);
    std::fclose(out);
    // A refused write is not a failure here. Only a successful write with at least one picture
    // must read back with exactly shown pictures.
    if (written && shown > 0) {
        Mp4Movie back;
        const ByteView view{reinterpret_cast<const uint8_t*>(buffer), length};
        if (!ReadMp4Movie(view, &back, &reason))
            broken = "the written file does not read back: " + reason;
        else if (!back.indexInsideFile)
            broken = "the written index points outside the written file";
        else if (back.Video()->sampleSizes.size() != shown)
            broken = "the written file holds another number of pictures";
    }
    std::free(buffer);
    return broken;
}

}  // namespace

// Steps run in this order: top-level box walk, SPS parsing, AVI scan, moov reader, media-data
// scan, then write and read back. The first broken rule ends the check.
std::string CheckMp4ParseProperty(const uint8_t* data, size_t size)
{
    // An exact copy, so that a read one byte past the input is caught.
    const std::vector<uint8_t> bytes(data, data + size);
    // An empty vector's data() is not passed on; null is given explicitly instead.
    const ByteView file{bytes.empty() ? nullptr : bytes.data(), bytes.size()};

    size_t start = 0, end = file.size;
    Box box;
    // The walk stops when ReadBox fails or a box does not move past its offset, so a zero-size box
    // cannot loop forever.
    for (size_t offset = 0; ReadBox(file, offset, &box) && box.end > offset; offset = box.end) {
        if (box.end > file.size || box.payload > box.end)
            return "a box runs past the bytes";
        // The first mdat bounds the media data. Without one, start and end stay at the whole file.
        if (box.type == "mdat") {
            start = box.payload, end = box.end;
            break;
        }
    }

    H264Sps sps;
    // The whole file is given to the SPS parser only to exercise it; the result is ignored.
    ParseSps(file.data, file.size, &sps);
    std::vector<uint8_t> inBand;
    if (FindInBandSps(file, start, end, &inBand) && !ParseSps(inBand.data(), inBand.size(), &sps))
        return "an in-band SPS was found that does not parse";
    ScanAvi(file);

    Mp4Movie movie;
    std::string reason;
    // A refusal passes as long as it carries a reason.
    if (!ReadMp4Movie(file, &movie, &reason))
        return reason.empty() ? "a moov was refused without a reason" : std::string();
    if (!movie.Video())
        return "a movie without video was accepted";
    for (const Mp4Track& track : movie.tracks) {
        if (track.samplesPerChunk.size() != track.chunkOffsets.size())
            return "chunks and their sample counts differ in number";
        for (const auto& set : track.sps)
            ParseSps(set.data(), set.size(), &sps);
    }
    // The scan uses the sample tables the moov reader accepted, limited to the mdat bounds.
    const Mp4Scan scan = ScanMediaData(file, start, end, *movie.Video(), movie.Audio());
    if (std::string broken = CheckScan(scan, start, end); !broken.empty())
        return broken;
    return CheckWriteReadsBack(file, movie, scan);
}

}  // namespace korvi::repair::test

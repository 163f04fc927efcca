// The repair's order of work: map the original read-only and hash it; tell a healthy file from a
// broken one; find the samples; write a temporary copy; decode it; cut what does not decode;
// rename. A reference is tried by repairing with it: one whose parameters do not fit the stream
// yields no decodable picture and is refused.
#include "recording_repair.h"

#include "avi_repair.h"
#include "decode_check.h"
#include "h264_sps.h"
#include "mp4_reference.h"
#include "mp4_scan.h"
#include "mp4_writer.h"

#include <openssl/evp.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <system_error>
#include <vector>

namespace korvi::repair {

namespace {

// Decoding runs far faster than real time; a bound that grows with the file only stops a stall.
int DecodeTimeoutSeconds(const std::filesystem::path& file)
{
    // Derives the bound as 120 seconds plus one second per whole MiB of `file`, with the MiB count
    // capped at 100000. A file whose size cannot be read gets the bare 120. For example, a 500 MiB
    // temporary file allows 620 seconds.
    std::error_code error;
    const auto bytes = std::filesystem::file_size(file, error);
    return 120 + int(error ? 0 : std::min<uintmax_t>(bytes >> 20, 100000));
}

}  // namespace

namespace fs = std::filesystem;

namespace {

// A whole file mapped read-only. An empty file maps to an empty view.
class MappedFile {
public:
    explicit MappedFile(const fs::path& path)
    {
        // The descriptor stays in fd_ even when a later step fails, so the destructor closes it on
        // every path.
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        // Only regular files count; a failed open, a directory or a device leaves Ok() false and
        // the view empty.
        if (fd_ < 0 || ::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))
            return;
        // ok_ is set before the size test so an empty file reports Ok() with an empty view instead
        // of failing, since mmap rejects a zero length.
        ok_ = true;
        if (info.st_size == 0)
            return;
        void* data = ::mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd_, 0);
        if (data == MAP_FAILED) {
            ok_ = false;
            return;
        }
        view_ = {static_cast<const uint8_t*>(data), size_t(info.st_size)};
    }
    ~MappedFile()
    {
        // Only a view that was actually mapped is unmapped; an empty file never had one.
        if (view_.data)
            ::munmap(const_cast<uint8_t*>(view_.data), view_.size);
        if (fd_ >= 0)
            ::close(fd_);
    }
    // Copies are forbidden because two owners would unmap the same pages and close the same
    // descriptor twice.
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    bool Ok() const { return ok_; }
    const ByteView& View() const { return view_; }

private:
    int fd_ = -1;
    bool ok_ = false;
    ByteView view_;
};

// Tells `progress` what was done and whether to go on; no callback always goes on.
bool Report(const RepairProgressFn& progress, RepairPhase phase, uint64_t done, uint64_t total)
{
    // A callback returning false is the only way to stop; with no callback set, every phase goes
    // on.
    return !progress || progress(RepairProgress{phase, done, total});
}

// The digest in pieces, so that reading a large original can be followed and stopped. Empty when
// stopped or when the digest fails.
std::string Sha256(const ByteView& view, const RepairProgressFn& progress, bool* stopped)
{
    // A 20 MiB file is hashed as pieces of 8, 8 and 4 MiB, with progress reported at 0, 8 and 16
    // MiB before each piece. The callback therefore never sees done equal to the total.
    constexpr size_t kPieceBytes = 8u << 20;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // Any failed EVP step clears ok, which skips the remaining updates and the final step but
    // still reaches the free below.
    bool ok = context && EVP_DigestInit_ex(context, EVP_sha256(), nullptr) == 1;
    // An empty view runs no pieces and no progress report, and yields the digest of empty input.
    for (size_t done = 0; ok && done < view.size; done += std::min(kPieceBytes, view.size - done)) {
        // Only a refusal from the callback sets *stopped; a failing digest leaves it untouched, so
        // callers tell the two apart by the flag, not by the empty result.
        if (!Report(progress, RepairPhase::Reading, done, view.size)) {
            *stopped = true;
            ok = false;
            break;
        }
        ok = EVP_DigestUpdate(context, view.data + done, std::min(kPieceBytes, view.size - done)) == 1;
    }
    ok = ok && EVP_DigestFinal_ex(context, digest, &length) == 1;
    EVP_MD_CTX_free(context);
    if (!ok)
        return {};
    // Each digest byte becomes two lowercase hex digits, high nibble first, so SHA-256's 32 bytes
    // give 64 characters.
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i)
        text += kHex[digest[i] >> 4], text += kHex[digest[i] & 15];
    return text;
}

std::string Lower(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char holding a non-ASCII byte can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// "_F" or "_R" at the end of a camera's file name, or nothing.
std::string CameraSuffix(const fs::path& path)
{
    const std::string stem = path.stem().string();
    // Any character after the underscore is accepted and lowercased: "clip_F.mp4" gives "_f",
    // "clip_2.mp4" gives "_2", and "clip.mp4" gives an empty suffix.
    if (stem.size() >= 2 && stem[stem.size() - 2] == '_')
        return Lower(stem.substr(stem.size() - 2));
    return {};
}

// Writes through a temporary file beside `output`, then renames it into place.
class AtomicOutput {
public:
    explicit AtomicOutput(const fs::path& output) : output_(output)
    {
        // The temporary name is the output's name with a leading dot and six random characters, in
        // the output's own folder, so the final rename stays within one file system.
        std::string pattern = (output.parent_path() / ("." + output.filename().string() + ".XXXXXX")).string();
        // mkstemp rewrites the XXXXXX in place, so it needs a writable, NUL-terminated buffer
        // rather than the string's const data.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const int fd = ::mkstemp(name.data());
        if (fd < 0)
            return;
        // temp_ is recorded as soon as the file exists, so the destructor still removes it even if
        // fdopen fails below.
        temp_ = name.data();
        file_ = ::fdopen(fd, "wb");
        if (!file_)
            ::close(fd);
    }
    ~AtomicOutput()
    {
        if (file_)
            std::fclose(file_);
        // An uncommitted temporary file is removed whatever happened. Once renamed, temp_ no
        // longer names a file and is left alone.
        if (!temp_.empty() && !committed_) {
            std::error_code ignored;
            fs::remove(temp_, ignored);
        }
    }
    AtomicOutput(const AtomicOutput&) = delete;
    AtomicOutput& operator=(const AtomicOutput&) = delete;
    std::FILE* File() const { return file_; }
    const fs::path& Temp() const { return temp_; }
    // Empties the temporary file for another attempt.
    bool Rewind()
    {
        // The buffer is flushed before truncating; otherwise bytes still queued from the previous
        // attempt would later be written at their old offsets. The position then returns to zero
        // for the next write.
        return file_ && std::fflush(file_) == 0 && ::ftruncate(::fileno(file_), 0) == 0 &&
               std::fseek(file_, 0, SEEK_SET) == 0;
    }
    // fflush hands stdio's buffer to the kernel so the decoder, which opens the temporary file by
    // its path, reads every written byte; fsync then puts it on disk.
    bool Flush() { return file_ && std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0; }
    bool Commit()
    {
        // file_ is cleared on both paths so the destructor never closes the stream a second time;
        // after a failed Commit, temp_ is still removed.
        if (!Flush() || std::fclose(file_) != 0) {
            file_ = nullptr;
            return false;
        }
        file_ = nullptr;
        ::chmod(temp_.c_str(), 0644);
        std::error_code error;
        // The rename replaces any existing file at `output` in one step. On failure committed_
        // stays false, so the destructor deletes the temporary file.
        fs::rename(temp_, output_, error);
        committed_ = !error;
        return committed_;
    }

private:
    fs::path output_;
    fs::path temp_;
    std::FILE* file_ = nullptr;
    bool committed_ = false;
};

// RepairMp4 reads `stopped` first, then `unwritable`, and only then `fits`. A plain misfit leaves
// all three false with a reason, which lets the next reference be tried.
struct Mp4Attempt {
    bool fits = false;
    bool stopped = false;
    bool unwritable = false;  // no other reference can help: the output itself fails
    std::string reason;
};

// Top-level facts about the damaged MP4: where its media data lies and whether its own moov parses.
struct Mp4Layout {
    // Absolute offset of the first mdat's payload; mdatEnd is where that payload ends.
    size_t mdatPayload = 0;
    size_t mdatEnd = 0;
    // hasMoov records only that a top-level moov box exists, not that it parses.
    bool hasMdat = false;
    bool hasMoov = false;
};

Mp4Layout ReadLayout(const ByteView& file)
{
    Mp4Layout layout;
    Box box;
    size_t offset = 0;
    // Top-level boxes are walked from offset 0. The walk ends at the first box ReadBox refuses, or
    // at one that does not move past `offset`, which keeps a zero-length box from looping forever.
    while (ReadBox(file, offset, &box) && box.end > offset) {
        // Only the first mdat is kept; later ones are passed over.
        if (box.type == "mdat" && !layout.hasMdat) {
            layout.hasMdat = true;
            layout.mdatPayload = box.payload;
            layout.mdatEnd = box.end;
        }
        if (box.type == "moov")
            layout.hasMoov = true;
        offset = box.end;
    }
    if (!layout.hasMdat && file.size > 0) {
        // A header that did not survive: look for the media data's tag near the start.
        for (size_t p = 4; p + 4 <= std::min<size_t>(file.size, 4096); ++p)
            if (file.Tag(p) == "mdat") {
                layout.hasMdat = true;
                layout.mdatPayload = p + 4;
                layout.mdatEnd = file.size;
                break;
            }
    }
    return layout;
}

std::vector<fs::path> ReferenceCandidates(const fs::path& broken)
{
    std::vector<std::pair<fs::file_time_type, fs::path>> found;
    std::error_code error;
    const fs::path folder = broken.has_parent_path() ? broken.parent_path() : fs::path(".");
    const std::string extension = Lower(broken.extension().string());
    const std::string suffix = CameraSuffix(broken);
    // One error code is shared by every filesystem call in the loop; once any of them sets it, the
    // loop condition ends the listing.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path path = it->path();
        // A candidate must be a regular file with the same extension (compared without case) and
        // the same camera suffix. It must also not be the damaged file itself, even under another
        // name.
        if (!it->is_regular_file(error) || Lower(path.extension().string()) != extension ||
            CameraSuffix(path) != suffix || fs::equivalent(path, broken, error))
            continue;
        found.emplace_back(it->last_write_time(error), path);
    }
    // Newest modification time comes first; equal times fall back to file names in descending
    // order, so the result does not depend on the listing order.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second.filename() > b.second.filename();
    });
    std::vector<fs::path> paths;
    for (const auto& entry : found)
        paths.push_back(entry.second);
    return paths;
}

std::optional<H264Sps> SpsOf(const std::vector<uint8_t>& bytes)
{
    H264Sps sps;
    if (!ParseSps(bytes.data(), bytes.size(), &sps))
        return std::nullopt;
    return sps;
}

std::optional<H264Sps> SpsOf(const Mp4Track* video)
{
    // Only a track's first SPS is used; a missing track or a track without an SPS gives nullopt.
    return video && !video->sps.empty() ? SpsOf(video->sps.front()) : std::nullopt;
}

// What the damaged recording says of its own pictures. `sps` comes from the stream (the camera's
// repeated parameter sets, else its surviving index's); the index's sample entry is the fallback.
struct RecordingPicture {
    // Stays empty when neither the stream nor the recording's own index gives a readable SPS.
    std::optional<H264Sps> sps;
    // Points into the movie read from the recording's own moov, or is null when there is none; it
    // must not outlive that movie.
    const Mp4Track* ownVideo = nullptr;
};

// Why `reference` cannot serve for the recording, or empty. The reference's size is its SPS's, or
// its sample entry's when that SPS cannot be read.
std::string Misfit(const Mp4Movie& reference, const RecordingPicture& recording)
{
    const Mp4Track* video = reference.Video();
    const auto size = [](uint32_t width, uint32_t height) {
        return std::to_string(width) + "x" + std::to_string(height);
    };
    // Checks run in a fixed order and the first failure names the misfit: the reference's coding,
    // then agreement with the recording's sample entry format, then the picture parameters.
    if (video->format != "avc1" && video->format != "avc3")
        return "its video is " + video->format + ", not H.264";
    if (recording.ownVideo && recording.ownVideo->format != video->format)
        return "its video is " + video->format + ", this recording's " + recording.ownVideo->format;
    const std::optional<H264Sps> referenceSps = SpsOf(video);
    // When both sides have an SPS, SpsMismatch alone decides, and an empty answer from it means
    // the reference fits. The size checks below are then skipped.
    if (recording.sps && referenceSps)
        return SpsMismatch(*referenceSps, *recording.sps);
    // For example, a reference whose SPS cannot be read but whose sample entry says 1920x1080 is
    // refused against a recording whose SPS says 1280x720, with "the reference recording is
    // 1920x1080, this recording is 1280x720".
    uint32_t width = video->width, height = video->height;
    if (referenceSps)
        width = referenceSps->width, height = referenceSps->height;
    if (recording.sps && (recording.sps->width != width || recording.sps->height != height))
        return "the reference recording is " + size(width, height) + ", this recording is " +
               size(recording.sps->width, recording.sps->height);
    // The recording's own sample entry is compared only when no recording SPS was found. With
    // neither, size cannot be checked and the reference passes.
    if (!recording.sps && recording.ownVideo &&
        (recording.ownVideo->width != width || recording.ownVideo->height != height))
        return "the reference recording is " + size(width, height) + ", this recording is " +
               size(recording.ownVideo->width, recording.ownVideo->height);
    return {};
}

double SecondsOf(const Mp4Track* track, size_t samples)
{
    // Assumes every sample lasts sampleDelta ticks: 300 samples of 1001 ticks at timescale 30000
    // give 10.01 seconds. A null track or zero timescale gives 0.
    return track && track->timescale ? double(track->sampleDelta) * samples / track->timescale : 0;
}

// One repair of an MP4 with one reference, into `out`. Fills the report's counts when it fits.
Mp4Attempt RepairMp4With(const ByteView& broken, const Mp4Layout& layout, const Mp4Movie& reference, AtomicOutput& out,
                         RepairReport* report, const RepairProgressFn& progress)
{
    Mp4Attempt attempt;
    const Mp4Track* video = reference.Video();
    const Mp4Track* audio = reference.Audio();
    // The coding is checked here too, so this function refuses a non-H.264 reference even when
    // Misfit was not consulted.
    if (video->format != "avc1" && video->format != "avc3") {
        attempt.reason = "its video is " + video->format + ", not H.264";
        return attempt;
    }
    const uint64_t dataBytes = layout.mdatEnd - layout.mdatPayload;
    const Mp4Scan scan = ScanMediaData(broken, layout.mdatPayload, layout.mdatEnd, *video, audio, [&](uint64_t walked) {
        return Report(progress, RepairPhase::Scanning, walked, dataBytes);
    });
    if (scan.stopped) {
        attempt.stopped = true;
        return attempt;
    }
    if (scan.video.empty()) {
        attempt.reason = "no whole keyframe was found in the media data with its parameters";
        return attempt;
    }
    // Pictures shown after a gap the cut left are not kept: they would show early or stutter.
    const size_t shown = PicturesShownWithoutGap(scan.video, scan.video.size());
    std::string reason;
    if (!Report(progress, RepairPhase::Writing, 0, 0)) {
        attempt.stopped = true;
        return attempt;
    }
    // Rewind empties whatever an earlier reference wrote. A failure here is marked unwritable,
    // which ends the whole repair instead of trying another reference.
    if (!out.Rewind() ||
        !WriteMp4(out.File(), broken, reference, scan, shown, scan.audio.size(), &reason) || !out.Flush()) {
        attempt.reason = reason.empty() ? "the output cannot be written" : reason;
        attempt.unwritable = true;
        return attempt;
    }
    if (!Report(progress, RepairPhase::Checking, 0, 0)) {
        attempt.stopped = true;
        return attempt;
    }
    // Decoding the written file is the real test of the reference. A reference that yields no
    // frame here only fails to fit, and RepairMp4's loop moves on.
    const DecodeResult decodedVideo = DecodeOnce(out.Temp(), false, Stream::Video, DecodeTimeoutSeconds(out.Temp()));
    if (decodedVideo.frames == 0) {
        attempt.reason = "no picture decodes with its parameters (another picture size or coding)";
        return attempt;
    }
    // Pictures are kept only up to the smaller of shown and the decoded count, then cut again at
    // the first gap within that prefix.
    size_t videoCount = PicturesShownWithoutGap(scan.video, std::min<size_t>(shown, decodedVideo.frames));
    size_t audioCount = scan.audio.size();
    // PCM is not decoded; compressed audio keeps at most as many frames as the decoder produced.
    const bool pcm = audio && audio->pcmFrameBytes > 0;
    if (audio && audioCount > 0 && !pcm) {
        const DecodeResult decodedAudio =
            DecodeOnce(out.Temp(), false, Stream::Audio, DecodeTimeoutSeconds(out.Temp()));
        audioCount = std::min<size_t>(audioCount, decodedAudio.frames);
    }
    // Sound beyond the last picture that plays is cut with it.
    if (videoCount < scan.video.size() && audio && audio->sampleDelta && video->timescale) {
        const double videoEnd = SecondsOf(video, videoCount);
        if (pcm) {
            double seconds = 0;
            size_t runs = 0;
            // Whole PCM runs are kept until they reach the video's end, so the last one may run
            // past it. With one-second runs and 2.5 seconds of video, three runs are kept.
            while (runs < audioCount && seconds < videoEnd)
                seconds += SecondsOf(audio, scan.audio[runs++].size / audio->pcmFrameBytes);
            audioCount = runs;
        } else {
            // Compressed frames are counted by time and rounded down: 10 seconds at timescale
            // 48000 with 1024-tick frames keeps 468.
            audioCount = std::min<size_t>(audioCount, size_t(videoEnd * audio->timescale / audio->sampleDelta));
        }
    }
    // The file is rewritten only when either count fell below what was scanned; otherwise the
    // first write already holds the result. Commit flushes it later.
    if (videoCount < scan.video.size() || audioCount < scan.audio.size()) {
        if (!out.Rewind() || !WriteMp4(out.File(), broken, reference, scan, videoCount, audioCount, &reason)) {
            attempt.reason = reason.empty() ? "the output cannot be written" : reason;
            attempt.unwritable = true;
            return attempt;
        }
    }
    // The report is filled only here, after a fit, so refused references leave no counts behind.
    attempt.fits = true;
    report->videoFrames = videoCount;
    report->audioFrames = audio ? audioCount : 0;
    report->videoSeconds = SecondsOf(video, videoCount);
    size_t audioSamples = report->audioFrames;
    // For PCM, audioFrames counts stored runs, so the seconds come from the PCM frames those runs
    // hold.
    if (pcm) {
        audioSamples = 0;
        for (size_t i = 0; i < report->audioFrames; ++i)
            audioSamples += scan.audio[i].size / audio->pcmFrameBytes;
    }
    report->audioSeconds = SecondsOf(audio, audioSamples);
    // Counts pictures written first but dropped afterwards, by decoding or by the gap rule on the
    // decoded prefix; pictures never written are not included.
    report->framesCutByDecoding = shown - videoCount;
    uint64_t kept = 0;
    for (size_t i = 0; i < videoCount; ++i)
        kept += scan.video[i].size;
    for (size_t i = 0; i < report->audioFrames; ++i)
        kept += scan.audio[i].size;
    // Every payload byte not kept as a sample counts as skipped, including samples the scan found
    // but the cuts removed.
    report->bytesSkipped = (layout.mdatEnd - layout.mdatPayload) - kept;
    // Scales the damaged payload by the reference's seconds per byte: 600 MB of media data against
    // a 300 MB, 60-second reference estimates 120 seconds.
    if (reference.mdatBytes > 0 && reference.durationSeconds > 0)
        report->estimatedSeconds =
            double(layout.mdatEnd - layout.mdatPayload) * reference.durationSeconds / double(reference.mdatBytes);
    return attempt;
}

RepairReport RepairMp4(const RepairRequest& request, const ByteView& broken, RepairReport report,
                       const RepairProgressFn& progress)
{
    report.container = "MP4";
    const Mp4Layout layout = ReadLayout(broken);
    Mp4Movie own;
    std::string ownReason;
    // own is usable only when the moov box is present and also parses.
    const bool ownMoov = layout.hasMoov && ReadMp4Movie(broken, &own, &ownReason);
    // A recording whose index parses and names only bytes inside the file is reported healthy and
    // is not rewritten.
    if (ownMoov && own.indexInsideFile) {
        report.outcome = RepairOutcome::Healthy;
        report.reason = "its index is whole and every sample it names is in the file";
        report.videoSeconds = own.durationSeconds;
        return report;
    }
    if (!layout.hasMdat || layout.mdatEnd <= layout.mdatPayload) {
        report.failure = RepairFailure::NothingToRecover;
        report.reason = "it holds no media data (no mdat)";
        return report;
    }
    // One temporary output serves every candidate; each attempt rewinds it, so only the accepted
    // attempt's bytes are committed.
    AtomicOutput out(request.output);
    if (!out.File()) {
        report.failure = RepairFailure::OutputUnwritable;
        report.reason = "the output " + request.output.string() + " cannot be created";
        return report;
    }

    // A candidate is loaded only when its turn comes, so files after the first reference that fits
    // are never opened.
    struct Candidate {
        std::string name;
        std::function<bool(Mp4Movie*, std::string*)> load;
    };
    std::vector<Candidate> candidates;
    // A reference named by the caller is the only candidate, and it must itself be whole. The
    // recording's own index and neighbouring files are not tried.
    if (request.reference) {
        const fs::path path = *request.reference;
        candidates.push_back({path.string(), [path](Mp4Movie* movie, std::string* reason) {
                                  MappedFile file(path);
                                  if (!file.Ok()) {
                                      *reason = "it cannot be read";
                                      return false;
                                  }
                                  if (!ReadMp4Movie(file.View(), movie, reason))
                                      return false;
                                  if (!movie->indexInsideFile) {
                                      *reason = "it is damaged itself";
                                      return false;
                                  }
                                  return true;
                              }});
    } else {
        if (ownMoov && own.Video())
            candidates.push_back({"its own index", [&own](Mp4Movie* movie, std::string*) {
                                      *movie = own;
                                      return true;
                                  }});
        // Neighbouring recordings follow, in the order ReferenceCandidates gives.
        for (const fs::path& path : ReferenceCandidates(request.broken))
            candidates.push_back({path.string(), [path](Mp4Movie* movie, std::string* reason) {
                                      MappedFile file(path);
                                      return file.Ok() && ReadMp4Movie(file.View(), movie, reason) &&
                                             movie->indexInsideFile;
                                  }});
        // Set for every search without a named reference, whether or not a found candidate later
        // fits.
        report.referenceChosen = true;
    }
    if (candidates.empty()) {
        report.failure = RepairFailure::NoFittingReference;
        report.reason =
            "no reference recording was given and none was found beside it "
            "(same container and camera, healthy)";
        return report;
    }

    RecordingPicture picture;
    picture.ownVideo = ownMoov ? own.Video() : nullptr;
    std::vector<uint8_t> inBand;
    // An SPS found in the media data is preferred; the one in the recording's own index is only a
    // fallback.
    if (FindInBandSps(broken, layout.mdatPayload, layout.mdatEnd, &inBand))
        picture.sps = SpsOf(inBand);
    if (!picture.sps)
        picture.sps = SpsOf(picture.ownVideo);

    // When none fits, only the last refused candidate's reason is reported.
    std::string lastReason;
    for (const Candidate& candidate : candidates) {
        Mp4Movie reference;
        std::string reason;
        if (!candidate.load(&reference, &reason)) {
            lastReason = "the reference " + candidate.name + " cannot be used: " + reason;
            continue;
        }
        // The reference's parameter sets must describe the recording's pictures: a decoder given
        // another size decodes without complaint, so the stream's own SPS decides.
        if (const std::string misfit = Misfit(reference, picture); !misfit.empty()) {
            lastReason = "the reference " + candidate.name + " does not fit: " + misfit;
            continue;
        }
        const Mp4Attempt attempt = RepairMp4With(broken, layout, reference, out, &report, progress);
        // A stop or an unwritable output ends the whole repair at once; any other refusal moves on
        // to the next candidate.
        if (attempt.stopped) {
            report.outcome = RepairOutcome::Stopped;
            report.reason = "stopped";
            return report;
        }
        if (attempt.unwritable) {
            report.failure = RepairFailure::OutputUnwritable;
            report.reason = "the output " + request.output.string() + " cannot be written";
            return report;
        }
        if (!attempt.fits) {
            lastReason = "the reference " + candidate.name + " does not fit: " + attempt.reason;
            continue;
        }
        // The name is recorded before Commit, so a report of an unwritable output still says which
        // reference was chosen.
        report.reference = candidate.name;
        if (!out.Commit()) {
            report.failure = RepairFailure::OutputUnwritable;
            report.reason = "the output " + request.output.string() + " cannot be written";
            return report;
        }
        report.outcome = RepairOutcome::Repaired;
        return report;
    }
    report.failure = RepairFailure::NoFittingReference;
    report.reason = lastReason;
    return report;
}

RepairReport RepairAvi(const RepairRequest& request, const ByteView& broken, RepairReport report,
                       const RepairProgressFn& progress)
{
    report.container = "AVI";
    report.reference = "none needed (the AVI's own stream headers)";
    // Returns a copy of the report marked stopped; every interruption below goes through it.
    const auto stopped = [&report] {
        report.outcome = RepairOutcome::Stopped;
        report.reason = "stopped";
        return report;
    };
    // Scanning is reported once, before ScanAvi, which gives no progress of its own.
    if (!Report(progress, RepairPhase::Scanning, 0, broken.size))
        return stopped();
    const AviScan scan = ScanAvi(broken);
    if (scan.healthy) {
        report.outcome = RepairOutcome::Healthy;
        report.reason = "its index is whole and every chunk is in the file";
        report.videoFrames = scan.videoFrames;
        report.videoSeconds = scan.fps > 0 ? scan.videoFrames / scan.fps : 0;
        return report;
    }
    // A scan that is neither healthy nor free of a reason has nothing to recover, and its reason
    // is passed on.
    if (!scan.reason.empty()) {
        report.failure = RepairFailure::NothingToRecover;
        report.reason = scan.reason;
        return report;
    }
    // Only these four handler codes, in exactly this case, are taken as H.264.
    if (scan.videoHandler != "H264" && scan.videoHandler != "h264" && scan.videoHandler != "X264" &&
        scan.videoHandler != "avc1") {
        report.failure = RepairFailure::NothingToRecover;
        report.reason = "its video is " + scan.videoHandler + ", not H.264";
        return report;
    }
    AtomicOutput out(request.output);
    if (!out.File()) {
        report.failure = RepairFailure::OutputUnwritable;
        report.reason = "the output " + request.output.string() + " cannot be created";
        return report;
    }
    std::string reason;
    if (!Report(progress, RepairPhase::Writing, 0, 0))
        return stopped();
    // The first write keeps every scanned frame; decoding it then tells how many can stay.
    if (!WriteAvi(out.File(), broken, scan, scan.videoFrames, &reason) || !out.Flush()) {
        report.failure = RepairFailure::OutputUnwritable;
        report.reason = reason.empty() ? "the output cannot be written" : reason;
        return report;
    }
    if (!Report(progress, RepairPhase::Checking, 0, 0))
        return stopped();
    const DecodeResult decoded = DecodeOnce(out.Temp(), true, Stream::Video, DecodeTimeoutSeconds(out.Temp()));
    if (decoded.frames == 0) {
        report.failure = RepairFailure::NothingToRecover;
        report.reason = "no picture of it decodes";
        return report;
    }
    uint32_t frames = scan.videoFrames;
    // When fewer frames decode than were scanned, the file is rewritten with that prefix; when as
    // many or more decode, the first write stands.
    if (decoded.frames < frames) {
        frames = uint32_t(decoded.frames);
        if (!out.Rewind() || !WriteAvi(out.File(), broken, scan, frames, &reason)) {
            report.failure = RepairFailure::OutputUnwritable;
            report.reason = reason.empty() ? "the output cannot be written" : reason;
            return report;
        }
    }
    if (!out.Commit()) {
        report.failure = RepairFailure::OutputUnwritable;
        report.reason = "the output " + request.output.string() + " cannot be written";
        return report;
    }
    report.outcome = RepairOutcome::Repaired;
    report.videoFrames = frames;
    report.framesCutByDecoding = scan.videoFrames - frames;
    report.videoSeconds = scan.fps > 0 ? frames / scan.fps : 0;
    // Audio length comes from the byte rate: 4,800,000 audio bytes at 192,000 bytes per second
    // give 25 seconds.
    report.audioSeconds = scan.audioBytesPerSecond ? double(scan.audioBytes) / scan.audioBytesPerSecond : 0;
    report.bytesSkipped = scan.bytesSkipped;
    const double keptBytes = double(scan.keptEnd - scan.moviTag);
    const double moviBytes = keptBytes + double(scan.bytesSkipped);
    // Estimates the full length from the share kept: 10 seconds of video in 50 MB kept, plus 50 MB
    // skipped, estimates 20 seconds.
    report.estimatedSeconds = keptBytes > 0 ? report.videoSeconds * moviBytes / keptBytes : 0;
    return report;
}

}  // namespace

RepairReport RepairRecording(const RepairRequest& request, const RepairProgressFn& progress)
{
    RepairReport report;
    MappedFile broken(request.broken);
    // A file that cannot be opened or mapped ends the repair before hashing or any container
    // check.
    if (!broken.Ok()) {
        report.failure = RepairFailure::NothingToRecover;
        report.reason = "it cannot be read";
        return report;
    }
    report.originalBytes = broken.View().size;
    bool stopped = false;
    // The original is hashed first, so every later report, failed or not, carries its digest.
    report.originalSha256 = Sha256(broken.View(), progress, &stopped);
    if (stopped) {
        report.outcome = RepairOutcome::Stopped;
        report.reason = "stopped";
        return report;
    }
    // A RIFF header sends the file to the AVI repair whatever its extension. A file named .avi
    // without one is refused rather than read as MP4, and every other file is treated as MP4.
    if (broken.View().Tag(0) == "RIFF")
        return RepairAvi(request, broken.View(), report, progress);
    const std::string extension = Lower(request.broken.extension().string());
    if (extension == ".avi") {
        report.container = "AVI";
        report.failure = RepairFailure::NothingToRecover;
        report.reason = "it is not an AVI file (no RIFF header)";
        return report;
    }
    return RepairMp4(request, broken.View(), report, progress);
}

bool LooksCut(const std::filesystem::path& file)
{
    MappedFile mapped(file);
    // A file that cannot be read is not called cut.
    if (!mapped.Ok())
        return false;
    const ByteView& view = mapped.View();
    if (view.Tag(0) == "RIFF") {
        // Only RIFF files whose form type is "AVI " are walked; other RIFF forms are never called
        // cut.
        if (view.Tag(8) != "AVI ")
            return false;
        bool movi = false, moviCut = false, idx1 = false;
        // Chunks are walked from offset 12, each taking an 8-byte header, its size and one pad
        // byte when the size is odd. A chunk at 12 of size 4097 puts the next at 4118.
        for (size_t p = 12; view.Has(p, 8);) {
            const uint64_t size = view.Le32(p + 4);
            const uint64_t next = uint64_t(p) + 8 + size + (size & 1);
            if (view.Tag(p) == "LIST" && view.Tag(p + 8) == "movi") {
                movi = true;
                // The movi list is cut when its declared end lies past the end of the file.
                moviCut = uint64_t(p) + 8 + size > view.size;
            }
            // An index counts only when it follows the movi list and lies wholly inside the file.
            if (view.Tag(p) == "idx1" && movi && uint64_t(p) + 8 + size <= view.size)
                idx1 = true;
            // The walk stops before a chunk that would start past the end, so a truncated last
            // chunk ends it.
            if (next > view.size)
                break;
            p = size_t(next);
        }
        // An AVI is cut when it has a movi list that is itself truncated or is not followed by a
        // whole idx1.
        return movi && (moviCut || !idx1);
    }
    const Mp4Layout layout = ReadLayout(view);
    // Without media data, even after the fallback search near the start, nothing could have been
    // cut from it.
    if (!layout.hasMdat)
        return false;
    Box box;
    bool wholeMoov = false;
    // Any complete top-level moov counts; a moov whose box runs past the end of the file does not.
    for (size_t offset = 0; ReadBox(view, offset, &box) && box.end > offset; offset = box.end)
        wholeMoov |= box.type == "moov" && box.complete;
    // No whole moov means the recording stopped before its index was written.
    if (!wholeMoov)
        return true;
    // A whole moov that does not parse is damage of another kind, not a cut.
    Mp4Movie movie;
    std::string reason;
    // A parsed index that names samples beyond the file also means the data was cut; a moov that
    // fails to parse yields false.
    return ReadMp4Movie(view, &movie, &reason) && !movie.indexInsideFile;
}

}  // namespace korvi::repair

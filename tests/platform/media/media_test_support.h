// Helpers for the media and playback tests: clips made with scripts/make-clip at test time,
// GStreamer features hidden from the registry, waiting on the Qt event loop, reading pixels.
#pragma once
#include <QImage>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include "wait_until.h"

namespace korvi::test {

struct ClipRequest {
    std::string name = "clip.mp4";  // the extension picks the container, in any letter case
    std::string size = "320x240";
    int seconds = 2;
    int fps = 30;
    std::string audio;  // "", "aac", "pcm" or "none"
    std::string codec;  // "" (H.264) or "h265"
    int motion = 0;     // pixels the pattern moves sideways each frame: every frame differs
    int bframes = 0;    // B-frames between reference pictures: decode order is not presentation order
};

// The clip, made once per test process in a folder removed at exit. Fails the test when
// make-clip does.
std::filesystem::path MakeClip(const ClipRequest& request);
inline std::filesystem::path MakeClip(const std::string& name, int seconds = 2, const std::string& audio = "",
                                      const std::string& size = "320x240")
{
    ClipRequest request;
    request.name = name;
    request.seconds = seconds;
    request.audio = audio;
    request.size = size;
    return MakeClip(request);
}

// A copy of the first `bytes` bytes of `file`, as a power loss leaves a recording.
std::filesystem::path TruncatedCopy(const std::filesystem::path& file, std::uintmax_t bytes, const std::string& name);

// A copy of `file` under another name, in the clips folder or below it.
std::filesystem::path CopyAs(const std::filesystem::path& file, const std::string& relativeName);

// Things in `folder` that are no regular file, each named like a recording: a FIFO nobody
// writes, a listening socket and a link to a character device. What reads them as a file
// blocks or never ends. The socket lives as long as the returned object.
struct SpecialFiles {
    SpecialFiles(const std::filesystem::path& folder);
    ~SpecialFiles();
    SpecialFiles(const SpecialFiles&) = delete;
    SpecialFiles& operator=(const SpecialFiles&) = delete;

    std::filesystem::path fifo, socket, device;
    std::vector<std::filesystem::path> All() const { return {fifo, socket, device}; }

private:
    int socketFd_ = -1;
};

// Hides GStreamer element factories from the default registry while it lives, so that creating
// them fails as on a machine where they are not installed.
class HiddenFeatures {
public:
    explicit HiddenFeatures(const std::vector<std::string>& names);
    ~HiddenFeatures();
    HiddenFeatures(const HiddenFeatures&) = delete;
    HiddenFeatures& operator=(const HiddenFeatures&) = delete;

private:
    std::vector<void*> hidden_;
};

// Four patches of the test pattern, away from its edges and from its noise strip, on a grid that
// flipping or mirroring maps onto itself: top (cyan, magenta) over bottom (purple, black).
enum class Patch { Cyan, Magenta, Purple, Black, Other };
Patch PatchAt(const QImage& image, double fx, double fy);
struct Corners {
    Patch topLeft, topRight, bottomLeft, bottomRight;
    friend bool operator==(const Corners&, const Corners&) = default;
};
Corners CornersOf(const QImage& image);
std::string DescribePixels(const QImage& image);
constexpr Corners kUpright{Patch::Cyan, Patch::Magenta, Patch::Purple, Patch::Black};
constexpr Corners kFlipped{Patch::Purple, Patch::Black, Patch::Cyan, Patch::Magenta};
constexpr Corners kMirrored{Patch::Magenta, Patch::Cyan, Patch::Black, Patch::Purple};
constexpr Corners kFlippedAndMirrored{Patch::Black, Patch::Purple, Patch::Magenta, Patch::Cyan};

// The mean luma (0..255) around a point.
double LumaAt(const QImage& image, double fx, double fy);

}  // namespace korvi::test

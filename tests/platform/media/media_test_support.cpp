// Clips, hidden features, event-loop waits and pixel checks for the media tests.
#include "media_test_support.h"

#include "run_process.h"
#include "temp_dir.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gst/gst.h>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>

namespace korvi::test {

namespace {

// Every clip, truncated copy and renamed copy lives in this one TempDir, made on the first call
// and kept until the process exits, so clips outlive the test that made them and later tests reuse
// them.
TempDir& ClipFolder()
{
    static TempDir folder;
    return folder;
}

}  // namespace

std::filesystem::path MakeClip(const ClipRequest& request)
{
    // Cache from the request text to the path made for it, so each distinct request runs make-clip
    // once per process.
    static std::map<std::string, std::filesystem::path> made;
    std::vector<std::string> args{
        "--size", request.size, "--seconds", std::to_string(request.seconds), "--fps", std::to_string(request.fps)};
    // Empty or zero options are left off, so make-clip's own defaults apply. An empty audio and
    // "none" still give different keys and different clips.
    if (!request.audio.empty()) {
        args.push_back("--audio");
        args.push_back(request.audio);
    }
    if (!request.codec.empty()) {
        args.push_back("--codec");
        args.push_back(request.codec);
    }
    if (request.bframes != 0) {
        args.push_back("--bframes");
        args.push_back(std::to_string(request.bframes));
    }
    if (request.motion != 0) {
        args.push_back("--motion");
        args.push_back(std::to_string(request.motion));
    }
    // The key is the file name followed by every argument, e.g. the defaults give "clip.mp4 --size
    // 320x240 --seconds 2 --fps 30", so the same options under two names make two files.
    std::string key = request.name;
    for (const auto& a : args)
        key += " " + a;
    if (auto it = made.find(key); it != made.end())
        return it->second;
    // The size is read before the new entry is added, so the first clip goes to clip0, the next to
    // clip1. Separate folders let two requests share a file name without overwriting each other.
    const auto folder = ClipFolder() / ("clip" + std::to_string(made.size()));
    const auto file = folder / request.name;
    // The output path is put first only after the key is built, so the key never depends on the
    // folder.
    args.insert(args.begin(), file.string());
    const auto result = RunProcess(KORVI_MAKE_CLIP, args);
    EXPECT_EQ(result.exitCode, 0) << "make-clip " << key << ": " << result.err;
    // A failed make-clip is recorded too, so a later identical request gets the same path back
    // without running make-clip or failing again.
    made[key] = file;
    return file;
}

std::filesystem::path TruncatedCopy(const std::filesystem::path& file, std::uintmax_t bytes, const std::string& name)
{
    std::ifstream in(file, std::ios::binary);
    std::string data(bytes, '\0');
    // A file shorter than `bytes` reads short; gcount trims the buffer to what was read, so a
    // count past the end gives a whole copy.
    in.read(data.data(), static_cast<std::streamsize>(bytes));
    data.resize(static_cast<std::size_t>(in.gcount()));
    return ClipFolder().Write(name, data);
}

SpecialFiles::SpecialFiles(const std::filesystem::path& folder)
    : fifo(folder / "fifo.mp4"), socket(folder / "socket.mp4"), device(folder / "device.mp4")
{
    // Nothing ever opens the FIFO for writing, so a reader that opens it blocks.
    EXPECT_EQ(mkfifo(fifo.c_str(), 0644), 0) << std::strerror(errno);
    socketFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path is checked against sun_path's size. strncpy copies at most one byte less into the
    // zeroed address, so the path stays terminated.
    EXPECT_LT(socket.string().size(), sizeof address.sun_path);
    std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(bind(socketFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    // A backlog of one lets a connect queue, but nothing ever accepts.
    EXPECT_EQ(listen(socketFd_, 1), 0);
    std::error_code error;
    // A symlink to /dev/zero needs no privilege, unlike a device node, and reading through it
    // never reaches an end.
    std::filesystem::create_symlink("/dev/zero", device, error);
    EXPECT_FALSE(error) << error.message();
}

SpecialFiles::~SpecialFiles()
{
    // The fd is -1 when socket() failed. Closing it does not unlink the bound socket file from the
    // folder.
    if (socketFd_ >= 0)
        close(socketFd_);
}

std::filesystem::path CopyAs(const std::filesystem::path& file, const std::string& relativeName)
{
    // relativeName may hold subfolders, which are created. An existing target is overwritten, so
    // repeated calls with one name are allowed.
    const auto target = ClipFolder() / relativeName;
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(file, target, std::filesystem::copy_options::overwrite_existing);
    return target;
}

HiddenFeatures::HiddenFeatures(const std::vector<std::string>& names)
{
    // gst_init may be called more than once and makes sure the registry exists before the lookups.
    gst_init(nullptr, nullptr);
    GstRegistry* registry = gst_registry_get();
    for (const auto& name : names) {
        // A name that is not found fails the test, but the other names are still hidden.
        GstPluginFeature* feature = gst_registry_lookup_feature(registry, name.c_str());
        if (!feature) {
            ADD_FAILURE() << "no GStreamer feature " << name;
            continue;
        }
        // The lookup returned a reference of our own, which keeps the feature alive after the
        // registry drops its reference.
        gst_registry_remove_feature(registry, feature);  // we keep our reference
        hidden_.push_back(feature);
    }
}

HiddenFeatures::~HiddenFeatures()
{
    GstRegistry* registry = gst_registry_get();
    for (void* feature : hidden_) {
        // After the registry takes its own reference back, ours is released, so each feature ends
        // with the registry's reference alone.
        gst_registry_add_feature(registry, GST_PLUGIN_FEATURE(feature));  // takes a reference of its own
        gst_object_unref(feature);
    }
}

namespace {

// Both axes are symmetric about 0.5, so a flip or mirror swaps the sample points. On 320x240 the
// columns land at x 127 and 191 and the rows at y 9 and 229, so truncation leaves the mirrored
// pairs one pixel apart.
constexpr double kColumns[2] = {0.4, 0.6};
constexpr double kRows[2] = {0.04, 0.96};

QColor ColourAt(const QImage& image, double fx, double fy)
{
    // fx and fy run from 0 to 1. Scaling by size minus one puts 1.0 on the last pixel.
    return image.pixelColor(static_cast<int>(fx * (image.width() - 1)), static_cast<int>(fy * (image.height() - 1)));
}

}  // namespace

Patch PatchAt(const QImage& image, double fx, double fy)
{
    const QColor c = ColourAt(image, fx, fy);
    struct Reference {
        Patch patch;
        int r, g, b;
    };
    // A colour matches when all three channels are within 49 of a reference. The references lie
    // far enough apart that at most one can match, e.g. (20,230,240) is Cyan.
    for (const auto& ref : {Reference{Patch::Cyan, 0, 255, 255}, Reference{Patch::Magenta, 255, 0, 255},
                            Reference{Patch::Purple, 110, 0, 214}, Reference{Patch::Black, 0, 0, 0}}) {
        if (std::abs(c.red() - ref.r) < 50 && std::abs(c.green() - ref.g) < 50 && std::abs(c.blue() - ref.b) < 50)
            return ref.patch;
    }
    return Patch::Other;
}

Corners CornersOf(const QImage& image)
{
    // The argument order follows the field order of Corners: top row left to right, then bottom
    // row.
    return {PatchAt(image, kColumns[0], kRows[0]), PatchAt(image, kColumns[1], kRows[0]),
            PatchAt(image, kColumns[0], kRows[1]), PatchAt(image, kColumns[1], kRows[1])};
}

std::string DescribePixels(const QImage& image)
{
    std::string text;
    // The points come in the same order as CornersOf, e.g. an upright frame prints
    // "(0,255,255)(255,0,255)(110,0,214)(0,0,0)" plus decoder error.
    for (double fy : kRows) {
        for (double fx : kColumns) {
            const QColor c = ColourAt(image, fx, fy);
            text +=
                "(" + std::to_string(c.red()) + "," + std::to_string(c.green()) + "," + std::to_string(c.blue()) + ")";
        }
    }
    return text;
}

double LumaAt(const QImage& image, double fx, double fy)
{
    double sum = 0;
    int count = 0;
    const int cx = static_cast<int>(fx * (image.width() - 1));
    const int cy = static_cast<int>(fy * (image.height() - 1));
    // The 5x5 window is clipped at the borders, so a point in a corner averages only 9 pixels.
    for (int y = cy - 2; y <= cy + 2; ++y) {
        for (int x = cx - 2; x <= cx + 2; ++x) {
            if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
                continue;
            const QColor c = image.pixelColor(x, y);
            // The Rec. 601 weights sum to 1, so the mean stays within 0..255.
            sum += 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue();
            ++count;
        }
    }
    // count is zero only for an image with no pixels, which yields 0.
    return count ? sum / count : 0;
}

}  // namespace korvi::test

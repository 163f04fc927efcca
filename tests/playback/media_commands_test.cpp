// korvi-tool probe, frame and play, run as a user runs them.
#include "media_test_support.h"
#include "registry_sandbox.h"
#include "run_process.h"
#include "temp_dir.h"

#include <gst/gst.h>
#include <gtest/gtest.h>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <regex>

using namespace korvi::test;

namespace {

// An environment variable for the tool runs of one test.
class ScopedEnv {
public:
    // Sets the variable with overwrite on, so a value already there is replaced for the scope; the
    // tool runs started meanwhile inherit it, because setenv changes this process's own
    // environment. The destructor unsets the variable outright.
    ScopedEnv(const char* name, const std::string& value) : name_(name) { setenv(name, value.c_str(), 1); }
    ~ScopedEnv() { unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Holds the caller's pointer, not a copy, so the name must outlive the object; every use here
    // passes a string literal.
    const char* name_;
};

// A clip with H.265 video and no sound track; the tests below expect the tool to refuse it with
// "no decoder for video/x-h265".
std::filesystem::path H265Clip()
{
    ClipRequest request;
    request.name = "h265.mp4";
    request.codec = "h265";
    request.audio = "none";
    return MakeClip(request);
}

// The four lines are compared whole, so an extra, missing or reordered line fails as surely as a
// wrong value.
TEST(ProbeCommand, PrintsLengthSizeAndStateOfMp4AndAviInAnyLetterCase)
{
    RegistrySandbox registry;
    // Each generated clip is copied under an upper-case and a lower-case name, so the splitter
    // choice must ignore the letter case of the extension.
    for (const auto& [content, name] : {std::pair{"clip.mp4", "REC_F.MP4"},
                                        {"clip.mp4", "rec_f.mp4"},
                                        {"clip.avi", "REC_R.AVI"},
                                        {"clip.avi", "rec_r.avi"}}) {
        const auto file = CopyAs(MakeClip(content), std::string("probe/") + name);
        const auto result = RunTool({"probe", file.string()});
        EXPECT_EQ(result.exitCode, 0) << name << result.err;
        EXPECT_EQ(result.out, "duration_ms=2000\nwidth=320\nheight=240\nstate=2\n") << name;
    }
}

// Covers an empty file, one missing data, a truncated header, a cut file without its index and a
// path that does not exist; each must exit 1 with nothing on stdout and a "korvi-tool: " message
// on stderr.
TEST(ProbeCommand, RefusesWhatCannotBePlayed)
{
    RegistrySandbox registry;
    for (const auto& file :
         {RealData("video/broken/file-scraper__invalid__empty.mp4"),
          RealData("video/broken/file-scraper__invalid__h264_aac_missing_data.mp4"),
          RealData("video/broken/mp4ff__init_truncated.mp4"),
          RealData("video/derived/mp4ff__bbb_prog_10s__cut200000_no-moov.mp4"), registry.dir() / "missing.mp4"}) {
        const auto result = RunTool({"probe", file.string()});
        EXPECT_EQ(result.exitCode, 1) << file;
        EXPECT_EQ(result.out, "") << file;
        EXPECT_NE(result.err.find("korvi-tool: "), std::string::npos) << file;
    }
    // Without a file the exit code is 2, kept apart from the 1 of a file that fails.
    EXPECT_EQ(RunTool({"probe"}).exitCode, 2);
}

TEST(MediaCommands, SayWhyAFileCannotBePlayed)
{
    RegistrySandbox registry;
    TempDir out;
    struct Case {
        std::filesystem::path file;
        std::string verb;    // the message is "korvi-tool: VERB FILE: REASON"
        std::string reason;  // a regular expression
    };
    // The cut copy keeps 40000 bytes of the clip; it and the text file both fail in the demuxer,
    // whose reason ends with the element name, such as "(qtdemux0)".
    const Case cases[] = {
        {H265Clip(), "cannot play", "no decoder for video/x-h265"},
        {TruncatedCopy(MakeClip("clip.mp4"), 40000, "cut.mp4"), "cannot read", ".+ \\(qtdemux[0-9]+\\)"},
        {registry.dir().Write("notes.mp4", "not a recording\n"), "cannot read", ".+ \\(qtdemux[0-9]+\\)"},
        {registry.dir() / "missing.mp4", "cannot open", "no such file"},
    };
    for (const auto& c : cases) {
        const std::string file = c.file.string();
        // All three commands are run on every file and must fail with the same verb and reason, so
        // they share one path for opening a recording.
        for (const std::vector<std::string>& args : {std::vector<std::string>{"probe", file},
                                                     {"play", file},
                                                     {"frame", file, "--at", "0", "-o", (out / "f.jpg").string()}}) {
            const auto result = RunTool(args);
            EXPECT_EQ(result.exitCode, 1) << args[0] << " " << file;
            EXPECT_EQ(result.out, "") << args[0] << " " << file;
            const std::string prefix = "korvi-tool: " + c.verb + " " + file + ": ";
            const auto line = result.err.find(prefix);
            ASSERT_NE(line, std::string::npos) << args[0] << ": " << result.err;
            // The match runs from the end of the prefix to the end of stderr and includes the
            // final newline, so the message must be the last line and nothing may follow it.
            EXPECT_TRUE(std::regex_match(result.err.substr(line + prefix.size()), std::regex(c.reason + "\n")))
                << args[0] << ": " << result.err;
            // The log categories are off unless asked for.
            EXPECT_FALSE(std::regex_search(result.err, std::regex("(^|\n)korvi\\.[a-z]+: "))) << result.err;
        }
    }
}

TEST(MediaCommands, LogCategoriesFollowTheRules)
{
    RegistrySandbox registry;
    const std::string cut = TruncatedCopy(MakeClip("clip.mp4"), 40000, "cut.mp4").string();
    const std::string h265 = H265Clip().string();
    {
        // Turning on only the media category's warnings shows the demuxer error, while the
        // playback category stays silent.
        ScopedEnv rules("QT_LOGGING_RULES", "korvi.media.warning=true");
        const auto result = RunTool({"probe", cut});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.err.find("korvi.media: error from qtdemux"), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find("korvi.playback: "), std::string::npos) << result.err;
    }
    {
        // KORVI_DEBUG makes the playback category log the refusal, yet the rule korvi.media=false
        // still silences the media category, so a rule outranks the debug switch per category.
        ScopedEnv debug("KORVI_DEBUG", "1");
        ScopedEnv rules("QT_LOGGING_RULES", "korvi.media=false");
        const auto result = RunTool({"probe", h265});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.err.find("korvi.playback: cannot play " + h265 + ": no decoder for video/x-h265\n"),
                  std::string::npos)
            << result.err;
        EXPECT_EQ(result.err.find("korvi.media: "), std::string::npos) << result.err;
    }
}

TEST(ProbeCommand, DumpsThePipelineGraphOnAnErrorWhenAskedTo)
{
    RegistrySandbox registry;
    const auto clip = MakeClip("clip.mp4");  // before the variable: gst-launch-1.0 dumps graphs too
    const auto notes = registry.dir().Write("notes.mp4", "not a recording\n");
    TempDir dots;
    // Set only after the clip exists and lasts for the two tool runs below, which inherit it.
    ScopedEnv dump("GST_DEBUG_DUMP_DOT_DIR", dots.path().string());
    const auto dotFiles = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dots.path()))
            if (entry.path().extension() == ".dot")
                names.push_back(entry.path().filename().string());
        return names;
    };
    // A successful probe writes no graph file; only the error path dumps one.
    ASSERT_EQ(RunTool({"probe", clip.string()}).exitCode, 0);
    EXPECT_TRUE(dotFiles().empty());
    ASSERT_EQ(RunTool({"probe", notes.string()}).exitCode, 1);
    const auto names = dotFiles();
    // Exactly one dump, named with "korvi-error", and its contents name the demuxer that failed.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_NE(names[0].find("korvi-error"), std::string::npos) << names[0];
    EXPECT_NE(ReadFile(dots / names[0]).find("qtdemux"), std::string::npos);
}

TEST(FrameCommand, SavesATopDownJpegWithThePictureParameters)
{
    RegistrySandbox registry;
    TempDir out;
    struct Case {
        const char* content;
        std::vector<std::string> options;
        Corners expected;
    };
    const Case cases[] = {
        {"clip.mp4", {}, kUpright},
        {"clip.avi", {"--flip"}, kFlipped},
        {"clip.mp4", {"--mirror"}, kMirrored},
        {"clip.avi", {"--flip", "--mirror"}, kFlippedAndMirrored},
    };
    for (const auto& c : cases) {
        const auto jpeg = out / "frame.jpg";
        // The picture at 1500 ms of the 2 s clip; the flip and mirror options follow before the
        // output path.
        std::vector<std::string> args{"frame", MakeClip(c.content).string(), "--at", "1500"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {"-o", jpeg.string()});
        const auto result = RunTool(args);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const QImage image(QString::fromStdString(jpeg.string()), "JPG");
        // The saved JPEG keeps the clip's 320x240 size, and its corner colours show the
        // orientation.
        ASSERT_EQ(image.size(), QSize(320, 240));
        EXPECT_EQ(CornersOf(image), c.expected) << c.content << " " << c.options.size() << DescribePixels(image);
    }

    const auto bright = out / "bright.jpg";
    ASSERT_EQ(
        RunTool({"frame", MakeClip("clip.mp4").string(), "--at", "0", "--brightness", "120", "-o", bright.string()})
            .exitCode,
        0);
    // In this clip that point is dark without brightness; a brightness of 120 lifts its luma above
    // 90.
    EXPECT_GT(LumaAt(QImage(QString::fromStdString(bright.string()), "JPG"), 0.6, 0.96), 90);
}

TEST(FrameCommand, FailsWithoutWritingWhenThereIsNoFrame)
{
    RegistrySandbox registry;
    TempDir out;
    const auto jpeg = out / "frame.jpg";
    const auto broken = RealData("video/broken/mp4ff__init_truncated.mp4").string();
    // A file with no readable frame and a time far past the 2 s clip both exit 1, and neither
    // leaves the JPEG behind.
    EXPECT_EQ(RunTool({"frame", broken, "--at", "0", "-o", jpeg.string()}).exitCode, 1);
    EXPECT_EQ(RunTool({"frame", MakeClip("clip.mp4").string(), "--at", "60000", "-o", jpeg.string()}).exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(jpeg));
    // A missing -o and a --at that is not a number are usage errors, exit 2.
    EXPECT_EQ(RunTool({"frame", MakeClip("clip.mp4").string(), "--at", "0"}).exitCode, 2);
    EXPECT_EQ(RunTool({"frame", MakeClip("clip.mp4").string(), "--at", "soon", "-o", jpeg.string()}).exitCode, 2);
}

TEST(FrameCommand, PastTheLastPictureSavesTheLastOneAndSaysSo)
{
    RegistrySandbox registry;
    TempDir out;
    ClipRequest moving;
    moving.name = "moving.mp4";
    moving.motion = 4;
    const std::string clip = MakeClip(moving).string();
    const std::string cut =
        RealData("video/derived/carnd-vehicledetection__test_video__cut400000_mdat-truncated.mp4").string();
    struct Case {
        std::string file;
        int atMs;
        int sameAsMs;  // the frame saved
        bool noted;    // says on stderr that it saved the last picture, at a time inside that frame
    };
    // At the exact duration the last frame is saved with no note; on the cut file, whose data
    // stops at 440 ms, both 500 ms and 1520 ms fall back to the frame at 400 ms and say so.
    const Case cases[] = {
        {clip, 2000, 1990, false},  // the duration: the last frame, as the window's end shows it
        {cut, 500, 400, true},      // its data stops at 440 ms
        {cut, 1520, 400, true},
    };
    // The first group is the time asked for, the second the time inside the frame that was saved.
    const std::regex note("korvi-tool: .* has no picture at ([0-9]+) ms; saved its last one, at ([0-9]+) ms\n");
    for (const auto& c : cases) {
        const auto asked = out / "asked.jpg";
        const auto same = out / "same.jpg";
        const auto result = RunTool({"frame", c.file, "--at", std::to_string(c.atMs), "-o", asked.string()});
        EXPECT_EQ(result.exitCode, 0) << c.atMs << result.err;
        std::smatch said;
        if (c.noted) {
            ASSERT_TRUE(std::regex_match(result.err, said, note)) << result.err;
            EXPECT_EQ(std::stoi(said[1]), c.atMs);
            EXPECT_GE(std::stoi(said[2]), c.sameAsMs);
            EXPECT_LT(std::stoi(said[2]), c.sameAsMs + 40);  // one frame at 25 fps
        } else {
            EXPECT_EQ(result.err, "");
        }
        // The reference picture comes from a separate run at the expected time, so both images
        // went through the same JPEG encoding and can be compared exactly.
        ASSERT_EQ(RunTool({"frame", c.file, "--at", std::to_string(c.sameAsMs), "-o", same.string()}).exitCode, 0);
        const QImage expected(QString::fromStdString(same.string()), "JPG");
        EXPECT_EQ(QImage(QString::fromStdString(asked.string()), "JPG"), expected) << c.file << " at " << c.atMs;
        // The frame at 0 must differ from the reference; otherwise the equality above would hold
        // for any frame and prove nothing.
        ASSERT_EQ(RunTool({"frame", c.file, "--at", "0", "-o", same.string()}).exitCode, 0);
        EXPECT_NE(QImage(QString::fromStdString(same.string()), "JPG"), expected) << "the frames must differ";
    }
}


// Runs korvi-tool with its files limited to `bytes`, as on a nearly full card: a write past the
// limit fails (EFBIG) instead of ending the process.
ProcessResult RunToolOnAFullDisk(std::size_t bytes, const std::vector<std::string>& args)
{
    // trap '' XFSZ ignores the signal a write past the limit raises, so the write returns EFBIG
    // instead of killing the tool. ulimit -f counts 512-byte blocks: a limit of 2048 bytes gives
    // "ulimit -f 4". After the script, "sh" becomes $0 and the tool path with its arguments
    // becomes "$@" for exec.
    std::vector<std::string> shell{"-c", "trap '' XFSZ; ulimit -f " + std::to_string(bytes / 512) + "; exec \"$@\"",
                                   "sh", std::string(KORVI_BINARY_DIR) + "/bin/korvi-tool"};
    shell.insert(shell.end(), args.begin(), args.end());
    return RunProcess("/bin/sh", shell);
}

// Every file korvi-tool writes is whole or absent: on a full disk the name asked for keeps what
// it held (nothing, or the old file) and no temporary file stays behind.
TEST(ToolOutput, AFullDiskLeavesNoPartialFile)
{
    RegistrySandbox registry;
    const std::string clip = MakeClip("clip.mp4").string();
    TempDir sidecar;
    // A sidecar of three header lines and 200 timed sentences, one second apart; the seconds field
    // is zero-padded, so s = 65 gives "05".
    std::string gps = "header\nheader\nheader\n";
    for (int s = 0; s < 200; ++s)
        gps += std::to_string(s * 1000) + ":$GPRMC,0312" + (s % 60 < 10 ? "0" : "") + std::to_string(s % 60) +
               ",A,3731.1234,N,12701.5000,E,10.5,87.3,150712,,,A\n";
    const std::string drive = sidecar.Write("REC.gps", gps).string();
    // Each limit is set per command, small enough that the command's output cannot fit.
    const struct {
        const char* name;
        std::vector<std::string> args;  // OUT stands for the file asked for
        std::string old;                // what OUT held before; empty: nothing
        std::size_t limit;
    } cases[] = {
        {"frame", {"frame", clip, "--at", "500", "-o", "OUT"}, "", 2048},
        {"frame over an old picture", {"frame", clip, "--at", "500", "-o", "OUT"}, "old picture", 2048},
        {"gps gpx", {"gps", "gpx", drive, "-o", "OUT"}, "old track", 4096},
        {"demo-card", {"demo-card", "OUT", "--seconds", "2"}, "", 16384},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir out;
        // demo-card writes a directory tree named by OUT; the other commands write a single file.
        const auto target = c.name == std::string("demo-card") ? out / "card" : out / "out.file";
        // Puts the old content in place first, so the test can check that a failed write left it
        // unchanged.
        if (!c.old.empty())
            out.Write(target.filename().string(), c.old);
        std::vector<std::string> args = c.args;
        // Replaces only the argument that equals "OUT" exactly.
        std::replace(args.begin(), args.end(), std::string("OUT"), target.string());
        const auto result = RunToolOnAFullDisk(c.limit, args);
        EXPECT_EQ(result.exitCode, 1) << result.err;
        std::vector<std::string> left;
        // Lists every regular file left anywhere under the directory, so a stray temporary file
        // beside the target is caught too.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(out.path()))
            if (entry.is_regular_file())
                left.push_back(std::filesystem::relative(entry.path(), out.path()).string());
        if (c.name == std::string("demo-card")) {
            // The settings files fit and are whole; the first recording does not, and is absent.
            std::sort(left.begin(), left.end());
            // The two settings files fit within 16384 bytes and must be whole; no partial
            // recording may sit beside them.
            EXPECT_EQ(left, (std::vector<std::string>{"card/Config/setting.ini", "card/Config/setting_pcm.ini"}));
        } else if (c.old.empty()) {
            EXPECT_TRUE(left.empty()) << left.front();
        } else {
            EXPECT_EQ(left, std::vector<std::string>{"out.file"});
            EXPECT_TRUE(ReadFile(target) == c.old) << "the old file was changed";
        }
    }
}

// A FIFO, a socket or a device named like a recording is refused at once, not read forever.
TEST(MediaCommands, RefuseWhatIsNoRegularFile)
{
    RegistrySandbox registry;
    TempDir dir;
    const SpecialFiles special(dir.path());
    const std::string tool = std::string(KORVI_BINARY_DIR) + "/bin/korvi-tool";
    for (const auto& path : special.All()) {
        const std::string file = path.string();
        for (const std::vector<std::string>& args : {std::vector<std::string>{"probe", file},
                                                     {"play", file},
                                                     {"frame", file, "--at", "0", "-o", (dir / "f.jpg").string()}}) {
            // timeout stops the tool after 10 s and exits 124, so a command that blocks reading a
            // FIFO or device shows as 124, not 1.
            std::vector<std::string> limited{"10", tool};
            limited.insert(limited.end(), args.begin(), args.end());
            const auto result = RunProcess("/usr/bin/timeout", limited);  // 124 when it blocked
            EXPECT_EQ(result.exitCode, 1) << args[0] << " " << file;
            EXPECT_NE(result.err.find("korvi-tool: cannot open " + file + ": not a readable file\n"), std::string::npos)
                << args[0] << ": " << result.err;
        }
    }
    // No frame command wrote its output for any of the special files.
    EXPECT_FALSE(std::filesystem::exists(dir / "f.jpg"));
}

TEST(PlayCommand, PlaysToTheEndAndCountsTheFrames)
{
    RegistrySandbox registry;
    // At rate 2 the 2 s clip still ends at 2000 ms and renders more than 30 frames; the dropped
    // count only has to be printed.
    const auto result = RunTool({"play", MakeClip("clip.mp4").string(), "--rate", "2"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("position_ms=2000\n"), std::string::npos) << result.out;
    const auto rendered = result.out.find("frames_rendered=");
    ASSERT_NE(rendered, std::string::npos) << result.out;
    // 16 is the length of "frames_rendered=", so the number starts right after the key.
    EXPECT_GT(std::stoi(result.out.substr(rendered + 16)), 30) << result.out;
    EXPECT_NE(result.out.find("frames_dropped="), std::string::npos) << result.out;

    // With --seconds 0.5 the run stops early: the reported position stays under 3000 ms. 12 below
    // is the length of "position_ms=".
    const auto limited = RunTool({"play", MakeClip("long.mp4", 6).string(), "--seconds", "0.5"});
    ASSERT_EQ(limited.exitCode, 0) << limited.err;
    const auto at = limited.out.find("position_ms=");
    ASSERT_NE(at, std::string::npos);
    EXPECT_LT(std::stoi(limited.out.substr(at + 12)), 3000) << limited.out;

    EXPECT_EQ(RunTool({"play", RealData("video/broken/file-scraper__invalid__empty.mp4").string()}).exitCode, 1);
}

TEST(PlayCommand, NamesThePackageToInstallWhenTheDecoderIsMissing)
{
    RegistrySandbox registry;
    const auto clip = MakeClip("clip.mp4").string();  // made while every plugin is there
    // Initialises GStreamer in this test process only so its registry can be asked where the
    // installed plugins live.
    gst_init(nullptr, nullptr);
    GstPlugin* core = gst_registry_find_plugin(gst_registry_get(), "coreelements");
    ASSERT_NE(core, nullptr);
    // The directory of the core elements plugin is taken as the system plugin directory holding
    // all the plugins listed below.
    const std::filesystem::path system = std::filesystem::path(gst_plugin_get_filename(core)).parent_path();
    gst_object_unref(core);
    // The plugins a recording plays with, each in the Debian package named by the message.
    const std::vector<std::string> needed = {
        "coreelements", "isomp4",       "videoparsersbad", "libav",   "videofilter", "videoconvertscale",
        "app",          "audioconvert", "audioresample",   "audiofx", "volume",      "pulseaudio"};
    struct Case {
        const char* without;
        const char* message;
    };
    const Case cases[] = {
        {"libav",
         "korvi-tool: the video decoder cannot be created: avdec_h264 is not installed (Debian package "
         "gstreamer1.0-libav)\n"},
        {"videofilter", "videoflip is not installed (Debian package gstreamer1.0-plugins-good)\n"},
    };
    for (const auto& c : cases) {
        // A plugin folder and registry of their own, without one plugin, as if its package were not installed.
        TempDir plugins;
        std::filesystem::create_directory(plugins / "lib");
        for (const auto& name : needed) {
            if (name != c.without)
                std::filesystem::create_symlink(system / ("libgst" + name + ".so"),
                                                plugins / "lib" / ("libgst" + name + ".so"));
        }
        // All three variables point into the temporary directory: the tool scans no other plugin
        // path and builds a fresh registry instead of reusing a cached one that still lists the
        // left-out plugin.
        const ScopedEnv systemPath("GST_PLUGIN_SYSTEM_PATH_1_0", (plugins / "lib").string());
        const ScopedEnv extraPath("GST_PLUGIN_PATH_1_0", (plugins / "lib").string());
        const ScopedEnv registryFile("GST_REGISTRY_1_0", (plugins / "registry.bin").string());
        const auto result = RunTool({"play", clip});
        EXPECT_EQ(result.exitCode, 1) << c.without;
        // Each message names the missing element and the package that provides it; only a
        // substring is checked, so other lines may surround it.
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.without << ": " << result.err;
    }
}

// Removes variables from this process's environment (and so from the commands it starts) for
// one scope.
class WithoutEnvironment {
public:
    // Records only variables that are set; unsetting one that is absent is harmless.
    explicit WithoutEnvironment(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            if (const char* value = std::getenv(name))
                saved_[name] = value;
            unsetenv(name);
        }
    }
    // Restores only the saved variables; any that were absent before the scope stay absent.
    ~WithoutEnvironment()
    {
        for (const auto& [name, value] : saved_)
            setenv(name.c_str(), value.c_str(), 1);
    }

private:
    std::map<std::string, std::string> saved_;
};

TEST(MediaCommands, NeedNoDisplayAndPrintNoWarnings)
{
    RegistrySandbox registry;
    TempDir out;
    const auto clip = MakeClip("clip.mp4").string();
    // Without these variables no display server can be reached, so any command that needed one
    // would fail or warn here.
    const WithoutEnvironment noDisplay({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"});
    const std::vector<std::vector<std::string>> commands = {
        {"probe", clip},
        {"frame", clip, "--at", "500", "-o", (out / "x.jpg").string()},
        {"play", clip, "--seconds", "0.5"},
        {"demo-card", (out / "card").string(), "--seconds", "2"},
    };
    for (const auto& args : commands) {
        const auto result = RunTool(args);
        EXPECT_EQ(result.exitCode, 0) << args[0] << ": " << result.err;
        // Stderr must be completely empty, so any warning a library prints at startup also fails
        // the test.
        EXPECT_EQ(result.err, "") << args[0];
    }
}

}  // namespace

// korvi-tool probe, frame and play, run as a user runs them.
#include "media_test_support.h"
#include "registry_sandbox.h"
#include "run_process.h"
#include "temp_dir.h"

#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>

using namespace korvi::test;

namespace {

TEST(ProbeCommand, PrintsLengthSizeAndStateOfMp4AndAviInAnyLetterCase)
{
    RegistrySandbox registry;
    for (const auto& [content, name] : {std::pair{"clip.mp4", "REC_F.MP4"}, {"clip.mp4", "rec_f.mp4"},
                                        {"clip.avi", "REC_R.AVI"}, {"clip.avi", "rec_r.avi"}}) {
        const auto file = CopyAs(MakeClip(content), std::string("probe/") + name);
        const auto result = RunTool({"probe", file.string()});
        EXPECT_EQ(result.exitCode, 0) << name << result.err;
        EXPECT_EQ(result.out, "duration_ms=2000\nwidth=320\nheight=240\nstate=2\n") << name;
    }
}

TEST(ProbeCommand, RefusesWhatCannotBePlayed)
{
    RegistrySandbox registry;
    for (const auto& file : {RealData("video/broken/file-scraper__invalid__empty.mp4"),
                             RealData("video/broken/file-scraper__invalid__h264_aac_missing_data.mp4"),
                             RealData("video/broken/mp4ff__init_truncated.mp4"),
                             RealData("video/derived/mp4ff__bbb_prog_10s__cut200000_no-moov.mp4"),
                             registry.dir() / "missing.mp4"}) {
        const auto result = RunTool({"probe", file.string()});
        EXPECT_EQ(result.exitCode, 1) << file;
        EXPECT_EQ(result.out, "") << file;
        EXPECT_NE(result.err.find("korvi-tool: "), std::string::npos) << file;
    }
    EXPECT_EQ(RunTool({"probe"}).exitCode, 2);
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
        std::vector<std::string> args{"frame", MakeClip(c.content).string(), "--at", "1500"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {"-o", jpeg.string()});
        const auto result = RunTool(args);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const QImage image(QString::fromStdString(jpeg.string()), "JPG");
        ASSERT_EQ(image.size(), QSize(320, 240));
        EXPECT_EQ(CornersOf(image), c.expected) << c.content << " " << c.options.size() << DescribePixels(image);
    }

    const auto bright = out / "bright.jpg";
    ASSERT_EQ(RunTool({"frame", MakeClip("clip.mp4").string(), "--at", "0", "--brightness", "120", "-o", bright.string()}).exitCode, 0);
    EXPECT_GT(LumaAt(QImage(QString::fromStdString(bright.string()), "JPG"), 0.6, 0.96), 90);
}

TEST(FrameCommand, FailsWithoutWritingWhenThereIsNoFrame)
{
    RegistrySandbox registry;
    TempDir out;
    const auto jpeg = out / "frame.jpg";
    const auto broken = RealData("video/broken/mp4ff__init_truncated.mp4").string();
    EXPECT_EQ(RunTool({"frame", broken, "--at", "0", "-o", jpeg.string()}).exitCode, 1);
    EXPECT_EQ(RunTool({"frame", MakeClip("clip.mp4").string(), "--at", "60000", "-o", jpeg.string()}).exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(jpeg));
    EXPECT_EQ(RunTool({"frame", MakeClip("clip.mp4").string(), "--at", "0"}).exitCode, 2);
    EXPECT_EQ(RunTool({"frame", MakeClip("clip.mp4").string(), "--at", "soon", "-o", jpeg.string()}).exitCode, 2);
}

TEST(PlayCommand, PlaysToTheEndAndCountsTheFrames)
{
    RegistrySandbox registry;
    const auto result = RunTool({"play", MakeClip("clip.mp4").string(), "--rate", "2"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("position_ms=2000\n"), std::string::npos) << result.out;
    const auto rendered = result.out.find("frames_rendered=");
    ASSERT_NE(rendered, std::string::npos) << result.out;
    EXPECT_GT(std::stoi(result.out.substr(rendered + 16)), 30) << result.out;
    EXPECT_NE(result.out.find("frames_dropped="), std::string::npos) << result.out;

    const auto limited = RunTool({"play", MakeClip("long.mp4", 6).string(), "--seconds", "0.5"});
    ASSERT_EQ(limited.exitCode, 0) << limited.err;
    const auto at = limited.out.find("position_ms=");
    ASSERT_NE(at, std::string::npos);
    EXPECT_LT(std::stoi(limited.out.substr(at + 12)), 3000) << limited.out;

    EXPECT_EQ(RunTool({"play", RealData("video/broken/file-scraper__invalid__empty.mp4").string()}).exitCode, 1);
}

// Removes variables from this process's environment (and so from the commands it starts) for
// one scope.
class WithoutEnvironment {
public:
    explicit WithoutEnvironment(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            if (const char* value = std::getenv(name))
                saved_[name] = value;
            unsetenv(name);
        }
    }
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
        EXPECT_EQ(result.err, "") << args[0];
    }
}

}  // namespace

// Dragging the position slider of a paused 30 s 1080p30 recording: 31 positions, one every 16 ms as
// mouse moves come, then the release. Two ways side by side in the same run:
//   drag   the moves as key-frame seeks that never wait (ScrubToMs), SetPositionMs on release;
//   old    an accurate seek per move, waited for as every seek once was (SetPositionMs and
//          WaitUntilSettled), and the same on release.
// For each it prints the longest and the total time the caller spent inside the seek calls, and
// the time from the release until the release's picture is painted in the window. The clip is the
// one scripts/bench-media makes.
//
//   QT_QPA_PLATFORM=offscreen build/bin/seek_drag_bench [CLIP] [--runs N]
#include "platform/media/audio_output.h"
#include "platform/media/video_surface.h"
#include "playback/dshow_player.h"

#include <gst/gst.h>
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Pump() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

struct Result {
    double longestMs = 0;
    double totalMs = 0;
    double releaseToPictureMs = 0;
    bool pictureOfTheRelease = false;
};

int FramesDrawn(CDShowGraph& graph)
{
    int drawn = 0;
    if (auto quality = std::dynamic_pointer_cast<IQualProp>(graph.VideoRenderer()))
        quality->get_FramesDrawn(&drawn);
    return drawn;
}

Result Drag(CDShowPlayer& player, bool waitEachMove, int fromMs, int toMs, int releaseMs)
{
    CDShowGraph& graph = *player.GetGraph();
    Result result;
    const auto timed = [&](auto&& call) {
        const auto start = Clock::now();
        call();
        const double spent = MsSince(start);
        result.longestMs = std::max(result.longestMs, spent);
        result.totalMs += spent;
    };
    constexpr int kMoves = 31;
    for (int i = 0; i < kMoves; ++i) {
        const auto move = Clock::now();
        const int at = fromMs + (toMs - fromMs) * i / (kMoves - 1);
        timed([&] {
            if (waitEachMove) {
                player.SetPositionMs(at);
                graph.WaitUntilSettled(10000);
            } else {
                player.ScrubToMs(at);
            }
        });
        // The window's loop runs until the next mouse move.
        while (MsSince(move) < 16)
            Pump();
    }
    const auto release = Clock::now();
    timed([&] {
        player.SetPositionMs(releaseMs);
        if (waitEachMove)
            graph.WaitUntilSettled(10000);
    });
    // The picture is shown when the seek is done and the window has painted what it cued.
    while (graph.IsSeeking() && MsSince(release) < 10000)
        Pump();
    const int drawn = FramesDrawn(graph);
    Pump();
    result.releaseToPictureMs = MsSince(release);
    REFERENCE_TIME start = 0, length = 0;
    result.pictureOfTheRelease = graph.GetCurrentFrameTime(&start, &length) == S_OK && length > 0 &&
                                 start <= releaseMs * kRef100nsPerMs && releaseMs * kRef100nsPerMs < start + length &&
                                 FramesDrawn(graph) >= drawn;
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::string clip = "build/bench/drive-1080p30.mp4";
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else
            clip = arg;
    }
    if (!std::filesystem::exists(clip)) {
        std::fprintf(stderr, "seek_drag_bench: no %s (scripts/bench-media makes it)\n", clip.c_str());
        return 1;
    }
    // The player's usage mark goes to a throw-away registry.
    const auto scratch = std::filesystem::temp_directory_path() / ("korvi-seek-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch);
    setenv("KORVI_USER_REGISTRY", (scratch / "user.reg").c_str(), 1);
    setenv("KORVI_MACHINE_REGISTRY", (scratch / "machine.reg").c_str(), 1);
    // Silent: the drag is about pictures, and a machine without sound plays silently anyway.
    korvi::media::SetAudioOutputFactory([] { return gst_element_factory_make("fakeaudiosink", nullptr); });

    CDShowPlayer player;
    player.Attach(std::make_shared<korvi::media::ImageVideoSurface>(QSize(688, 387)));
    if (!player.Open(clip)) {
        std::fprintf(stderr, "seek_drag_bench: cannot open %s: %s\n", clip.c_str(), player.LastError().c_str());
        return 1;
    }
    CDShowGraph& graph = *player.GetGraph();
    graph.Pause();
    graph.WaitUntilSettled(10000);

    std::printf("31 drag positions 16 ms apart over 5 s .. 25 s of %s, release at 17 777 ms\n", clip.c_str());
    std::printf("%-5s %-4s %14s %14s %20s %8s\n", "run", "way", "longest_ms", "total_ms", "release_to_picture",
                "picture");
    for (int run = 1; run <= runs; ++run) {
        for (const bool old : {false, true}) {
            player.SetPositionMs(2000);
            graph.WaitUntilSettled(10000);
            const Result r = Drag(player, old, 5000, 25000, 17777);
            std::printf("%-5d %-4s %14.1f %14.1f %17.1f ms %8s\n", run, old ? "old" : "drag", r.longestMs, r.totalMs,
                        r.releaseToPictureMs, r.pictureOfTheRelease ? "ok" : "WRONG");
        }
    }
    player.Close();
    std::filesystem::remove_all(scratch);
    return 0;
}

// korvi-tool play: plays a recording through the real pipeline into an off-screen video window
// (and the sound output when there is one) until its end or a time limit, then prints how many
// frames reached the window and how many were dropped.
#include "playback/dshow_player.h"
#include "tool_command.h"
#include "video_window_host.h"

#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <functional>
#include <iostream>
#include <optional>

namespace korvi::tool {
namespace {

constexpr const char* kUsage = "play FILE [--rate R] [--seconds S]";

std::optional<double> ParseNumber(const std::string& text)
{
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        if (used == text.size() && value >= 0)
            return value;
    } catch (...) {
    }
    return std::nullopt;
}

int Counter(IQualProp& quality, HRESULT (IQualProp::*get)(int*))
{
    int value = 0;
    (quality.*get)(&value);
    return value;
}

// Runs the event loop (frames are painted there) until `done` says so.
void RunUntil(const std::function<bool()>& done)
{
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    tick.start(10);
    if (!done())
        loop.exec();
}

int RunPlay(const Args& args)
{
    const ToolCommand self{"play", kUsage, RunPlay};
    std::string file;
    std::optional<double> rate, seconds;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--rate" && hasValue) {
            if (!(rate = ParseNumber(args[++i])) || *rate <= 0)
                return UsageError(self, "--rate takes a positive number");
        } else if (args[i] == "--seconds" && hasValue) {
            if (!(seconds = ParseNumber(args[++i])))
                return UsageError(self, "--seconds takes a number");
        } else if (!args[i].empty() && args[i][0] != '-' && file.empty()) {
            file = args[i];
        } else {
            return UsageError(self, "unexpected argument " + args[i]);
        }
    }
    if (file.empty())
        return UsageError(self, "play needs a FILE");

    using Clock = std::chrono::steady_clock;
    VideoWindowHost host;
    CDShowPlayer player;
    const auto opening = Clock::now();
    if (const int failed = host.OpenRecording(player, file))
        return failed;
    CDShowGraph* graph = player.GetGraph();
    auto quality = std::dynamic_pointer_cast<IQualProp>(graph->VideoRenderer());
    if (!quality)
        return Fail(kExitFailure, "no video renderer for " + file);

    // The cued first frame reaching the window is what the user waits for after opening.
    RunUntil([&] {
        return Counter(*quality, &IQualProp::get_FramesDrawn) > 0 || Clock::now() - opening > std::chrono::seconds(10);
    });
    const auto firstFrame = Clock::now();

    if (rate)
        player.SetPlaybackRate(static_cast<float>(*rate));
    if (!player.Play())
        return Fail(kExitFailure, player.LastError().empty() ? "cannot start " + file : player.LastError());
    const auto started = Clock::now();
    RunUntil([&] {
        if (seconds && Clock::now() - started >= std::chrono::duration<double>(*seconds))
            return true;
        REFERENCE_TIME position = 0, duration = 0;
        graph->GetCurrentPosition(&position);
        graph->GetDuration(&duration);
        return graph->GetState() != CDShowGraph::kRunning || position >= duration;
    });
    REFERENCE_TIME position = 0;
    graph->GetCurrentPosition(&position);
    graph->Stop();

    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    std::cout << "frames_rendered=" << Counter(*quality, &IQualProp::get_FramesDrawn) << '\n'
              << "frames_dropped=" << Counter(*quality, &IQualProp::get_FramesDroppedInRenderer) << '\n'
              << "first_frame_ms=" << duration_cast<milliseconds>(firstFrame - opening).count() << '\n'
              << "position_ms=" << position / kRef100nsPerMs << '\n';
    if (!player.LastError().empty())
        return Fail(kExitFailure, player.LastError());  // streaming stopped before the end
    return kExitOk;
}

}  // namespace

KORVI_TOOL_COMMAND("play", kUsage, RunPlay);

}  // namespace korvi::tool

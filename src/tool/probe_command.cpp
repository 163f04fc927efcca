// korvi-tool probe: opens a recording as the player does and prints its duration, picture size
// and the graph's state.
#include "playback/dshow_player.h"
#include "tool_command.h"
#include "video_window_host.h"

#include <iostream>

namespace korvi::tool {
namespace {

constexpr const char* kUsage = "probe FILE";

int RunProbe(const Args& args)
{
    if (args.size() != 1)
        return UsageError({"probe", kUsage, RunProbe}, "probe takes exactly one FILE");
    const std::string& file = args[0];
    VideoWindowHost host;
    CDShowPlayer player;
    player.Attach(host.window());
    if (player.CheckFilters() == -2)
        return Fail(kExitFailure, "the H.264 decoder (GStreamer's avdec_h264) is not installed");
    if (!player.Open(file))
        return Fail(kExitFailure, "cannot play " + file);
    CDShowGraph* graph = player.GetGraph();
    if (!graph || graph->GetState() == CDShowGraph::kClosed)
        return Fail(kExitFailure, "cannot read " + file);
    std::cout << "duration_ms=" << player.GetDurationMs() << '\n'
              << "width=" << graph->NativeVideoWidth() << '\n'
              << "height=" << graph->NativeVideoHeight() << '\n'
              << "state=" << graph->GetState() << '\n';
    return kExitOk;
}

}  // namespace

KORVI_TOOL_COMMAND("probe", kUsage, RunProbe);

}  // namespace korvi::tool

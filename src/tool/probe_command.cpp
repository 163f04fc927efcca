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
    if (const int failed = host.OpenRecording(player, file))
        return failed;
    CDShowGraph* graph = player.GetGraph();
    std::cout << "duration_ms=" << player.GetDurationMs() << '\n'
              << "width=" << graph->NativeVideoWidth() << '\n'
              << "height=" << graph->NativeVideoHeight() << '\n'
              << "state=" << graph->GetState() << '\n';
    return kExitOk;
}

}  // namespace

KORVI_TOOL_COMMAND("probe", kUsage, RunProbe);

}  // namespace korvi::tool

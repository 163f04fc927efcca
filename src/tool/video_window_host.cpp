// The off-screen video window of the media commands.
#include "video_window_host.h"

#include "playback/dshow_player.h"
#include "tool_command.h"

#include <QCoreApplication>

namespace korvi::tool {

VideoWindowHost::VideoWindowHost()
{
    static int argc = 1;
    static char name[] = "korvi-tool";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        application_ = std::make_unique<QCoreApplication>(argc, argv);
    window_ = std::make_shared<media::ImageVideoSurface>(QSize(kWidth, kHeight));
}

int VideoWindowHost::OpenRecording(CDShowPlayer& player, const std::string& file)
{
    player.Attach(window_);
    // Only the decoder is needed to play: without its companion the recording plays silently, and
    // the brightness filter is never used for recordings.
    if (player.CheckFilters() == -2)
        return Fail(kExitFailure, player.MissingFilter());
    if (!player.Open(file))
        return Fail(kExitFailure, player.LastError().empty() ? "cannot play " + file : player.LastError());
    CDShowGraph* graph = player.GetGraph();
    if (!graph || graph->GetState() == CDShowGraph::kClosed)
        return Fail(kExitFailure, player.LastError().empty() ? "cannot read " + file : player.LastError());
    return kExitOk;
}

VideoWindowHost::~VideoWindowHost()
{
    window_.reset();
    application_.reset();
}

}  // namespace korvi::tool

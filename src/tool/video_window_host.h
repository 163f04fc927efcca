// The off-screen video window that korvi-tool's media commands play into: an image of the main
// window's video size, and the event loop that frames reach it through. No display is needed.
#pragma once
#include "platform/media/video_surface.h"

#include <memory>
#include <string>

class QCoreApplication;
class CDShowPlayer;

namespace korvi::tool {

class VideoWindowHost {
public:
    VideoWindowHost();
    ~VideoWindowHost();
    VideoWindowHost(const VideoWindowHost&) = delete;
    VideoWindowHost& operator=(const VideoWindowHost&) = delete;

    // Binds the player to the window, checks the decoder and opens the file: kExitOk, or the
    // exit code of a failure already reported on stderr.
    int OpenRecording(CDShowPlayer& player, const std::string& file);

    static constexpr int kWidth = 688;
    static constexpr int kHeight = 387;

private:
    std::unique_ptr<QCoreApplication> application_;
    std::shared_ptr<media::ImageVideoSurface> window_;
};

}  // namespace korvi::tool

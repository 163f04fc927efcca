// The off-screen video window that korvi-tool's media commands play into: a QApplication on Qt's
// offscreen platform (unless QT_QPA_PLATFORM asks for another) and a window of the main window's
// video size.
#pragma once
#include <QWidget>
#include <memory>
#include <string>

class QApplication;
class CDShowPlayer;

namespace korvi::tool {

class VideoWindowHost {
public:
    VideoWindowHost();
    ~VideoWindowHost();
    VideoWindowHost(const VideoWindowHost&) = delete;
    VideoWindowHost& operator=(const VideoWindowHost&) = delete;

    QWidget* window() const { return window_.get(); }

    // Binds the player to the window, checks the decoder and opens the file: kExitOk, or the
    // exit code of a failure already reported on stderr.
    int OpenRecording(CDShowPlayer& player, const std::string& file);

    static constexpr int kWidth = 688;
    static constexpr int kHeight = 387;

private:
    std::unique_ptr<QApplication> application_;
    std::unique_ptr<QWidget> window_;
};

}  // namespace korvi::tool

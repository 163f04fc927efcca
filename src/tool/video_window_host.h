// The off-screen video window that korvi-tool's media commands play into: a QApplication on Qt's
// offscreen platform (unless QT_QPA_PLATFORM asks for another) and a window of the main window's
// video size.
#pragma once
#include <QWidget>
#include <memory>

class QApplication;

namespace korvi::tool {

class VideoWindowHost {
public:
    VideoWindowHost();
    ~VideoWindowHost();
    VideoWindowHost(const VideoWindowHost&) = delete;
    VideoWindowHost& operator=(const VideoWindowHost&) = delete;

    QWidget* window() const { return window_.get(); }

    static constexpr int kWidth = 688;
    static constexpr int kHeight = 387;

private:
    std::unique_ptr<QApplication> application_;
    std::unique_ptr<QWidget> window_;
};

}  // namespace korvi::tool

// The off-screen video window of the media commands.
#include "video_window_host.h"

#include <QApplication>
#include <cstdlib>

namespace korvi::tool {

VideoWindowHost::VideoWindowHost()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "korvi-tool";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance())
        application_ = std::make_unique<QApplication>(argc, argv);
    window_ = std::make_unique<QWidget>();
    window_->resize(kWidth, kHeight);
    window_->show();
}

VideoWindowHost::~VideoWindowHost()
{
    window_.reset();
    application_.reset();
}

}  // namespace korvi::tool

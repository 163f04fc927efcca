// Painting frames into the video window on the UI thread.
#include "platform/media/video_window_painter.h"

#include "platform/media/video_frame_store.h"

#include <QEvent>
#include <QPainter>

namespace korvi::media {

VideoWindowPainter::VideoWindowPainter(QWidget* window, std::shared_ptr<VideoFrameStore> frames)
    : window_(window), frames_(std::move(frames))
{
    window->installEventFilter(this);
}

VideoWindowPainter::~VideoWindowPainter()
{
    if (window_)
        window_->removeEventFilter(this);
}

void VideoWindowPainter::FrameReady()
{
    if (repaintPending_.exchange(true))
        return;
    // Deleting this object (on the UI thread) discards a call still queued for it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            repaintPending_ = false;
            if (window_)
                window_->update(frames_->Destination());
        },
        Qt::QueuedConnection);
}

bool VideoWindowPainter::PaintInto(QPainter& painter)
{
    return frames_->Paint(painter);
}

bool VideoWindowPainter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint || watched != window_ || !frames_->HasFrame())
        return false;
    QPainter painter(window_);
    return frames_->Paint(painter);  // with no picture the window paints itself
}

}  // namespace korvi::media

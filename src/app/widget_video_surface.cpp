// Painting frames into the video window.
#include "app/widget_video_surface.h"

#include "platform/media/video_frame_store.h"

#include <QEvent>
#include <QPainter>

namespace korvi::app {

WidgetVideoSurface::WidgetVideoSurface(QWidget* window) : window_(window)
{
    // The filter sees the window's paint events before the window does, so a frame can be drawn in
    // its place.
    if (window_)
        window_->installEventFilter(this);
}

WidgetVideoSurface::~WidgetVideoSurface()
{
    if (window_)
        window_->removeEventFilter(this);
}

// With null frames every paint event passes on to the window itself.
void WidgetVideoSurface::SetFrames(std::shared_ptr<media::VideoFrameStore> frames) { frames_ = std::move(frames); }

void WidgetVideoSurface::Update(const QRect& area)
{
    if (window_)
        window_->update(area);
}

QRect WidgetVideoSurface::Rect() const { return window_ ? window_->rect() : QRect(); }

bool WidgetVideoSurface::IsPainting() const
{
    // Qt repaints a child with the parent that is painting now.
    for (QWidget* w = window_; w; w = w->parentWidget()) {
        if (w->testAttribute(Qt::WA_WState_InPaintEvent))
            return true;
    }
    return false;
}

bool WidgetVideoSurface::IsPaintedBy(const QPainter& painter) const
{
    // Compares the painter's device with the window, so a painter on any other widget or image
    // does not count.
    return window_ && painter.isActive() && painter.device() == window_.data();
}

bool WidgetVideoSurface::eventFilter(QObject* watched, QEvent* event)
{
    // Only this window's paint events with a frame ready are taken; all other events, including
    // paints before the first frame, go on to the window.
    if (event->type() != QEvent::Paint || watched != window_ || !frames_ || !frames_->HasFrame())
        return false;
    QPainter painter(window_);
    // The paint event is consumed only when Paint returns true.
    return frames_->Paint(painter);  // with no picture the window paints itself
}

}  // namespace korvi::app

// The off-screen video surface.
#include "platform/media/video_surface.h"

#include "platform/media/video_frame_store.h"

#include <QPainter>

namespace korvi::media {

ImageVideoSurface::ImageVideoSurface(QSize size) { Resize(size); }

void ImageVideoSurface::SetFrames(std::shared_ptr<VideoFrameStore> frames) { frames_ = std::move(frames); }

void ImageVideoSurface::Update(const QRect&)
{
    // painting_ stops a paint from starting another inside it; without a frame the image stays as
    // it was.
    if (!frames_ || painting_ || !frames_->HasFrame())
        return;
    painting_ = true;
    QPainter painter(&image_);
    frames_->Paint(painter);
    painting_ = false;
}

QRect ImageVideoSurface::Rect() const { return image_.rect(); }

bool ImageVideoSurface::IsPaintedBy(const QPainter& painter) const
{
    return painter.isActive() && painter.device() == &image_;
}

void ImageVideoSurface::Resize(QSize size)
{
    // A zero or negative size still gives a 1x1 image, so painting always has a valid device.
    image_ = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image_.fill(Qt::black);
}

}  // namespace korvi::media

// Handing frames to the video surface on the UI thread.
#include "platform/media/video_surface_link.h"

#include "platform/media/video_frame_store.h"

namespace korvi::media {

VideoSurfaceLink::VideoSurfaceLink(std::shared_ptr<IVideoSurface> surface, std::shared_ptr<VideoFrameStore> frames)
    : surface_(std::move(surface)), frames_(std::move(frames))
{
    surface_->SetFrames(frames_);
}

VideoSurfaceLink::~VideoSurfaceLink() { surface_->SetFrames(nullptr); }

void VideoSurfaceLink::FrameReady()
{
    if (repaintPending_.exchange(true))
        return;
    // Deleting this object (on the UI thread) discards a call still queued for it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            repaintPending_ = false;
            surface_->Update(frames_->Destination());
        },
        Qt::QueuedConnection);
}

bool VideoSurfaceLink::PaintInto(QPainter& painter) { return frames_->Paint(painter); }

}  // namespace korvi::media

// Binds the renderer's frames to one video surface. It lives on the UI thread; the streaming
// thread only tells it that a frame is ready, through the UI thread's event queue, and one repaint
// serves however many frames arrived before it ran.
#pragma once
#include "platform/media/video_surface.h"

#include <QObject>
#include <atomic>
#include <memory>

namespace korvi::media {

class VideoFrameStore;

class VideoSurfaceLink final : public QObject {
public:
    VideoSurfaceLink(std::shared_ptr<IVideoSurface> surface, std::shared_ptr<VideoFrameStore> frames);
    ~VideoSurfaceLink() override;  // detaches the frames from the surface

    IVideoSurface* surface() const { return surface_.get(); }
    // Any thread.
    void FrameReady();
    // UI thread: paints with a painter that is already painting the surface.
    bool PaintInto(QPainter& painter);

private:
    std::shared_ptr<IVideoSurface> surface_;
    std::shared_ptr<VideoFrameStore> frames_;
    std::atomic<bool> repaintPending_{false};
};

}  // namespace korvi::media

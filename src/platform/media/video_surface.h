// Where the windowless renderer shows its picture: a window on the window side, an image off
// screen. The renderer hands the surface its frames; the surface decides when it repaints and paints
// them then, so the media layer needs no widgets.
// Threads: every call on the UI thread (the thread the surface lives on).
#pragma once
#include <QImage>
#include <QRect>
#include <memory>

class QPainter;

namespace korvi::media {

class VideoFrameStore;

class IVideoSurface {
public:
    virtual ~IVideoSurface() = default;
    // The frames to paint on the surface's repaints; null detaches. Shared with the renderer, which
    // may go away before the surface does.
    virtual void SetFrames(std::shared_ptr<VideoFrameStore> frames) = 0;
    // Asks for a repaint of `area` (surface coordinates) soon.
    virtual void Update(const QRect& area) = 0;
    // The whole surface in its own coordinates: where a stretched picture goes.
    virtual QRect Rect() const = 0;
    // True while the surface, or a window it is part of, is painting: a repaint asked for now would
    // start that paint over, frame after frame.
    virtual bool IsPainting() const = 0;
    // True when `painter` is painting this surface now, so a picture can be drawn into it at once.
    virtual bool IsPaintedBy(const QPainter& painter) const = 0;
};

// An off-screen surface: every update paints the latest frame into an image at once. For
// programs and tests that play without a window.
class ImageVideoSurface final : public IVideoSurface {
public:
    explicit ImageVideoSurface(QSize size);

    void SetFrames(std::shared_ptr<VideoFrameStore> frames) override;
    void Update(const QRect& area) override;
    QRect Rect() const override;
    bool IsPainting() const override { return painting_; }
    bool IsPaintedBy(const QPainter& painter) const override;

    // Changes the size; the next update paints at the new size.
    void Resize(QSize size);
    // What was painted so far (black before the first frame).
    const QImage& Image() const { return image_; }

private:
    QImage image_;
    std::shared_ptr<VideoFrameStore> frames_;
    bool painting_ = false;
};

}  // namespace korvi::media

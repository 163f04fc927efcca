// Paints the renderer's picture into the video window. It lives on the UI thread and watches the
// window's paint events; the streaming thread only tells it that a frame is ready, through the
// window's event queue, and one repaint serves however many frames arrived before it ran.
#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <memory>

class QPainter;

namespace korvi::media {

class VideoFrameStore;

class VideoWindowPainter final : public QObject {
public:
    VideoWindowPainter(QWidget* window, std::shared_ptr<VideoFrameStore> frames);
    ~VideoWindowPainter() override;

    QWidget* window() const { return window_; }
    // Any thread.
    void FrameReady();
    // UI thread: paints with a painter that is already painting the window.
    bool PaintInto(QPainter& painter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    std::shared_ptr<VideoFrameStore> frames_;
    std::atomic<bool> repaintPending_{false};
};

}  // namespace korvi::media

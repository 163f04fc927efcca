// The video window as the renderer's surface: the window's paint events draw the latest frame,
// and a window with no picture yet paints itself. UI thread only.
#pragma once
#include "platform/media/video_surface.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace korvi::app {

class WidgetVideoSurface final : public QObject, public media::IVideoSurface {
public:
    explicit WidgetVideoSurface(QWidget* window);
    ~WidgetVideoSurface() override;

    void SetFrames(std::shared_ptr<media::VideoFrameStore> frames) override;
    void Update(const QRect& area) override;
    QRect Rect() const override;
    bool IsPainting() const override;
    bool IsPaintedBy(const QPainter& painter) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;  // the window may be destroyed before the player lets go of it
    std::shared_ptr<media::VideoFrameStore> frames_;
};

}  // namespace korvi::app

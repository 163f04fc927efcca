// What a window keeps of the pixels drawn on it outside its paint events. Qt paints only in paint
// events, so a client-area context (CClientDC) draws here and the window shows these pixels until
// the program invalidates them, as a screen would keep them. Drawing contexts and the window share
// it; the window owns it.
//
// Threads: UI thread only. Coordinates: the window's client area.
#pragma once
#include <QImage>
#include <QRegion>
#include <memory>

class QPaintDevice;

namespace korvi::ui {

class RetainedSurface {
public:
    // The image to draw on, the size of the client area; made on first use, and made again, empty,
    // when the window's size changed since.
    QImage& Image(const QSize& clientSize);
    // Pixels drawn on the image: the window shows them from now on.
    void Drawn(const QRegion& region) { drawn_ += region; }
    // Pixels the program will paint again itself: they are no longer shown from here.
    void Forget(const QRegion& region) { drawn_ -= region; }
    void ForgetAll() { drawn_ = QRegion(); }
    // True when the kept pixels alone show all of `region`, so the window's own painting can be skipped.
    bool Covers(const QRegion& region) const { return image_ && (region - drawn_).isEmpty(); }
    // Shows the kept pixels that fall in `region` on the device (the window's widget, in its paint event).
    void PaintOnto(QPaintDevice* device, const QRegion& region) const;

private:
    std::unique_ptr<QImage> image_;
    QRegion drawn_;
};

}  // namespace korvi::ui

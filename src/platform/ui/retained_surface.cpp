/*
 * Keeps a premultiplied ARGB image the size of the client area, together with the region already
 * drawn on it. A change of size throws both away, and painting copies only drawn pixels.
 */
#include "platform/ui/retained_surface.h"

#include <QPainter>

namespace korvi::ui {

QImage& RetainedSurface::Image(const QSize& clientSize)
{
    // Any change of size drops the old pixels and everything recorded as drawn.
    if (!image_ || image_->size() != clientSize) {
        image_ = std::make_unique<QImage>(clientSize, QImage::Format_ARGB32_Premultiplied);
        image_->fill(Qt::transparent);
        drawn_ = QRegion();
    }
    return *image_;
}

void RetainedSurface::PaintOnto(QPaintDevice* device, const QRegion& region) const
{
    if (!image_ || drawn_.isEmpty())
        return;
    QPainter painter(device);
    // If drawn_ is the top half and region is the left half, only the top-left quarter gets
    // painted.
    painter.setClipRegion(drawn_ & region);
    painter.drawImage(0, 0, *image_);
}

}  // namespace korvi::ui

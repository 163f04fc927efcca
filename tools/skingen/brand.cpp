// The product's mark (a camera lens on the accent tile) and the application icon built from it.
#include "artwork.h"
#include "palette.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace skingen {

void DrawLogoMark(QPainter& p, const QRectF& box)
{
    // Every size scales from the box width; the height is never used. At a width of 32, the corner
    // and ring radii are both 8.64 and the ring pen is 3.2.
    const qreal s = box.width();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, colour::kAccentHi);
    g.setColorAt(1, colour::kAccentLo);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(box, s * 0.27, s * 0.27);
    const QPointF c = box.center();
    p.setBrush(Qt::NoBrush);
    // A white stroked ring goes around the centre, then a filled white dot a tenth of the width in
    // radius.
    p.setPen(QPen(QColor(255, 255, 255, 245), s * 0.10));
    p.drawEllipse(c, s * 0.27, s * 0.27);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 245));
    p.drawEllipse(c, s * 0.10, s * 0.10);
    p.restore();
}

QImage DrawAppIcon(const SkinEntry& e)
{
    // The corners outside the rounded tile stay transparent, and Finish keeps this alpha for the
    // "app-icon" kind.
    QImage img = Canvas(e);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = e.size.width();
    // The tile leaves a 4% margin on each side: at 256 it starts at 10.24 and is 235.52 square,
    // with a corner radius of 56.32.
    const QRectF tile(s * 0.04, s * 0.04, s * 0.92, s * 0.92);
    QLinearGradient bg(tile.topLeft(), tile.bottomLeft());
    bg.setColorAt(0, QColor(0x2e, 0x30, 0x36));
    bg.setColorAt(1, QColor(0x13, 0x14, 0x17));
    p.setPen(QPen(QColor(255, 255, 255, 20), s / 128));
    p.setBrush(bg);
    p.drawRoundedRect(tile, s * 0.22, s * 0.22);

    // The lens centre sits slightly below the middle. Layers go from outside in: accent disc,
    // darker glass, a thin inner ring, the dark pupil and two white highlights.
    const QPointF c(s * 0.5, s * 0.53);
    QLinearGradient ring(c.x() - s * 0.3, c.y() - s * 0.3, c.x() + s * 0.3, c.y() + s * 0.3);
    ring.setColorAt(0, colour::kAccentHi);
    ring.setColorAt(1, colour::kAccentLo);
    p.setPen(Qt::NoPen);
    p.setBrush(ring);
    p.drawEllipse(c, s * 0.31, s * 0.31);
    // The focal point is offset up and to the left of the centre, so the glass is lightest toward
    // the top-left.
    QRadialGradient glass(c, s * 0.24, c - QPointF(s * 0.06, s * 0.08));
    glass.setColorAt(0, QColor(0x2a, 0x2f, 0x38));
    glass.setColorAt(1, QColor(0x06, 0x07, 0x09));
    p.setBrush(glass);
    p.drawEllipse(c, s * 0.235, s * 0.235);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x3a, 0x3e, 0x46), s * 0.012));
    p.drawEllipse(c, s * 0.14, s * 0.14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x0a, 0x0b, 0x0d));
    p.drawEllipse(c, s * 0.085, s * 0.085);
    p.setBrush(QColor(255, 255, 255, 190));
    p.drawEllipse(c + QPointF(-s * 0.085, -s * 0.095), s * 0.038, s * 0.038);
    p.setBrush(QColor(255, 255, 255, 80));
    p.drawEllipse(c + QPointF(s * 0.07, s * 0.08), s * 0.018, s * 0.018);
    // Recording light.
    p.setBrush(QColor(0xf0, 0x47, 0x47));
    // The outline uses the same colour as the bottom of the tile gradient.
    p.setPen(QPen(QColor(0x13, 0x14, 0x17), s * 0.02));
    p.drawEllipse(QPointF(s * 0.79, s * 0.21), s * 0.055, s * 0.055);
    return img;
}

}  // namespace skingen

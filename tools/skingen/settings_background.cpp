// The settings window's background (615 x 667, corners rounded by the window's region): title
// bar with Save and Close, the page-button row, the page title line and the page card that the
// six pages draw on.
#include "artwork.h"
#include "palette.h"
#include "words.h"

#include <QPainterPath>

namespace skingen {

QImage DrawSettingsBackground(const SkinEntry& e)
{
    QImage img = Canvas(e);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const int w = e.size.width(), h = e.size.height();
    p.fillRect(img.rect(), colour::kWindow);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 10, 10);
    p.fillPath(shape, QColor(0x14, 0x15, 0x18));
    p.save();
    p.setClipPath(shape);
    p.fillRect(QRect(0, 0, w, 45), colour::kTitle);
    p.fillRect(QRect(0, 45, w, 1), colour::kBorder);
    // Page buttons stand at y 48, 49 high, from x 2 (KX1) or after the unit radios (KX2).
    p.fillRect(QRect(0, 46, w, 51), colour::kHeader);
    p.fillRect(QRect(0, 97, w, 1), colour::kBorder);
    p.restore();

    DrawLogoMark(p, QRectF(13, 11, 22, 22));
    DrawLabel(p, QRectF(43, 6, 300, 19), Word(933), TextFont(15, QFont::Bold), colour::kText,
              Qt::AlignLeft | Qt::AlignVCenter);
    DrawLabel(p, QRectF(43, 24, 300, 14), QStringLiteral("KORVI Vigilarento"), TextFont(11, QFont::Medium, 0.4),
              colour::kText2, Qt::AlignLeft | Qt::AlignVCenter);

    // Page title line: the window writes the page's name at (14, 108).
    p.setPen(Qt::NoPen);
    p.setBrush(colour::kAccent);
    p.drawRoundedRect(QRectF(6, 110, 3, 17), 1.5, 1.5);
    DrawLabel(p, QRectF(300, 104, 303, 24), Word(934), TextFont(10), colour::kSubtle,
              Qt::AlignRight | Qt::AlignVCenter);

    // The page card: pages are 593 x 519 at (3, 129) and draw transparently over it.
    p.setPen(QPen(colour::kBorder, 1));
    p.setBrush(colour::kCard);
    p.drawRoundedRect(QRectF(3.5, 129.5, 608, 519), 6, 6);
    p.fillRect(QRect(309, 146, 1, 486), colour::kHairline);

    DrawLabel(p, QRectF(14, 650, 590, 16), Word(935), TextFont(10), colour::kSubtle, Qt::AlignLeft | Qt::AlignVCenter);
    p.setPen(QPen(QColor(0x30, 0x32, 0x37), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    return img;
}

}  // namespace skingen

// The extended-mode panel backgrounds, the map strip, the G-sensor graph bands and the speed digits.
#include "artwork.h"
#include "icons.h"
#include "palette.h"
#include "words.h"

#include <QPainterPath>
#include <cmath>

namespace skingen {

namespace {

const QColor kDigitLit(0xff, 0xa2, 0x45);
const QColor kDigitUnlit(0x2b, 0x1b, 0x13);

}  // namespace

void DrawSevenSegment(QPainter& p, QPoint o, int digit, const QColor& lit, const QColor& unlit)
{
    // Segments a..g in a 10 x 15 cell; one clear column each side keeps neighbours apart.
    static const QRect segments[7] = {
        {3, 2, 4, 2}, {7, 4, 2, 3}, {7, 9, 2, 3}, {3, 12, 4, 2}, {1, 9, 2, 3}, {1, 4, 2, 3}, {3, 7, 4, 2},
    };
    static const unsigned char masks[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    const unsigned mask = digit >= 0 && digit <= 9 ? masks[digit] : 0;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int s = 0; s < 7; ++s)
        p.fillRect(segments[s].translated(o), (mask >> s) & 1 ? lit : unlit);
    p.restore();
}

QImage DrawDigit(const SkinEntry& e)
{
    QImage img = Canvas(e);
    QPainter p(&img);
    DrawSevenSegment(p, QPoint(0, 0), e.Param(QStringLiteral("d")).toInt(), kDigitLit, kDigitUnlit);
    return img;
}

QImage DrawPanelBackground(const SkinEntry& e, bool bottom)
{
    QImage img = Canvas(e);
    QPainter p(&img);
    const int w = e.size.width(), h = e.size.height();
    if (bottom) {
        p.fillRect(0, 0, w, h, colour::kBar);
        p.fillRect(0, 0, w, 1, colour::kBorder);
        p.fillRect(0, 1, w, 1, QColor(0x23, 0x24, 0x29));
    } else {
        p.fillRect(0, 0, w, h, colour::kTitle);
        p.fillRect(0, h - 1, w, 1, colour::kBorder);
    }
    return img;
}

QImage DrawMapStrip(const SkinEntry& e)
{
    QImage img = Canvas(e);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = e.size.width(), h = e.size.height();
    p.fillRect(0, 0, w, h, colour::kTitle);
    p.fillRect(0, 0, w, 1, colour::kBorder);
    p.fillRect(0, h - 1, w, 1, colour::kBorder);
    DrawIcon(p, QRectF(6, 0, 20, h), QStringLiteral("map"), colour::kAccentHi, 16);
    DrawLabel(p, QRectF(29, 0, 60, h), Word(918), TextFont(11, QFont::Bold, 1.2), colour::kText,
              Qt::AlignLeft | Qt::AlignVCenter);
    DrawLabel(p, QRectF(100, 0, 60, h), Word(908), TextFont(9, QFont::Bold, 1.0), colour::kSubtle,
              Qt::AlignRight | Qt::AlignVCenter);
    // The read-out lands at (170, 6), 30 x 15, on a black ground: frame exactly that.
    p.setPen(QPen(QColor(0x33, 0x35, 0x3a), 1));
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRectF(165.5, 2.5, 39, 22), 4, 4);
    for (int i = 0; i < 3; ++i)
        DrawSevenSegment(p, QPoint(170 + 10 * i, 6), -1, kDigitLit, kDigitUnlit);
    DrawLabel(p, QRectF(209, 0, 32, h), Word(919), TextFont(10, QFont::Medium), colour::kText2,
              Qt::AlignLeft | Qt::AlignVCenter);
    return img;
}

QImage DrawGraph(const SkinEntry& e)
{
    // Three bands 37 rows high centred on the trace baselines 19, 57 and 95, one clear row above
    // each: the clear rows and the rounded corners let the panel behind show as separators.
    QImage img = Canvas(e);
    QPainter p(&img);
    const int w = e.size.width();
    for (int band = 0; band < 3; ++band) {
        const QRectF r(0, 38 * band + 1, w, 37);
        QPainterPath clip;
        clip.addRoundedRect(r, 4, 4);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(clip, QColor(0x12, 0x13, 0x15));
        p.setClipPath(clip);
        p.setRenderHint(QPainter::Antialiasing, false);
        for (int i = 1; i < 10; ++i)
            p.fillRect(QRectF(qRound(37.2 * i), r.top(), 1, r.height()), QColor(0x1b, 0x1c, 0x20));
        for (qreal dy : {-8.9, 8.9})
            p.fillRect(QRectF(0, std::round(38 * band + 19 + dy), w, 1), QColor(0x18, 0x19, 0x1c));
        const int base = 38 * band + 19;
        for (int x = 0; x < w; x += 4)
            p.fillRect(QRect(x, base, 2, 1), QColor(0x34, 0x36, 0x3c));
        p.restore();
    }
    return img;
}

}  // namespace skingen

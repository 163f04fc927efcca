// The main window's background (1022 x 682): title bar, video card with its transport bar,
// G-sensor panel, slider panel and the recordings column. Every control of the normal layout
// lands on artwork drawn for it here; buttons cut their resting look from these pixels.
#include "artwork.h"
#include "icons.h"
#include "palette.h"
#include "words.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <tuple>

namespace skingen {

namespace {

void Card(QPainter& p, const QRectF& r, const QColor& fill, qreal radius = 6)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour::kBorder, 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
    p.restore();
}

void Caption(QPainter& p, const QRectF& r, const QString& text, const QColor& c = colour::kText2,
             int flags = Qt::AlignLeft | Qt::AlignVCenter)
{
    DrawLabel(p, r, text, TextFont(10, QFont::Bold, 1.1), c, flags);
}

// Keyed copy: pixels in the key colour leave the background as it is, as the program's blit does.
void DrawKeyed(QPainter& p, QPoint at, const QImage* image, QRgb key)
{
    if (!image)
        return;
    QImage copy = image->convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < copy.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(copy.scanLine(y));
        for (int x = 0; x < copy.width(); ++x)
            if ((row[x] & 0xffffff) == (key & 0xffffff))
                row[x] = 0;
    }
    p.drawImage(at, copy);
}

// A key drawn as a keycap; returns its width.
qreal KeyCap(QPainter& p, qreal x, qreal centreY, const QString& key)
{
    const QFont font = TextFont(10, QFont::Bold);
    const qreal w = std::max<qreal>(18, QFontMetricsF(font).horizontalAdvance(key) + 10);
    const QRectF cap(x + 0.5, centreY - 8.5, w, 17);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x3a, 0x3c, 0x42), 1));
    p.setBrush(QColor(0x24, 0x26, 0x2b));
    p.drawRoundedRect(cap, 4, 4);
    p.restore();
    DrawLabel(p, cap, key, font, colour::kText2);
    return w;
}

// The empty middle of the title bar tells what the keys do while a recording plays.
void KeyHints(QPainter& p, const QRectF& area)
{
    const QFont font = TextFont(11);
    const QFontMetricsF fm(font);
    const QString space = Word(938), play = Word(936), step = Word(937);
    const QString left = QString(QChar(0x2190)), right = QString(QChar(0x2192));
    const qreal capW = std::max<qreal>(18, QFontMetricsF(TextFont(10, QFont::Bold)).horizontalAdvance(space) + 10);
    const qreal total = capW + 6 + fm.horizontalAdvance(play) + 22 + 18 + 3 + 18 + 6 + fm.horizontalAdvance(step);
    qreal x = area.center().x() - std::min(total, area.width()) / 2;
    const qreal cy = area.center().y();
    x += KeyCap(p, x, cy, space) + 6;
    DrawLabel(p, QRectF(x, area.top(), fm.horizontalAdvance(play) + 1, area.height()), play, font, colour::kSubtle,
              Qt::AlignLeft | Qt::AlignVCenter);
    x += fm.horizontalAdvance(play) + 22;
    x += KeyCap(p, x, cy, left) + 3;
    x += KeyCap(p, x, cy, right) + 6;
    DrawLabel(p, QRectF(x, area.top(), area.right() - x, area.height()), step, font, colour::kSubtle,
              Qt::AlignLeft | Qt::AlignVCenter);
}

void TitleBar(QPainter& p)
{
    p.fillRect(0, 0, 1022, 46, colour::kTitle);
    p.fillRect(0, 46, 1022, 1, colour::kBorder);
    DrawLogoMark(p, QRectF(12, 13, 26, 26));
    DrawLabel(p, QRectF(46, 10, 100, 18), QStringLiteral("KORVI"), TextFont(16, QFont::Black, 1.5), colour::kText,
              Qt::AlignLeft | Qt::AlignVCenter);
    DrawLabel(p, QRectF(46, 27, 100, 14), QStringLiteral("Vigilarento"), TextFont(11, QFont::Medium, 0.4),
              colour::kText2, Qt::AlignLeft | Qt::AlignVCenter);
    KeyHints(p, QRectF(292, 12, 460, 28));
}

void VideoCard(QPainter& p)
{
    p.fillRect(QRect(2, 77, 690, 437), colour::kBorder);  // 1-pixel frame around video and bar
    // Video area: shows while no recording is open.
    const QRect video(3, 78, 688, 387);
    QRadialGradient g(video.center(), 420);
    g.setColorAt(0, QColor(0x10, 0x11, 0x14));
    g.setColorAt(1, QColor(0x04, 0x04, 0x05));
    p.fillRect(video, g);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x3a, 0x3d, 0x44), 2, Qt::SolidLine, Qt::SquareCap));
    const int m = 16, len = 22;
    const QRectF v = QRectF(video).adjusted(m, m, -m, -m);
    for (const auto& [corner, dx, dy] : {std::tuple{v.topLeft(), 1, 1}, std::tuple{v.topRight(), -1, 1},
                                         std::tuple{v.bottomLeft(), 1, -1}, std::tuple{v.bottomRight(), -1, -1}}) {
        p.drawLine(corner, corner + QPointF(dx * len, 0));
        p.drawLine(corner, corner + QPointF(0, dy * len));
    }
    // Recording light and label, as a camera's own screen shows them.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5a, 0x24, 0x1a));
    p.drawEllipse(QPointF(v.left() + 14, v.top() + 16), 4, 4);
    p.restore();
    DrawLabel(p, QRectF(v.left() + 24, v.top() + 8, 120, 16), Word(900), TextFont(10, QFont::Bold, 1.4),
              colour::kSubtle, Qt::AlignLeft | Qt::AlignVCenter);
    p.save();
    p.setOpacity(0.55);
    DrawLogoMark(p, QRectF(video.center().x() - 26, 214, 52, 52));
    p.restore();
    DrawLabel(p, QRectF(video.left(), 278, video.width(), 22), Word(901), TextFont(16, QFont::Medium), colour::kText2);
    DrawLabel(p, QRectF(video.left(), 302, video.width(), 18), Word(902), TextFont(12), colour::kSubtle);
    // Transport bar under the video.
    p.fillRect(QRect(3, 466, 688, 47), colour::kBar);
    p.fillRect(QRect(436, 477, 1, 24), colour::kHairline);
}

void SensorCard(QPainter& p, const ArtBook& book)
{
    Card(p, QRectF(2.5, 516.5, 434, 163), colour::kCard);
    Caption(p, QRectF(41, 517, 150, 14), Word(903));
    DrawLabel(p, QRectF(200, 517, 210, 14), Word(904), TextFont(10), colour::kSubtle,
              Qt::AlignRight | Qt::AlignVCenter);
    const char* axes[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        const QPointF c(23, 531 + 19 + 38 * i);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(colour::kBorder, 1));
        p.setBrush(QColor(0x22, 0x24, 0x28));
        p.drawEllipse(c, 8.5, 8.5);
        p.restore();
        DrawLabel(p, QRectF(c.x() - 9, c.y() - 9, 18, 18).translated(0, -0.5), QString::fromLatin1(axes[i]),
                  TextFont(11, QFont::Bold), colour::kText);
    }
    DrawKeyed(p, QPoint(41, 531), book.Image(292), qRgb(0, 255, 0));
    // Time axis under the bands: the graph spans the whole recording.
    for (int i = 0; i <= 9; ++i)
        p.fillRect(QRect(41 + qRound(37.2 * i), 647, 1, i == 0 || i == 5 ? 5 : 3), colour::kDim);
    p.fillRect(QRect(410, 647, 1, 5), colour::kDim);
    DrawLabel(p, QRectF(41, 655, 80, 14), Word(905), TextFont(9, QFont::Bold, 1.0), colour::kSubtle,
              Qt::AlignLeft | Qt::AlignVCenter);
    DrawLabel(p, QRectF(331, 655, 80, 14), Word(906), TextFont(9, QFont::Bold, 1.0), colour::kSubtle,
              Qt::AlignRight | Qt::AlignVCenter);
    p.fillRect(QRect(189, 661, 14, 2), colour::kTrace);
    DrawLabel(p, QRectF(207, 655, 80, 14), Word(907), TextFont(10), colour::kSubtle, Qt::AlignLeft | Qt::AlignVCenter);
}

void SliderCard(QPainter& p)
{
    Card(p, QRectF(440.5, 516.5, 250, 163), colour::kCard);
    // Captions above, icons left of the three sliders at 477,544 / 477,582 / 477,620 (179 x 15).
    Caption(p, QRectF(477, 527, 110, 14), Word(908));
    Caption(p, QRectF(477, 565, 150, 14), Word(909));
    Caption(p, QRectF(477, 603, 150, 14), Word(910));
    DrawLabel(p, QRectF(590, 527, 66, 14), QStringLiteral("0.5× – 2×"), TextFont(10), colour::kSubtle,
              Qt::AlignRight | Qt::AlignVCenter);
    DrawIcon(p, QRectF(451, 543, 22, 16), QStringLiteral("speed"), colour::kText2, 17);
    DrawIcon(p, QRectF(451, 619, 22, 16), QStringLiteral("brightness_6"), colour::kText2, 17);
    // Stops under the speed slider (positions 1..9, normal speed in the middle) and the
    // neutral point of brightness; a 15-pixel thumb centre moves 20.5 pixels per step.
    for (int i = 0; i < 9; ++i)
        p.fillRect(QRectF(std::floor(477 + 7.5 + 20.5 * i), 561, 1, i == 4 ? 4 : 3),
                   i == 4 ? colour::kAccent : colour::kDim);
    p.fillRect(QRectF(566, 637, 1, 4), colour::kAccent);
    DrawLabel(p, QRectF(477, 642, 80, 12), Word(911), TextFont(9, QFont::Bold, 0.8), colour::kSubtle,
              Qt::AlignLeft | Qt::AlignVCenter);
    DrawLabel(p, QRectF(576, 642, 80, 12), Word(912), TextFont(9, QFont::Bold, 0.8), colour::kSubtle,
              Qt::AlignRight | Qt::AlignVCenter);
}

void RecordingsColumn(QPainter& p, const ArtBook& book)
{
    p.fillRect(QRect(693, 47, 328, 588), colour::kCard);
    p.fillRect(QRect(693, 47, 1, 588), colour::kBorder);
    // Header: title and the file buttons' group.
    DrawIcon(p, QRectF(699, 52, 18, 20), QStringLiteral("sd_card"), colour::kAccentHi, 16);
    Caption(p, QRectF(721, 53, 140, 18), Word(913), colour::kText);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour::kBorder, 1));
    p.setBrush(QColor(0x13, 0x14, 0x17));
    p.drawRoundedRect(QRectF(868.5, 50.5, 144, 27), 7, 7);
    p.restore();
    // Between the kind filters and the camera filters.
    p.fillRect(QRect(877, 84, 1, 18), colour::kBorder);
    // Column header above the list (the list itself has none): Name 184, Date 51, Size 47, Check 26.
    p.fillRect(QRect(694, 107, 327, 19), colour::kHeader);
    p.fillRect(QRect(694, 107, 327, 1), colour::kHairline);
    for (int x : {878, 929, 976, 1002})
        p.fillRect(QRect(x, 110, 1, 13), QColor(0x2c, 0x2c, 0x2c));
    const QFont head = TextFont(9, QFont::Bold, 0.9);
    DrawLabel(p, QRectF(703, 107, 170, 19), Word(914), head, colour::kSubtle, Qt::AlignLeft | Qt::AlignVCenter);
    DrawLabel(p, QRectF(879, 107, 50, 19), Word(915), head, colour::kSubtle);
    DrawLabel(p, QRectF(930, 107, 46, 19), Word(916), head, colour::kSubtle);
    // The list's own ground and the scroll bar's, for the moments they are not drawn; no track is
    // painted here, since the list places its own scroll bar.
    p.fillRect(QRect(695, 126, 308, 509), colour::kList);
    p.fillRect(QRect(1003, 126, 18, 509), colour::kScrollFill);
    // Map strip in its resting place under the list.
    if (const QImage* strip = book.Image(279))
        p.drawImage(QPoint(695, 635), *strip);
    DrawLabel(p, QRectF(700, 665, 314, 14), QStringLiteral("KORVI Vigilarento  ·  KX1 / KX2"),
              TextFont(9, QFont::Medium, 0.6), colour::kSubtle, Qt::AlignRight | Qt::AlignVCenter);
}

void ToolbarRow(QPainter& p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour::kAccent);
    p.drawEllipse(QPointF(17, 62.5), 3.5, 3.5);
    p.restore();
    Caption(p, QRectF(27, 55, 120, 16), Word(917), colour::kText);
    DrawIcon(p, QRectF(232, 54, 20, 17), QStringLiteral("movie"), colour::kMuted, 16);
    // Picture tools: flip, mirror, capture, extend.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour::kBorder, 1));
    p.setBrush(QColor(0x17, 0x18, 0x1b));
    p.drawRoundedRect(QRectF(540.5, 50.5, 144, 27), 7, 7);
    p.restore();
}

}  // namespace

QImage DrawMainBackground(const SkinEntry& e, const ArtBook& book)
{
    QImage img = Canvas(e);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(img.rect(), colour::kWindow);
    TitleBar(p);
    ToolbarRow(p);
    VideoCard(p);
    SensorCard(p, book);
    SliderCard(p);
    RecordingsColumn(p, book);
    p.setPen(QColor(0x30, 0x32, 0x37));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, 0, e.size.width() - 1, e.size.height() - 1));
    return img;
}

}  // namespace skingen

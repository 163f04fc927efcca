// Images of the non-button controls: slider channels and thumbs, label backgrounds, the model
// box, edit and list fields, the list's scroll bar and check glyphs.
#include "artwork.h"
#include "icons.h"
#include "palette.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace skingen {

namespace {

// The channel's groove, shared by channel, filled channel and the opaque thumb so they line up.
QRectF TrackRect(QSize slider)
{
    const int t = slider.height() >= 20 ? 4 : 3;
    const int y = (slider.height() - t) / 2;
    return QRectF(2, y, slider.width() - 4, t);
}

QBrush FillBrush(const QRectF& track)
{
    QLinearGradient g(track.topLeft(), track.bottomLeft());
    g.setColorAt(0, colour::kAccentHi);
    g.setColorAt(1, colour::kAccent);
    return g;
}

void Rounded(QPainter& p, const QRectF& r, qreal radius, const QBrush& fill, const QColor& border = {})
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(border.isValid() ? QPen(border, 1) : QPen(Qt::NoPen));
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
    p.restore();
}

void DrawKnob(QPainter& p, QPointF c, qreal r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(c.x(), c.y() - r, c.x(), c.y() + r);
    g.setColorAt(0, QColor(0xf4, 0xf5, 0xf7));
    g.setColorAt(1, QColor(0xd4, 0xd6, 0xdb));
    p.setPen(QPen(QColor(0, 0, 0, 120), 1));
    p.setBrush(g);
    p.drawEllipse(c, r - 0.5, r - 0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(colour::kAccent);
    const qreal dot = std::max<qreal>(2, r * 0.36);
    p.drawEllipse(c, dot, dot);
    p.restore();
}

QSize SliderSizeOf(const SkinEntry& thumb, const ArtBook& book)
{
    // The slider a thumb belongs to is the channel placed at the same spot.
    for (const auto& other : book.Entries())
        if (other.Kind() == QLatin1String("slider-channel") && other.place.backgroundId == thumb.place.backgroundId &&
            other.place.at == thumb.place.at)
            return other.size;
    return QSize(thumb.size.width() * 10, thumb.size.height());
}

QImage SliderPart(const SkinEntry& e, const ArtBook& book)
{
    QImage img = Canvas(e);
    QPainter p(&img);
    const QString kind = e.Kind();
    if (kind == QLatin1String("slider-channel")) {
        const QRectF track = TrackRect(e.size);
        Rounded(p, track, track.height() / 2, colour::kTrack);
        p.setPen(QPen(QColor(0, 0, 0, 60), 1));
        p.drawLine(QPointF(track.left() + 2, track.top() + 0.5), QPointF(track.right() - 2, track.top() + 0.5));
    } else if (kind == QLatin1String("slider-fill")) {
        const QRectF track = TrackRect(e.size);
        // Only the left end is ever seen rounded: the slider cuts the fill under its thumb. The
        // square right half overlaps the rounded bar; the winding rule keeps the overlap filled.
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        path.addRoundedRect(track, track.height() / 2, track.height() / 2);
        path.addRect(QRectF(track.center().x(), track.top(), e.size.width() - track.center().x(), track.height()));
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(path.simplified(), FillBrush(track));
    } else {  // slider-thumb
        const bool opaque = e.Param(QStringLiteral("opaque")) == QLatin1String("1");
        const QSize slider = SliderSizeOf(e, book);
        const qreal d = opaque ? e.size.width() : e.size.width() - 2;
        const QPointF c(e.size.width() / 2.0, e.size.height() / 2.0);
        if (opaque) {
            // Blitted without its key whenever the slider redraws at once (the playback timer, a
            // click, a drag, a key): carry the groove under the knob so both ways of drawing look
            // alike. The thumb sits centred on the slider's height.
            const int thumbY = slider.height() / 2 - e.size.height() / 2;
            const QRectF track = TrackRect(slider).translated(0, -thumbY);
            p.fillRect(QRectF(0, track.top(), c.x(), track.height()), FillBrush(track));
            p.fillRect(QRectF(c.x(), track.top(), e.size.width() - c.x(), track.height()), colour::kTrack);
        }
        DrawKnob(p, c, d / 2);
    }
    return img;
}

QImage Chip(const SkinEntry& e)
{
    QImage img = Canvas(e);
    QPainter p(&img);
    const QRectF r(0, 0, e.size.width(), e.size.height());
    if (e.Param(QStringLiteral("tone")) == QLatin1String("accent")) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(0xff, 0x72, 0x3c));
        g.setColorAt(1, QColor(0xf2, 0x4e, 0x1c));
        Rounded(p, r, r.height() / 2, g);
    } else {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(0xd3, 0xd6, 0xdb));
        g.setColorAt(1, QColor(0xbd, 0xc1, 0xc7));
        Rounded(p, r, r.height() / 2, g);
    }
    return img;
}

QImage Inset(const SkinEntry& e)
{
    QImage img = Canvas(e);
    QPainter p(&img);
    const QRectF r(0.5, 0.5, e.size.width() - 1, e.size.height() - 1);
    Rounded(p, r, r.height() / 2, QColor(0x0c, 0x0d, 0x0f), QColor(0x2a, 0x2c, 0x31));
    return img;
}

QImage ComboFace(const SkinEntry& e)
{
    QImage img = Canvas(e);
    QPainter p(&img);
    const QString state = e.BaseState();
    const QRectF face(0.5, 0.5, e.size.width() - 1, e.size.height() - 1);
    QColor fill(0x22, 0x23, 0x27), border(0x36, 0x38, 0x3d), chevron = colour::kText2;
    if (state == QLatin1String("hovered")) {
        fill = QColor(0x2a, 0x2c, 0x31);
        border = QColor(0x4c, 0x4f, 0x56);
        chevron = colour::kText;
    } else if (state == QLatin1String("dropped")) {
        fill = QColor(0x1c, 0x1d, 0x21);
        border = colour::kAccent;
        chevron = colour::kAccentHi;
    }
    Rounded(p, face, 6, fill, border);
    // The box draws its text from x 18 to width - 30: the camera mark and the chevron sit outside it.
    DrawIcon(p, QRectF(2, 0, 16, e.size.height()), QStringLiteral("videocam"),
             state == QLatin1String("normal") ? colour::kMuted : colour::kText2, 14);
    p.fillRect(QRectF(e.size.width() - 27, 7, 1, e.size.height() - 14), border);
    DrawIcon(p, QRectF(e.size.width() - 26, 0, 24, e.size.height()),
             state == QLatin1String("dropped") ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), chevron,
             20);
    return img;
}

QImage ComboArrow(const SkinEntry& e)
{
    QImage img = Canvas(e);
    QPainter p(&img);
    p.fillRect(img.rect(), QColor(0x30, 0x30, 0x30));  // the list's own box colour
    p.fillRect(QRect(0, 3, 1, e.size.height() - 6), QColor(0x44, 0x44, 0x44));
    DrawIcon(p, QRectF(1, 0, e.size.width() - 1, e.size.height()), QStringLiteral("expand_more"), colour::kText2, 18);
    return img;
}

QImage Field(const SkinEntry& e)
{
    QImage img = Canvas(e);
    QPainter p(&img);
    Rounded(p, QRectF(0.5, 0.5, e.size.width() - 1, e.size.height() - 1), 3, QColor(0x26, 0x27, 0x2b),
            QColor(0x3a, 0x3c, 0x41));
    return img;
}

QImage ScrollArrow(const SkinEntry& e)
{
    QImage img = Canvas(e);
    QPainter p(&img);
    const QRectF face(0.5, 1.5, 14, 13);
    Rounded(p, face, 3, QColor(0x1e, 0x1f, 0x23));
    const bool up = e.Param(QStringLiteral("dir")) == QLatin1String("up");
    DrawTriangle(p, QRectF(face.center().x() - 3.5, face.center().y() - 2, 7, 4), up, colour::kText2);
    return img;
}

QImage ScrollTrack(const SkinEntry& e)
{
    QImage img = Canvas(e);
    QPainter p(&img);
    p.fillRect(QRect(7, 0, 4, e.size.height()), QColor(0x18, 0x19, 0x1c));
    return img;
}

QImage ScrollThumb(const SkinEntry& e)
{
    // Stretched to any height: every row is the same, so nothing distorts.
    QImage img = Canvas(e);
    QPainter p(&img);
    p.fillRect(QRect(3, 0, 10, e.size.height()), QColor(0x4a, 0x4d, 0x53));
    p.fillRect(QRect(3, 0, 1, e.size.height()), QColor(0x5a, 0x5d, 0x63));
    p.fillRect(QRect(12, 0, 1, e.size.height()), QColor(0x3b, 0x3e, 0x43));
    return img;
}

QImage CheckGlyphs(const SkinEntry& e)
{
    // Four 18 x 16 cells: unchecked, checked, unchecked disabled, checked disabled.
    QImage img = Canvas(e);
    QPainter p(&img);
    for (int i = 0; i < 4; ++i) {
        const QRectF box(18 * i + 2.5, 1.5, 13, 13);
        const bool checked = i == 1 || i == 3;
        const bool disabled = i >= 2;
        if (!checked)
            Rounded(p, box, 3, disabled ? QColor(0x1b, 0x1c, 0x1f) : QColor(0x17, 0x18, 0x1b),
                    disabled ? QColor(0x3a, 0x3c, 0x41) : QColor(0x7a, 0x7e, 0x86));
        else
            Rounded(p, box, 3, disabled ? QColor(0x4a, 0x2e, 0x25) : colour::kAccent,
                    disabled ? QColor(0x5a, 0x3a, 0x30) : colour::kAccentHi);
        if (checked)
            DrawCheckMark(p, box, disabled ? QColor(0x8a, 0x8a, 0x8a) : QColor(0xfa, 0xfa, 0xfa), 1.8);
    }
    return img;
}

}  // namespace

QImage DrawControlPart(const SkinEntry& e, const ArtBook& book, QString* error)
{
    const QString kind = e.Kind();
    if (kind.startsWith(QLatin1String("slider-")))
        return SliderPart(e, book);
    if (kind == QLatin1String("chip"))
        return Chip(e);
    if (kind == QLatin1String("inset"))
        return Inset(e);
    if (kind == QLatin1String("combo-face"))
        return ComboFace(e);
    if (kind == QLatin1String("combo-item"))
        return Canvas(e);  // a flat fill: its place colour
    if (kind == QLatin1String("combo-arrow"))
        return ComboArrow(e);
    if (kind == QLatin1String("field"))
        return Field(e);
    if (kind == QLatin1String("scroll-arrow"))
        return ScrollArrow(e);
    if (kind == QLatin1String("scroll-track"))
        return ScrollTrack(e);
    if (kind == QLatin1String("scroll-thumb"))
        return ScrollThumb(e);
    if (kind == QLatin1String("check-glyphs"))
        return CheckGlyphs(e);
    *error = QStringLiteral("id %1: unknown art '%2'").arg(e.id).arg(kind);
    return {};
}

}  // namespace skingen

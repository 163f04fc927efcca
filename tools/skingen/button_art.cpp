// Skinned button images. Each button has a resting, a hovered and a pressed image; a check-style
// button's pressed image is its checked look (it shows while pressed or checked), so it carries
// the accent. Art is drawn inside the part of the button no neighbour overlaps.
#include "artwork.h"
#include "icons.h"
#include "palette.h"
#include "words.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace skingen {

namespace {

enum class Look { Normal, Hovered, Pressed, Checked };

// Any state other than the three named, an empty one included, is treated as Normal.
Look LookOf(const SkinEntry& e)
{
    const QString s = e.BaseState();
    if (s == QLatin1String("hovered"))
        return Look::Hovered;
    if (s == QLatin1String("pressed"))
        return Look::Pressed;
    if (s == QLatin1String("checked"))
        return Look::Checked;
    return Look::Normal;
}

// An invalid (default) border colour draws no outline; a valid one is drawn with a 1-pixel pen.
// Painter state is restored afterwards.
void FillRounded(QPainter& p, const QRectF& r, qreal radius, const QBrush& fill, const QColor& border = {})
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(border.isValid() ? QPen(border, 1) : QPen(Qt::NoPen));
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
    p.restore();
}

// Icon buttons: title bar, toolbar, transport and mute buttons.
struct IconStyle {
    qreal inset;   // horizontal inset of the face
    qreal insetY;  // vertical inset of the face
    qreal radius;
    // Icon size in pixels, passed to DrawIcon.
    int iconPx;
    QColor rest;  // icon colour at rest
};

IconStyle IconStyleOf(const QString& style)
{
    if (style == QLatin1String("tool"))
        return {2, 1, 5, 18, colour::kText2};
    if (style == QLatin1String("transport"))
        return {2, 1, 6, 24, QColor(0xcd, 0xd0, 0xd5)};
    if (style == QLatin1String("mute"))
        return {1, 0, 4, 16, colour::kText2};
    // Every unmatched style also lands here, not only title and close.
    return {2, 2, 6, 20, colour::kText2};  // title, close
}

void DrawIconButton(QPainter& p, const SkinEntry& e, const QRectF& free, Look look)
{
    const QString style = e.Param(QStringLiteral("style"));
    const IconStyle s = IconStyleOf(style);
    const QRectF face = free.adjusted(s.inset, s.insetY, -s.inset, -s.insetY);
    const bool close = style == QLatin1String("close");
    QColor icon = s.rest;
    QRectF iconBox = face;
    // Normal paints no background, only the icon; "close" swaps the neutral fills for its own reds
    // on hover and press.
    switch (look) {
    case Look::Normal: break;
    case Look::Hovered:
        FillRounded(p, face, s.radius, close ? QColor(0xd9, 0x3a, 0x30) : colour::kHover);
        icon = close ? QColor(Qt::white) : colour::kText;
        break;
    case Look::Pressed:
        // The half-pixel inset puts the 1-pixel border on pixel centres, and the icon drops one
        // pixel while pressed.
        FillRounded(p, face.adjusted(0.5, 0.5, -0.5, -0.5), s.radius,
                    close ? QColor(0xa8, 0x2a, 0x22) : colour::kSunken, close ? QColor() : colour::kBorder);
        icon = close ? QColor(0xf0, 0xf0, 0xf0) : colour::kText;
        iconBox.translate(0, 1);
        break;
    case Look::Checked:
        FillRounded(p, face.adjusted(0.5, 0.5, -0.5, -0.5), s.radius, WithAlpha(colour::kAccent, 0.20),
                    WithAlpha(colour::kAccent, 0.70));
        icon = colour::kAccentHi;
        break;
    }
    // A missing or non-numeric "rot" parameter gives a rotation of 0.
    DrawIcon(p, iconBox, e.Param(QStringLiteral("icon")), icon, s.iconPx, e.Param(QStringLiteral("rot"), "0").toInt());
}

void DrawPlayButton(QPainter& p, const SkinEntry& e, const QRectF& free, Look look)
{
    // The disc spans the shorter side less a pixel; for example, a 40 x 36 free rect gives r = 17.
    const qreal r = std::min(free.width(), free.height()) / 2 - 1;
    const QPointF c = free.center();
    QColor top = colour::kAccentHi, bottom = colour::kAccent, glyph = Qt::white;
    if (look == Look::Hovered) {
        top = QColor(0xff, 0x9a, 0x6e);
        bottom = QColor(0xff, 0x5e, 0x2a);
    } else if (look == Look::Pressed || look == Look::Checked) {
        top = colour::kAccent;
        bottom = colour::kAccentLo;
        glyph = QColor(0xf6, 0xe2, 0xda);
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    // A translucent black disc, 0.8 lower and 0.6 larger, lies under the face as a shadow.
    p.drawEllipse(c + QPointF(0, 0.8), r + 0.6, r + 0.6);
    QLinearGradient g(c.x(), c.y() - r, c.x(), c.y() + r);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::NoBrush);
    // A faint inner highlight ring, dimmer while pressed.
    p.setPen(QPen(QColor(255, 255, 255, look == Look::Pressed ? 20 : 55), 1));
    p.drawEllipse(c, r - 0.5, r - 0.5);
    p.restore();
    QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // Only Pressed shifts the glyph; Checked shares its colours but stays in place.
    if (look == Look::Pressed)
        box.translate(0, 0.5);
    DrawIcon(p, box, e.Param(QStringLiteral("icon")), glyph, 22);
}

void DrawFilterButton(QPainter& p, const SkinEntry& e, const QRectF& free, Look look)
{
    // Half-pixel insets put the 1-pixel border on pixel centres.
    const QRectF face = free.adjusted(2.5, 3.5, -2.5, -3.5);
    QColor text = colour::kText2;
    switch (look) {
    case Look::Normal: FillRounded(p, face, 5, colour::kFace, colour::kBorder); break;
    case Look::Hovered:
        FillRounded(p, face, 5, colour::kHover, QColor(0x3c, 0x3f, 0x45));
        text = colour::kText;
        break;
    case Look::Pressed:
    case Look::Checked:
        FillRounded(p, face, 5, Mix(colour::kAccent, colour::kCard, 0.30), colour::kAccent);
        text = QColor(0xff, 0xc2, 0xa6);
        break;
    }
    // A margin on both sides: the caption never touches the face's edge (DrawLabel shrinks it).
    QRectF textBox = face.adjusted(2, 0, -2, 0);
    const QString dot = e.Param(QStringLiteral("dot"));
    // An unknown non-empty dot value falls to the normal-kind colour. The dot sits 6 pixels in
    // with radius 2.4 and reaches 8.4, so the caption starts at 8.5.
    if (!dot.isEmpty()) {
        const QColor dc = dot == QLatin1String("event")    ? colour::kKindEvent
                          : dot == QLatin1String("motion") ? colour::kKindMotion
                                                           : colour::kKindNormal;
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(dc);
        p.drawEllipse(QPointF(face.left() + 6, face.center().y()), 2.4, 2.4);
        p.restore();
        textBox.setLeft(face.left() + 8.5);
    }
    // The caption is raised half a pixel, and the "text" parameter passes through Words before
    // drawing.
    DrawLabel(p, textBox.translated(0, -0.5), Words(e.Param(QStringLiteral("text"))), TextFont(10, QFont::Bold), text);
}

void DrawCheckAllButton(QPainter& p, const QRectF& free, Look look)
{
    const QPointF c = free.center();
    // Flooring and adding 0.5 snaps the 12-pixel box so its border lands on pixel centres; for
    // example, a centre of (15, 10.5) puts its corner at (9.5, 4.5).
    const QRectF box(std::floor(c.x() - 6) + 0.5, std::floor(c.y() - 6) + 0.5, 12, 12);
    // The hover backdrop goes down first so the box is drawn over it.
    if (look == Look::Hovered)
        FillRounded(p, free.adjusted(1, 1, -1, -1), 4, colour::kHover);
    if (look == Look::Checked || look == Look::Pressed) {
        FillRounded(p, box, 3, colour::kAccent, colour::kAccentHi);
        DrawCheckMark(p, box, Qt::white, 1.8);
    } else {
        FillRounded(p, box, 3, QColor(0x17, 0x18, 0x1b), look == Look::Hovered ? colour::kText : colour::kMuted);
    }
}

void DrawRadio(QPainter& p, const QRectF& free, Look look)
{
    const QPointF c = free.center();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Pressed keeps the muted ring yet shows a dot in the secondary text colour; only Checked uses
    // the accent.
    const QColor ring = look == Look::Checked   ? colour::kAccent
                        : look == Look::Hovered ? colour::kText2
                                                : colour::kMuted;
    p.setPen(QPen(ring, 1.5));
    p.setBrush(look == Look::Hovered ? QColor(0x1f, 0x21, 0x25) : QColor(0x14, 0x15, 0x18));
    p.drawEllipse(c, 7, 7);
    if (look == Look::Checked || look == Look::Pressed) {
        p.setPen(Qt::NoPen);
        p.setBrush(look == Look::Checked ? colour::kAccentHi : colour::kText2);
        p.drawEllipse(c, 3.6, 3.6);
    }
    p.restore();
}

void DrawSpin(QPainter& p, const SkinEntry& e, const QRectF& free, Look look)
{
    const bool up = e.Param(QStringLiteral("dir")) == QLatin1String("up");
    // The up face is inset half a pixel at its top and the down face at its bottom; the other
    // horizontal edge stays flush with the free rect.
    const QRectF face = free.adjusted(0.5, up ? 0.5 : 0, -0.5, up ? 0 : -0.5);
    // Checked is not singled out: it gets the resting fill but the brighter triangle.
    const QColor fill = look == Look::Hovered   ? QColor(0x3a, 0x3d, 0x44)
                        : look == Look::Pressed ? colour::kAccentLo
                                                : colour::kHover;
    FillRounded(p, face, 2, fill, QColor(0x3a, 0x3d, 0x43));
    const QColor tri = look == Look::Normal ? colour::kText2 : colour::kText;
    // A 7 x 4 triangle centred on the face, pointing up or down according to "dir".
    DrawTriangle(p, QRectF(face.center().x() - 3.5, face.center().y() - 2, 7, 4), up, tri);
}

void DrawPushButton(QPainter& p, const QRectF& free, Look look)
{
    const QRectF face = free.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(face.topLeft(), face.bottomLeft());
    QColor border;
    if (look == Look::Hovered) {
        g.setColorAt(0, QColor(0x38, 0x3b, 0x42));
        g.setColorAt(1, QColor(0x2d, 0x2f, 0x35));
        border = QColor(0x4c, 0x4f, 0x56);
    } else if (look == Look::Pressed || look == Look::Checked) {
        g.setColorAt(0, QColor(0x1a, 0x1b, 0x1f));
        g.setColorAt(1, QColor(0x1e, 0x1f, 0x23));
        border = colour::kAccent;
    } else {
        g.setColorAt(0, QColor(0x30, 0x32, 0x37));
        g.setColorAt(1, QColor(0x26, 0x28, 0x2c));
        border = QColor(0x3d, 0x40, 0x46);
    }
    FillRounded(p, face, 6, g, border);
    // A faint 1-pixel highlight just under the top edge, 5 pixels in from each side, drawn for
    // every look except Pressed.
    if (look != Look::Pressed) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 255, 255, 14), 1));
        p.drawLine(QPointF(face.left() + 5, face.top() + 1), QPointF(face.right() - 5, face.top() + 1));
        p.restore();
    }
}

void DrawUnitRadio(QPainter& p, const QRectF& free, Look look)
{
    const QRectF face = free.adjusted(1.5, 1.5, -1.5, -1.5);
    switch (look) {
    // At rest only the outline is drawn; the inside shows the base.
    case Look::Normal: FillRounded(p, face, 5, Qt::NoBrush, colour::kBorder); break;
    case Look::Hovered: FillRounded(p, face, 5, colour::kHover, QColor(0x3c, 0x3f, 0x45)); break;
    case Look::Pressed:
    case Look::Checked: {
        FillRounded(p, face, 5, WithAlpha(colour::kAccent, 0.18), WithAlpha(colour::kAccent, 0.70));
        // The 3.5-pixel accent bar is clipped to the rounded face so it follows the left corners
        // instead of squaring them.
        QPainterPath clip;
        clip.addRoundedRect(face, 5, 5);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipPath(clip);
        p.fillRect(QRectF(face.left(), face.top(), 3.5, face.height()), colour::kAccent);
        p.restore();
        break;
    }
    }
}

void DrawTab(QPainter& p, const SkinEntry& e, const QRectF& free, Look look)
{
    const qreal w = free.width();
    // A 1-pixel separator sits in the rightmost column of the free rect, 23 pixels tall and
    // starting 13 below its top; the icon and label boxes are one pixel narrower to leave it
    // clear.
    p.fillRect(QRectF(free.right() + 1 - 1, free.top() + 13, 1, 23), colour::kBorder);
    // The layout is fixed from the free rect's top: the face is 43 tall starting at 3, the icon 22
    // tall at 7, the label 15 tall at 29 and, when checked, a 3-pixel accent bar at 45, inset 7 on
    // both sides.
    const QRectF face(free.left() + 2, free.top() + 3, w - 5, 43);
    QColor icon = colour::kText2, text = colour::kText2;
    QFont font = TextFont(11, QFont::Medium);
    if (look == Look::Hovered) {
        FillRounded(p, face, 6, colour::kHover);
        icon = text = colour::kText;
    } else if (look == Look::Checked || look == Look::Pressed) {
        FillRounded(p, face, 6, QColor(0x27, 0x29, 0x2e));
        FillRounded(p, QRectF(face.left() + 7, free.top() + 45, face.width() - 14, 3), 1.5, colour::kAccent);
        icon = colour::kAccentHi;
        text = colour::kText;
        font = TextFont(11, QFont::Bold);
    }
    DrawIcon(p, QRectF(free.left(), free.top() + 7, w - 1, 22), e.Param(QStringLiteral("icon")), icon, 22);
    DrawLabel(p, QRectF(free.left(), free.top() + 29, w - 1, 15), Words(e.Param(QStringLiteral("text"))), font, text);
    const QString badge = e.Param(QStringLiteral("badge"));
    // The badge text is drawn as given, without Words. Its 13 x 11 pill ends 8 pixels in from the
    // right edge and is drawn last, so it lies over the icon.
    if (!badge.isEmpty()) {
        const QRectF pill(free.left() + w - 21, free.top() + 6, 13, 11);
        FillRounded(p, pill, 3, look == Look::Normal ? QColor(0x4a, 0x2a, 0x20) : colour::kAccentLo);
        DrawLabel(p, pill, badge, TextFont(9, QFont::Bold), Qt::white);
    }
}

void DrawLinkButton(QPainter& p, const SkinEntry& e, const QRectF& free, Look look)
{
    // A radius of half the height makes the pill a capsule, and the half-pixel fractions in the
    // insets keep its border on pixel centres.
    QRectF pill = free.adjusted(0.5, 2.5, -0.5, -2.5);
    if (look == Look::Pressed) {
        FillRounded(p, pill, pill.height() / 2, colour::kSunken, colour::kAccent);
        // The shift comes after the fill, so only the icon and text move down half a pixel while
        // pressed.
        pill.translate(0, 0.5);
    } else if (look == Look::Hovered) {
        FillRounded(p, pill, pill.height() / 2, colour::kHover, QColor(0x4c, 0x4f, 0x56));
    } else {
        // Normal and Checked both get the resting face.
        FillRounded(p, pill, pill.height() / 2, colour::kFace, QColor(0x3a, 0x3c, 0x41));
    }
    DrawIcon(p, QRectF(pill.left() + 6, pill.top(), 20, pill.height()), e.Param(QStringLiteral("icon")),
             colour::kAccentHi, 16);
    // The label runs from 30 pixels past the pill's left edge to 22 short of its right edge, where
    // the trailing open-in-new icon begins.
    DrawLabel(p, QRectF(pill.left() + 30, pill.top(), pill.width() - 52, pill.height()).translated(0, -0.5),
              Words(e.Param(QStringLiteral("text"))), TextFont(12, QFont::Medium), colour::kText,
              Qt::AlignVCenter | Qt::AlignLeft);
    DrawIcon(p, QRectF(pill.right() - 22, pill.top(), 16, pill.height()), QStringLiteral("open_in_new"), colour::kText2,
             14);
}

}  // namespace

QImage DrawButton(const SkinEntry& e, const ArtBook& book, QString* error)
{
    const QString style = e.Param(QStringLiteral("style"));
    const QString icon = e.Param(QStringLiteral("icon"));
    // An empty icon parameter skips the check; an unknown one fails before anything is drawn.
    // error must point to a string whenever this or the style check fails, because it is written
    // through without a test.
    if (!icon.isEmpty() && !IsKnownIcon(icon)) {
        *error = QStringLiteral("id %1: unknown icon '%2'").arg(e.id).arg(icon);
        return {};
    }
    QImage img = Canvas(e);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Every style draws inside the free rect, in image coordinates, rather than across the full
    // canvas, so the columns neighbours overlap stay blank.
    const QRectF free = book.FreeRect(e);
    const Look look = LookOf(e);
    // The check, radio, push and unit styles draw from the look alone and read no parameters from
    // the entry.
    if (style == QLatin1String("title") || style == QLatin1String("close") || style == QLatin1String("tool") ||
        style == QLatin1String("transport") || style == QLatin1String("mute"))
        DrawIconButton(p, e, free, look);
    else if (style == QLatin1String("play"))
        DrawPlayButton(p, e, free, look);
    else if (style == QLatin1String("filter"))
        DrawFilterButton(p, e, free, look);
    else if (style == QLatin1String("check"))
        DrawCheckAllButton(p, free, look);
    else if (style == QLatin1String("radio"))
        DrawRadio(p, free, look);
    else if (style == QLatin1String("spin"))
        DrawSpin(p, e, free, look);
    else if (style == QLatin1String("push"))
        DrawPushButton(p, free, look);
    else if (style == QLatin1String("unit"))
        DrawUnitRadio(p, free, look);
    else if (style == QLatin1String("tab"))
        DrawTab(p, e, free, look);
    else if (style == QLatin1String("link"))
        DrawLinkButton(p, e, free, look);
    else {
        *error = QStringLiteral("id %1: unknown button style '%2'").arg(e.id).arg(style);
        // An unknown style yields a null image, which DrawEntry passes straight back to its
        // caller.
        return {};
    }
    return img;
}

}  // namespace skingen

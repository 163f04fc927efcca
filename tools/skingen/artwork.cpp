// Dispatch from an inventory recipe to its drawing function, and the small shared helpers.
#include "artwork.h"

#include "palette.h"
#include "words.h"

#include <QFontMetricsF>

namespace skingen {

QFont TextFont(int pixelSize, QFont::Weight weight, qreal letterSpacing)
{
    QFont f(QStringLiteral("Noto Sans CJK KR"));
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    f.setHintingPreference(QFont::PreferVerticalHinting);
    // Zero keeps the font's default spacing; any other value adds that many pixels between
    // letters.
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

QImage Canvas(const SkinEntry& e)
{
    QImage img(e.size, QImage::Format_ARGB32_Premultiplied);
    // The canvas starts transparent so whatever the recipe leaves unpainted is left for Finish to
    // lay on the base or turn into the key colour.
    img.fill(Qt::transparent);
    return img;
}

void DrawLabel(QPainter& p, const QRectF& box, const QString& text, const QFont& font, const QColor& colour, int flags)
{
    // Save and restore leave the caller's font and pen unchanged.
    p.save();
    // Words in another language may be longer than the English the box was laid out for: a
    // smaller size rather than a cut word.
    QFont fitted = font;
    // The font shrinks one pixel at a time, measuring width only. For example, 12-pixel text 60
    // wide in a 50-wide box tries 11, then 10, and so on, and stops at the first size that fits or
    // at 8. A font with no pixel size skips the loop.
    while (fitted.pixelSize() > 8 && QFontMetricsF(fitted).horizontalAdvance(text) > box.width())
        fitted.setPixelSize(fitted.pixelSize() - 1);
    p.setFont(fitted);
    p.setPen(colour);
    p.drawText(box, flags, text);
    p.restore();
}

// Lower ranks are drawn first. Base crops controls from stored backgrounds, so "bg-" kinds (rank
// 2) must come before the remaining kinds (rank 3).
int DrawingRank(const SkinEntry& e)
{
    const QString kind = e.Kind();
    if (kind == QLatin1String("graph") || kind == QLatin1String("digit"))
        return 0;
    if (kind == QLatin1String("map-strip"))
        return 1;
    if (kind.startsWith(QLatin1String("bg-")))
        return 2;
    return 3;
}

QImage DrawEntry(const SkinEntry& e, const ArtBook& book, QString* error)
{
    // Only the exact kind "btn" reaches DrawButton; any kind not matched here, other
    // "btn"-prefixed kinds included, goes to DrawControlPart.
    const QString kind = e.Kind();
    if (kind == QLatin1String("bg-main"))
        return DrawMainBackground(e, book);
    if (kind == QLatin1String("bg-settings"))
        return DrawSettingsBackground(e);
    if (kind == QLatin1String("bg-panel-bottom") || kind == QLatin1String("bg-panel-top"))
        return DrawPanelBackground(e, kind == QLatin1String("bg-panel-bottom"));
    if (kind == QLatin1String("map-strip"))
        return DrawMapStrip(e);
    if (kind == QLatin1String("graph"))
        return DrawGraph(e);
    if (kind == QLatin1String("digit"))
        return DrawDigit(e);
    if (kind == QLatin1String("app-icon"))
        return DrawAppIcon(e);
    if (kind == QLatin1String("btn"))
        return DrawButton(e, book, error);
    return DrawControlPart(e, book, error);
}

}  // namespace skingen

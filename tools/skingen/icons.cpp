// Icon glyphs and vector shapes.
#include "icons.h"

#include <QFontDatabase>
#include <QPainterPath>
#include <map>

namespace skingen {

namespace {

// Set by LoadIconFont to the first family the loaded file registers; DrawIcon builds its font from
// this, so LoadIconFont has to succeed before any icon is drawn.
QString g_iconFamily;

// Code points from the font's own name table; only the icons the skin draws.
const std::map<QString, char16_t>& IconCodes()
{
    // Built once, on the first call, and shared by IsKnownIcon and DrawIcon. A name missing here
    // is unknown to both.
    static const std::map<QString, char16_t> codes = {
        {QStringLiteral("calendar_today"), 0xe935}, {QStringLiteral("close"), 0xe5cd},
        {QStringLiteral("delete_outline"), 0xe92e}, {QStringLiteral("expand_less"), 0xe5ce},
        {QStringLiteral("expand_more"), 0xe5cf},    {QStringLiteral("fast_forward"), 0xe01f},
        {QStringLiteral("fast_rewind"), 0xe020},    {QStringLiteral("fiber_manual_record"), 0xe061},
        {QStringLiteral("flip"), 0xe3e8},           {QStringLiteral("folder_open"), 0xe2c8},
        {QStringLiteral("fullscreen"), 0xe5d0},     {QStringLiteral("fullscreen_exit"), 0xe5d1},
        {QStringLiteral("info_outline"), 0xe88f},   {QStringLiteral("map"), 0xe55b},
        {QStringLiteral("remove"), 0xe15b},         {QStringLiteral("movie"), 0xe02c},
        {QStringLiteral("open_in_full"), 0xf1ce},   {QStringLiteral("open_in_new"), 0xe89e},
        {QStringLiteral("pause"), 0xe034},          {QStringLiteral("photo_camera"), 0xe412},
        {QStringLiteral("play_arrow"), 0xe037},     {QStringLiteral("playlist_play"), 0xe05f},
        {QStringLiteral("public"), 0xe80b},         {QStringLiteral("save"), 0xe161},
        {QStringLiteral("save_alt"), 0xe171},       {QStringLiteral("schedule"), 0xe8b5},
        {QStringLiteral("sd_card"), 0xe623},        {QStringLiteral("settings"), 0xe8b8},
        {QStringLiteral("skip_next"), 0xe044},      {QStringLiteral("skip_previous"), 0xe045},
        {QStringLiteral("speed"), 0xe9e4},          {QStringLiteral("brightness_6"), 0xe3ab},
        {QStringLiteral("tune"), 0xe429},           {QStringLiteral("videocam"), 0xe04b},
        {QStringLiteral("volume_off"), 0xe04f},     {QStringLiteral("volume_up"), 0xe050},
        {QStringLiteral("sensors"), 0xe51e},
    };
    return codes;
}

}  // namespace

// addApplicationFont returns a negative id when the file cannot be loaded. The family list is then
// left empty, so a bad file and a file that registers no family fail through the same branch and
// message.
bool LoadIconFont(const QString& path, QString* error)
{
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        *error = QStringLiteral("cannot load the icon font %1").arg(path);
        return false;
    }
    // If the file registers several families, only the first one is kept.
    g_iconFamily = families.first();
    return true;
}

// A std::map holds each key at most once, so count is 0 or 1.
bool IsKnownIcon(const QString& name) { return IconCodes().count(name) != 0; }

void DrawIcon(QPainter& p, const QRectF& box, const QString& name, const QColor& colour, int pixelSize,
              int rotateDegrees)
{
    // An unknown name draws nothing and reports nothing. Callers that need a check use
    // IsKnownIcon.
    const auto it = IconCodes().find(name);
    if (it == IconCodes().end())
        return;
    QFont font(g_iconFamily);
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    // save/restore keeps the caller's font, pen and transform unchanged after the icon is drawn.
    p.save();
    p.setFont(font);
    p.setPen(colour);
    // Translating to the box centre and then rotating makes the turn happen about that centre. The
    // glyph square below is laid out around the local origin.
    p.translate(box.center());
    p.rotate(rotateDegrees);
    // The glyphs fill an em square: centre that square rather than the line box.
    const QRectF glyph(-pixelSize / 2.0, -pixelSize / 2.0, pixelSize, pixelSize);
    const QString text(QChar(it->second));
    const QFontMetricsF fm(font);
    // Centres the font's ascent-plus-descent span inside the em square. Example: with pixelSize
    // 20, ascent 16 and descent 4, the baseline is -10 + (20 - 20) / 2 + 16 = 6.
    const qreal baseline = glyph.top() + (pixelSize - (fm.ascent() + fm.descent())) / 2 + fm.ascent();
    // The x value reduces to -advance / 2, so the glyph is centred horizontally on the box centre
    // whatever its advance width.
    p.drawText(QPointF(glyph.left() + (pixelSize - fm.horizontalAdvance(text)) / 2, baseline), text);
    p.restore();
}

void DrawCheckMark(QPainter& p, const QRectF& box, const QColor& colour, qreal w)
{
    QPainterPath path;
    // The three points of the mark are fractions of the box, so the mark scales with it. For
    // CheckGlyphs' first box (2.5, 1.5, 13, 13), the start point is (4.84, 8.26).
    path.moveTo(box.left() + box.width() * 0.18, box.top() + box.height() * 0.52);
    path.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.76);
    path.lineTo(box.left() + box.width() * 0.84, box.top() + box.height() * 0.26);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // With no brush, QPainter does not fill the open two-segment path as if it were closed.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

void DrawTriangle(QPainter& p, const QRectF& box, bool up, const QColor& colour)
{
    const QPointF c = box.center();
    // The half sizes place the apex on the middle of one edge and the base along the opposite
    // edge, so the triangle fills the whole box.
    const qreal hw = box.width() / 2, hh = box.height() / 2;
    QPainterPath path;
    if (up) {
        path.moveTo(c.x(), c.y() - hh);
        path.lineTo(c.x() + hw, c.y() + hh);
        path.lineTo(c.x() - hw, c.y() + hh);
    } else {
        path.moveTo(c.x() - hw, c.y() - hh);
        path.lineTo(c.x() + hw, c.y() - hh);
        path.lineTo(c.x(), c.y() + hh);
    }
    path.closeSubpath();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // With no pen, no stroke is drawn, so the filled shape stays within the box edges.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
    p.restore();
}

}  // namespace skingen

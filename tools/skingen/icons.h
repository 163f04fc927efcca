// Icons for the skin: glyphs of the Material Icons font (Apache-2.0, Debian's
// fonts-material-design-icons-iconfont) by name, and the few small shapes drawn as vectors.
#pragma once
#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace skingen {

// Loads the icon font from the path the build found; false when it cannot be used.
bool LoadIconFont(const QString& path, QString* error);

// True when the name is one of the icons the skin uses.
bool IsKnownIcon(const QString& name);

// Draws the named icon centred in box, pixelSize high, turned by rotateDegrees.
void DrawIcon(QPainter& p, const QRectF& box, const QString& name, const QColor& colour, int pixelSize,
              int rotateDegrees = 0);

// A check mark inside box, stroke width w.
void DrawCheckMark(QPainter& p, const QRectF& box, const QColor& colour, qreal w);

// A filled triangle pointing up or down, centred in box.
void DrawTriangle(QPainter& p, const QRectF& box, bool up, const QColor& colour);

}  // namespace skingen

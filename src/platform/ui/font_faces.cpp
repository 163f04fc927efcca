// The font faces the system's windows name, mapped once to families installed here.
#include "platform/ui/gdi_objects.h"

#include <QFontDatabase>
#include <algorithm>
#include <cmath>

namespace korvi::ui {

QString InstalledFontFamily(const QString& faceName)
{
    // Hangul, kana and Latin measure alike in one CJK family, as they did in the named faces.
    static const QString cjk = [] {
        const QStringList families = QFontDatabase::families();
        for (const char* candidate : {"Noto Sans CJK KR", "Noto Sans KR", "Noto Sans CJK JP"}) {
            if (families.contains(QLatin1String(candidate)))
                return QString::fromLatin1(candidate);
        }
        return QStringLiteral("Sans Serif");
    }();
    if (faceName == QString::fromUtf8("맑은 고딕") || faceName == QString::fromUtf8("굴림"))
        return cjk;
    if (faceName.isEmpty() || faceName == QLatin1String("MS Sans Serif") || faceName == QLatin1String("MS Shell Dlg"))
        return QStringLiteral("Sans Serif");
    return faceName;
}

int EmPixelsOfCell(const QString& faceName, int cellHeight)
{
    // The cell of "맑은 고딕" is 1.34 em high (ascent and descent with its generous leading), so
    // its texts are smaller than their cell; "굴림" and the others fill their cells.
    if (faceName == QString::fromUtf8("맑은 고딕"))
        return std::max(1, static_cast<int>(std::lround(cellHeight / 1.34)));
    return cellHeight;
}

}  // namespace korvi::ui

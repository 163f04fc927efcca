// The font faces the system's windows name, mapped once to families installed here.
#include "platform/ui/gdi_objects.h"

#include <QFontDatabase>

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

}  // namespace korvi::ui

#include "platform/ui/bitmap_resources.h"

#include <QImage>
#include <QString>
#include <unordered_map>

namespace korvi::ui {

const QImage* SkinBitmap(UINT id)
{
    // Absent ids are remembered too, so a missing bitmap is looked for once.
    static std::unordered_map<UINT, QImage> cache;
    auto it = cache.find(id);
    if (it == cache.end()) {
        QImage image(QStringLiteral(":/skin/%1.png").arg(id));
        if (!image.isNull())
            image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                  : QImage::Format_RGB32);
        it = cache.emplace(id, std::move(image)).first;
    }
    return it->second.isNull() ? nullptr : &it->second;
}

}  // namespace korvi::ui

#include "platform/ui/bitmap_resources.h"

#include <QImage>
#include <QString>
#include <unordered_map>

namespace korvi::ui {

namespace {

std::unordered_map<UINT, QImage>& Cache()
{
    static std::unordered_map<UINT, QImage> cache;
    return cache;
}

QImage ForBlitting(const QImage& image)
{
    if (image.isNull())
        return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

}  // namespace

void InstallSkinBitmap(UINT id, const QImage& image)
{
    Cache()[id] = ForBlitting(image);
}

const QImage* SkinBitmap(UINT id)
{
    // Absent ids are remembered too, so a missing bitmap is looked for once.
    auto& cache = Cache();
    auto it = cache.find(id);
    if (it == cache.end()) {
        it = cache.emplace(id, ForBlitting(QImage(QStringLiteral(":/skin/%1.png").arg(id)))).first;
    }
    return it->second.isNull() ? nullptr : &it->second;
}

}  // namespace korvi::ui

#include "platform/ui/bitmap_resources.h"

#include "platform/ui/log_category.h"

#include <QImage>
#include <QString>
#include <future>
#include <unordered_map>
#include <utility>

namespace korvi::ui {

namespace {

std::unordered_map<UINT, QImage>& Cache()
{
    static std::unordered_map<UINT, QImage> cache;
    return cache;
}

using Decoded = std::vector<std::pair<UINT, QImage>>;

std::future<Decoded>& Prefetch()
{
    static std::future<Decoded> pending;
    return pending;
}

QImage ForBlitting(const QImage& image)
{
    if (image.isNull())
        return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

QImage Decode(UINT id) { return ForBlitting(QImage(QStringLiteral(":/skin/%1.png").arg(id), "PNG")); }

// Moves finished prefetched bitmaps into the cache; what is there already stays.
void TakePrefetched()
{
    auto& pending = Prefetch();
    if (!pending.valid())
        return;
    for (auto& [id, image] : pending.get())
        Cache().try_emplace(id, std::move(image));
}

}  // namespace

void InstallSkinBitmap(UINT id, const QImage& image)
{
    TakePrefetched();
    Cache()[id] = ForBlitting(image);
}

const QImage* SkinBitmap(UINT id)
{
    TakePrefetched();
    // Absent ids are remembered too, so a missing bitmap is looked for once.
    auto& cache = Cache();
    auto it = cache.find(id);
    if (it == cache.end()) {
        it = cache.emplace(id, Decode(id)).first;
        if (it->second.isNull())
            qCDebug(lcUi) << "no skin bitmap" << id;
    }
    return it->second.isNull() ? nullptr : &it->second;
}

void PrefetchSkinBitmaps(std::vector<UINT> ids)
{
    TakePrefetched();
    // The worker touches only its own images; the cache stays the UI thread's.
    Prefetch() = std::async(std::launch::async, [ids = std::move(ids)] {
        Decoded decoded;
        decoded.reserve(ids.size());
        for (UINT id : ids)
            decoded.emplace_back(id, Decode(id));
        return decoded;
    });
}

}  // namespace korvi::ui

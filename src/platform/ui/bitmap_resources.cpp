#include "platform/ui/bitmap_resources.h"

#include "platform/ui/app_language.h"
#include "platform/ui/log_category.h"

#include <QFile>
#include <QImage>
#include <QString>
#include <cstdint>
#include <future>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace korvi::ui {

namespace {

constexpr LANGID kDefaultLanguage = 1033;

// Images in the default set are keyed by id alone, a language's own by language and id.
using Key = std::uint64_t;
Key LanguageKey(UINT id, LANGID language) { return (Key{language} << 32) | id; }

std::unordered_map<Key, QImage>& Cache()
{
    static std::unordered_map<Key, QImage> cache;
    return cache;
}

// Ids whose bitmap a program installed: its own image wins in every language.
std::unordered_set<UINT>& Installed()
{
    static std::unordered_set<UINT> installed;
    return installed;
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

// The language's own image of an id (the art carries words), or null when the default serves.
QImage DecodeLocalised(UINT id, LANGID language)
{
    const QString path = QStringLiteral(":/skin/%1/%2.png").arg(language).arg(id);
    return QFile::exists(path) ? ForBlitting(QImage(path, "PNG")) : QImage();
}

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
    Installed().insert(id);
}

const QImage* SkinBitmap(UINT id) { return SkinBitmap(id, GetLanguage()); }

const QImage* SkinBitmap(UINT id, LANGID language)
{
    TakePrefetched();
    auto& cache = Cache();
    // A language's own image, when its art carries words; absent ones are remembered as null.
    if (language != kDefaultLanguage && !Installed().contains(id)) {
        auto own = cache.find(LanguageKey(id, language));
        if (own == cache.end())
            own = cache.emplace(LanguageKey(id, language), DecodeLocalised(id, language)).first;
        if (!own->second.isNull())
            return &own->second;
    }
    // Absent ids are remembered too, so a missing bitmap is looked for once.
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

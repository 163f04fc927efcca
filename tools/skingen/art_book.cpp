// Background crops, free rectangles and key-colour finishing.
#include "art_book.h"

#include <QPainter>

namespace skingen {

ArtBook::ArtBook(std::vector<SkinEntry> entries) : entries_(std::move(entries)) {}

// Linear search: with duplicate ids the first entry wins, and an unknown id gives null.
const SkinEntry* ArtBook::Entry(int id) const
{
    for (const auto& e : entries_)
        if (e.id == id)
            return &e;
    return nullptr;
}

const QImage* ArtBook::Image(int id) const
{
    const auto it = images_.find(id);
    return it == images_.end() ? nullptr : &it->second;
}

void ArtBook::Store(int id, QImage image) { images_[id] = std::move(image); }

QImage ArtBook::Base(const SkinEntry& e) const
{
    QImage base(e.size, QImage::Format_ARGB32_Premultiplied);
    // A flat colour wins over a background. A backgroundId of zero, or one whose image is not
    // stored yet, falls through to transparent, which is why DrawingRank draws "bg-" kinds before
    // the remaining controls.
    if (e.place.flat) {
        base.fill(*e.place.flat);
    } else if (const QImage* bg = e.place.backgroundId ? Image(e.place.backgroundId) : nullptr) {
        // Black underneath keeps any part of the crop rectangle that lies outside the background
        // opaque.
        base.fill(Qt::black);
        QPainter p(&base);
        p.drawImage(QPoint(0, 0), *bg, QRect(e.place.at, e.size));
    } else {
        base.fill(Qt::transparent);
    }
    return base;
}

QRect ArtBook::FreeRect(const SkinEntry& e) const
{
    constexpr int kMaxNeighbourOverlap = 8;
    QRect free(QPoint(0, 0), e.size);
    if (!e.place.backgroundId)
        return free;
    const QRect mine(e.place.at, e.size);
    for (const auto& other : entries_) {
        // Only "btn"-prefixed kinds on the same background count as neighbours; a rectangle
        // identical to this one, the entry's own included, is skipped.
        if (other.place.backgroundId != e.place.backgroundId || !other.Kind().startsWith(QLatin1String("btn")))
            continue;
        const QRect theirs(other.place.at, other.size);
        if (theirs == mine || !theirs.intersects(mine))
            continue;
        // Neighbours in a row overlap by a few columns at their ends; give those columns to
        // nobody. A wide overlap is another layout's control (KX1 and KX2 rows), not a neighbour.
        const QRect overlap = theirs.intersected(mine).translated(-mine.topLeft());
        // Example: this image sits at x 100 and is 40 wide. A neighbour starting at x 136 overlaps
        // columns 36..39 in image coordinates, right of free.left(), so the right edge becomes 35.
        // A neighbour ending at x 103 gives columns 0..3, and the left edge moves to 4.
        if (overlap.width() > kMaxNeighbourOverlap || overlap.height() < mine.height())
            continue;
        if (overlap.left() <= free.left())
            free.setLeft(std::max(free.left(), overlap.right() + 1));
        else
            free.setRight(std::min(free.right(), overlap.left() - 1));
    }
    return free;
}

namespace {

QRgb Nudged(QRgb key)
{
    // One step darker on the saturated channels: indistinguishable, but no longer the key.
    const int r = qRed(key), g = qGreen(key), b = qBlue(key);
    // Only channels at 255 change: (255, 0, 255) becomes (254, 0, 254).
    return qRgb(r == 255 ? 254 : r, g == 255 ? 254 : g, b == 255 ? 254 : b);
}

}  // namespace

QImage Finish(const SkinEntry& e, const QImage& art, const ArtBook& book)
{
    const bool keepAlpha = e.Kind() == QLatin1String("app-icon");
    QImage out;
    if (keepAlpha) {
        out = art.convertToFormat(QImage::Format_ARGB32);
    } else {
        out = book.Base(e).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // An unplaced entry's base is transparent, so this dark fill keeps the result opaque.
        if (!e.place.flat && !e.place.backgroundId)
            out.fill(QColor(0x11, 0x12, 0x14));
        QPainter p(&out);
        p.drawImage(0, 0, art);
        p.end();
        out = out.convertToFormat(QImage::Format_RGB32);
    }
    const auto key = e.KeyColour();
    if (!key)
        return out;
    const QRgb k = key->rgb();
    const QImage alpha = art.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* a = reinterpret_cast<const QRgb*>(alpha.constScanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Alpha bits are forced on both sides so only colour is compared; art that happens to
            // equal the key is nudged off it.
            if ((row[x] | 0xff000000u) == (k | 0xff000000u))
                row[x] = Nudged(k);
            // This runs after the nudge, so the exact key appears only where the art's own alpha
            // is below half.
            if (e.seeThrough && qAlpha(a[x]) < 128)
                row[x] = k | 0xff000000u;
        }
    }
    return out;
}

}  // namespace skingen

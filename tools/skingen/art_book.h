// The images drawn so far, by id, and what an image needs from its surroundings: the pixels of
// the background it sits on, the part of it no neighbouring control covers, and the finishing
// step that turns soft edges into the key colour the program blits with.
#pragma once
#include "inventory.h"

#include <QImage>
#include <QRect>
#include <map>
#include <vector>

namespace skingen {

class ArtBook {
public:
    explicit ArtBook(std::vector<SkinEntry> entries);

    const std::vector<SkinEntry>& Entries() const { return entries_; }
    const SkinEntry* Entry(int id) const;
    // A finished image, or null when it has not been drawn (yet).
    const QImage* Image(int id) const;
    void Store(int id, QImage image);

    // The pixels under the image where it is placed: a crop of its background, a flat colour, or
    // transparent when it has no place. Opaque whenever the image has a place.
    QImage Base(const SkinEntry& e) const;
    // The part of the image (image coordinates) that no other control placed on the same
    // background overlaps, so highlights and icons stay visible whichever control is on top.
    QRect FreeRect(const SkinEntry& e) const;

private:
    std::vector<SkinEntry> entries_;
    std::map<int, QImage> images_;
};

// Turns drawn art into the stored image. See-through art (drawn with alpha) becomes the key
// colour where it is mostly transparent and is laid on its base elsewhere; the key colour is kept
// out of every other pixel so nothing turns transparent by accident.
QImage Finish(const SkinEntry& e, const QImage& art, const ArtBook& book);

}  // namespace skingen

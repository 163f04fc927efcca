// Pictures for looking at the skin: a contact sheet of every image and mock-ups of the main
// window, the settings window and the extended-mode panels composed as the program lays them out.
#pragma once
#include "art_book.h"

#include <QString>

namespace skingen {

bool WritePreviews(const QString& dir, const ArtBook& book, QString* error);

}  // namespace skingen

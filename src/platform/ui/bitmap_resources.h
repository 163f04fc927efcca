// Skin bitmaps by resource id: decoded once per process from the images built into the program
// (":/skin/<id>.png"), then shared. A paint handler only blits from here.
#pragma once
#include "platform/sys/win_types.h"

class QImage;

namespace korvi::ui {

// Null when the program has no bitmap of that id.
const QImage* SkinBitmap(UINT id);

// Provides (or replaces) the bitmap of an id for the rest of the process: for programs and tests
// that run without the built-in skin artwork. Bitmaps loaded before keep their pixels.
void InstallSkinBitmap(UINT id, const QImage& image);

}  // namespace korvi::ui

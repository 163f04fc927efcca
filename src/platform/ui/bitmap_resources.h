// Skin bitmaps by resource id: decoded once per process from the images built into the program
// (":/skin/<id>.png"), then shared. A paint handler only blits from here.
#pragma once
#include "platform/sys/win_types.h"

class QImage;

namespace korvi::ui {

// Null when the program has no bitmap of that id.
const QImage* SkinBitmap(UINT id);

}  // namespace korvi::ui

// Skin bitmaps by resource id: decoded once per process from the images built into the program
// (":/skin/<id>.png"), then shared. A paint handler only blits from here.
#pragma once
#include "platform/sys/win_types.h"

#include <vector>

class QImage;

namespace korvi::ui {

// Null when the program has no bitmap of that id. UI thread.
const QImage* SkinBitmap(UINT id);

// Provides (or replaces) the bitmap of an id for the rest of the process: for programs and tests
// that run without the built-in skin artwork. Bitmaps loaded before keep their pixels. UI thread.
void InstallSkinBitmap(UINT id, const QImage& image);

// Starts decoding these bitmaps on a worker thread, so that a window's first paint does not wait
// for them one by one; the first SkinBitmap or InstallSkinBitmap call takes the results over
// (waiting for the rest when needed). UI thread, once the application object exists: before, Qt's
// image plugins are not safe to look for from another thread.
void PrefetchSkinBitmaps(std::vector<UINT> ids);

}  // namespace korvi::ui

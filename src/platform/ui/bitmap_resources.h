// Skin bitmaps by resource id: decoded once per process from the images built into the program
// (":/skin/<id>.png"), then shared. A paint handler only blits from here. Images whose art carries
// words exist once more per language (":/skin/<langid>/<id>.png"); the program's language picks.
#pragma once
#include "platform/sys/win_types.h"

#include <vector>

class QImage;

namespace korvi::ui {

// Null when the program has no bitmap of that id. In the program's language (GetLanguage). UI thread.
const QImage* SkinBitmap(UINT id);
// The same in a given language: its own image where it has one, else the default. UI thread.
const QImage* SkinBitmap(UINT id, LANGID language);

// Provides (or replaces) the bitmap of an id for the rest of the process: for programs and tests
// that run without the built-in skin artwork. Bitmaps loaded before keep their pixels. UI thread.
void InstallSkinBitmap(UINT id, const QImage& image);

// Starts decoding these bitmaps on a worker thread, so that a window's first paint does not wait
// for them one by one; the first SkinBitmap or InstallSkinBitmap call takes the results over
// (waiting for the rest when needed). UI thread, once the application object exists: before, Qt's
// image plugins are not safe to look for from another thread.
void PrefetchSkinBitmaps(std::vector<UINT> ids);

}  // namespace korvi::ui

// A recording's row in the recordings lists: Name, Data, Size, Check ("0"), Path, Full Date.
// Made once per recording; the main list and the file list panel's twin share it.
#pragma once
#include "catalogue/recording_scan.h"

#include <QStringList>

namespace korvi::catalogue {

QStringList RecordingRowTexts(const Recording& recording);

}  // namespace korvi::catalogue

// A recording's row in the recordings lists, and their columns: Name, Data, Size, Check ("0"), Path, Full Date.
// Made once per recording; the main list and the file list panel's twin share it.
#pragma once
#include "catalogue/recording_scan.h"

#include <QStringList>

class CMFCListCtrl;

namespace korvi::catalogue {

QStringList RecordingRowTexts(const Recording& recording);

// The six columns of a recordings list, "Path" and "Full Date" hidden.
void InsertRecordingColumns(CMFCListCtrl& list);

}  // namespace korvi::catalogue

// The main window's recordings list and the file list panel's are twins: the same rows in the
// same order. A click on a row of one is followed by the other.
#pragma once

class CConfigListCtrl;

namespace korvi::app {

// The row's check value copied from `clicked` to `twin`, and the row made the twin's only selected one.
void FollowRowClick(CConfigListCtrl& clicked, CConfigListCtrl& twin, int row);

}  // namespace korvi::app

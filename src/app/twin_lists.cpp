/*
 * Mirrors a clicked row onto its twin list: the check column's text goes to both the twin's cell
 * control and its item text, then that row is selected and focused.
 */
#include "app/twin_lists.h"

#include "skin/config_list_ctrl.h"

namespace korvi::app {

void FollowRowClick(CConfigListCtrl& clicked, CConfigListCtrl& twin, int row)
{
    // The row must exist in both lists; any other row is ignored.
    if (row < 0 || row >= clicked.GetItemCount() || row >= twin.GetItemCount())
        return;
    CCellCtrl* mine = clicked.GetCell(row, CConfigListCtrl::kCheckColumn);
    CCellCtrl* theirs = twin.GetCell(row, CConfigListCtrl::kCheckColumn);
    if (mine && theirs) {
        theirs->SetText(mine->GetText());
        twin.SetItemText(row, CConfigListCtrl::kCheckColumn, mine->GetText());
    }
    twin.ClearSelection();
    twin.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

}  // namespace korvi::app

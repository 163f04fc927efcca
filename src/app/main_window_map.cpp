// The layouts with and without the map beside the recordings list.
#include "app/korvi_player_dlg.h"

using namespace korvi::app;

namespace {

constexpr int kListTop = 126;
constexpr int kListHeightWithoutMap = 508;
constexpr int kListHeightWithMap = 310;
constexpr int kMapButtonsYWithoutMap = 639;
constexpr int kMapButtonsYWithMap = 441;

}  // namespace

void CKorviPlayerDlg::PlaceListAndMapButtons(bool withMap)
{
    // The list's width grows by its scroll bar's in UpdateLayout, so it is given without it.
    CRect list;
    m_listRecordings.GetRectInParent(&list);
    m_listRecordings.MoveWindow(list.left, kListTop, 308, withMap ? kListHeightWithMap : kListHeightWithoutMap);
    m_listRecordings.UpdateLayout();
    if (m_nCurrentRow >= 0)
        m_listRecordings.EnsureVisible(m_nCurrentRow, FALSE);
    m_listRecordings.Invalidate();

    const int y = withMap ? kMapButtonsYWithMap : kMapButtonsYWithoutMap;
    m_btnMap.MoveWindow(937, y, 36, 22);
    m_btnMapClose.MoveWindow(973, y, 37, 22);
    if (withMap)
        m_btnMapClose.SetBitmaps(158, 157, 159, 158, 158);
    else
        m_btnMapClose.SetBitmaps(280, 282, 281, 280, 280);
    m_btnMapClose.Invalidate();
}

void CKorviPlayerDlg::CloseMapLayout()
{
    if (m_nMapState == kMapFull)
        ArrangeControls(kWindowNormal);
    m_nMapState = kMapNone;
    PlaceListAndMapButtons(false);
    m_listRecordings.SetFocus();
    Invalidate();
}

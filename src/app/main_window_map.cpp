// The map beside the recordings list: the map view made at start-up and kept hidden, the small
// map opened and closed by its button, and the layouts with and without it.
#include "app/korvi_player_dlg.h"

#include "app/language_choice.h"
#include "platform/sys/registry.h"
#include "platform/ui/modal_host.h"

using namespace korvi::app;

namespace {

constexpr UINT IDS_NO_SATELLITE_FIX = 450;
const CRect kSmallMap(CPoint(695, 466), CSize(324, 197));
constexpr int kListTop = 126;
constexpr int kListHeightWithoutMap = 508;
constexpr int kListHeightWithMap = 310;
constexpr int kMapButtonsYWithoutMap = 639;
constexpr int kMapButtonsYWithMap = 441;

// The tile server the page asks when online: the product key's `maptiles`, else OpenStreetMap's.
QString StoredTileTemplate()
{
    HKEY key = nullptr;
    std::string value;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kProductKey, KEY_READ, &key) == ERROR_SUCCESS) {
        RegQueryStringValue(key, "maptiles", &value);
        RegCloseKey(key);
    }
    return QString::fromStdString(value);
}

}  // namespace

void CKorviPlayerDlg::CreateMapView()
{
    m_mapView.Create(CRect(), this, IDC_MAP_VIEW, WS_CHILD);
    m_mapView.SetTileTemplate(StoredTileTemplate());
}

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

void CKorviPlayerDlg::OnMapSmall()
{
    if (m_textData.GpsSampleCount() == 0) {
        AfxMessageBox(LoadLangString(IDS_NO_SATELLITE_FIX), MB_OK);
        return;
    }
    if (m_nMapState == kMapSmall) {
        m_nMapState = kMapNone;
        PlaceListAndMapButtons(false);
        m_mapView.MoveWindow(CRect());
        m_mapView.ShowWindow(SW_HIDE);
    } else {
        m_nMapState = kMapSmall;
        PlaceListAndMapButtons(true);
        m_mapView.MoveWindow(kSmallMap);
        m_mapView.ShowWindow(SW_SHOW);
        m_mapView.OpenMapPage(m_language);
    }
    m_listRecordings.SetFocus();
    Invalidate();  // the map strip moves with the list's end
}

void CKorviPlayerDlg::CloseMapLayout()
{
    if (m_nMapState == kMapFull)
        ArrangeControls(kWindowNormal);
    m_nMapState = kMapNone;
    PlaceListAndMapButtons(false);
    m_mapView.MoveWindow(CRect());
    m_mapView.ShowWindow(SW_HIDE);
    m_listRecordings.SetFocus();
    Invalidate();
}

void CKorviPlayerDlg::OnMapFull()
{
    if (m_textData.GpsSampleCount() == 0) {
        AfxMessageBox(LoadLangString(IDS_NO_SATELLITE_FIX), MB_OK);
        return;
    }
    if (m_nMapState == kMapFull) {
        m_nMapState = kMapSmall;
        ArrangeControls(kWindowNormal);
        PlaceListAndMapButtons(true);
        m_listRecordings.SetFocus();
        m_mapView.MoveWindow(kSmallMap);
        m_mapView.ShowWindow(SW_SHOW);
        m_mapView.OpenMapPage(m_language);
    } else {
        m_nMapState = kMapFull;
        m_mapView.OpenMapPage(m_language);
        ArrangeControls(kMapFull);
    }
    Invalidate();
}

// The main window's telemetry: the recording's sidecars loaded into the holder, the G-sensor graph
// below the video and the speed read-out beside the map.
#include "app/korvi_player_dlg.h"

#include "app/app_log.h"
#include "catalogue/path_text.h"
#include "platform/ui/cdc.h"
#include "skin/blit.h"
#include "telemetry/gsensor_graph.h"
#include "telemetry/sidecar_loader.h"
#include "telemetry/speed_readout.h"

#include <QPainter>

using namespace korvi::app;

namespace {

// Loaded again before each draw, so earlier traces never remain.
constexpr UINT IDB_GRAPH_BACKGROUND = 292;
// The ten digit images are consecutive ids, with digit d at this id + d.
constexpr UINT IDB_SPEED_DIGIT_0 = 321;
constexpr COLORREF kTransparentKey = RGB(0, 255, 0);
// The point where the graph sits, the same one OnPaint uses.
const CPoint kGraphAt(41, 531);
const CPoint kSpeedBesideSmallMap(865, 443);
// 198 pixels below the small-map position, like the map buttons and the strip.
const CPoint kSpeedBesideMapStrip(865, 641);

}  // namespace

// Handles the message OpenRecording posts, so it runs after the opening returns. The path is read
// from list column 4, the same column RowPath reads. The graph is drawn only when the normal
// layout is showing. A recording without GPS fixes closes the map layout; otherwise the route is
// handed to the map.
LRESULT CKorviPlayerDlg::OnLoadSidecars(WPARAM, LPARAM)
{
    // The holder is emptied even when no row is current: it describes the recording that plays.
    const QString path = m_listRecordings.GetItemText(m_nCurrentRow, 4);
    korvi::telemetry::LoadSidecars(korvi::catalogue::PathBytes(path), m_textData);
    qCDebug(lcApp) << "sidecars of" << path << ":" << m_textData.GpsSampleCount() << "fixes,"
                   << m_textData.GSensorSamples().size() << "G-sensor samples";
    if (m_nWindowMode == kWindowNormal && m_nMapState != kMapFull) {
        CClientDC dc(this);
        DrawGSensorGraph(&dc);
    }
    if (m_textData.GpsSampleCount() == 0)
        CloseMapLayout();
    else
        m_mapView.ShowRoute(m_textData);
    return 0;
}

// Rebuilds m_bmpGraph from its background and draws the samples scaled over the player's duration.
// A null target only rebuilds it, for OnPaint to draw later.
void CKorviPlayerDlg::DrawGSensorGraph(CDC* target)
{
    m_bmpGraph.DeleteObject();
    m_bmpGraph.LoadBitmap(IDB_GRAPH_BACKGROUND);
    if (!m_textData.GSensorSamples().empty() && !m_bmpGraph.IsNull())
        korvi::telemetry::DrawGSensorTraces(m_bmpGraph.MutableImage(), m_textData.GSensorSamples(),
                                            m_player.GetDurationMs());
    // If the background failed to load, there is nothing to draw.
    if (!target || m_bmpGraph.IsNull())
        return;
    const CSize size = m_bmpGraph.GetSize();
    korvi::skin::TransparentBitmap(*target, kGraphAt.x, kGraphAt.y, size.cx, size.cy, m_bmpGraph, 0, 0, size.cx,
                                   size.cy, kTransparentKey);
}

// Nothing is drawn outside the normal layout or under the full map. An empty result from
// SpeedToDraw leaves the last read-out in place.
void CKorviPlayerDlg::UpdateSpeed(int positionMs)
{
    if (m_nWindowMode != kWindowNormal || m_nMapState == kMapFull)
        return;
    if (const std::optional<int> value = korvi::telemetry::SpeedToDraw(m_textData, positionMs)) {
        CClientDC dc(this);
        DrawSpeed(*value, &dc);
    }
}

void CKorviPlayerDlg::DrawSpeed(int value, CDC* dc)
{
    // The digits are loaded once, on the first call, and kept; an empty first slot means they are
    // not loaded yet.
    if (m_speedDigits[0].isNull()) {
        for (int digit = 0; digit < 10; ++digit) {
            CBitmap bitmap;
            bitmap.LoadBitmap(IDB_SPEED_DIGIT_0 + static_cast<UINT>(digit));
            m_speedDigits[static_cast<size_t>(digit)] = bitmap.Image();
        }
    }
    // The read-out's own image starts black, as a new bitmap does; the digits go over it.
    CBitmap readout;
    readout.CreateBitmap(korvi::telemetry::kSpeedReadoutWidth, korvi::telemetry::kSpeedReadoutHeight);
    QImage& pixels = readout.MutableImage();
    pixels.fill(Qt::black);
    // A negative value draws only the black image, which covers the previous digits; black is not
    // the transparent key.
    if (value >= 0) {
        QPainter painter(&pixels);
        painter.drawImage(0, 0, korvi::telemetry::ComposeSpeedDigits(value, m_speedDigits));
    }
    // Beside the small map, or else beside the strip lower down.
    const CPoint at = m_nMapState == kMapSmall ? kSpeedBesideSmallMap : kSpeedBesideMapStrip;
    korvi::skin::TransparentBitmap(
        *dc, at.x, at.y, korvi::telemetry::kSpeedReadoutWidth, korvi::telemetry::kSpeedReadoutHeight, readout, 0, 0,
        korvi::telemetry::kSpeedReadoutWidth, korvi::telemetry::kSpeedReadoutHeight, kTransparentKey);
}

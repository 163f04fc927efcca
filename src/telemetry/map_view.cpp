/*
 * Drives the map page in the embedded browser. It builds the page address from the language,
 * online state and tile template, turns GPS fixes into a script call and a JSON route, and sends
 * them through the base window's Navigate, CallScript and CallFunction. ShowRoute keeps the route
 * in route_, and OnDocumentComplete sends it again after each load, so a reload from OpenMapPage
 * still ends with the route drawn. The static builders use no member state.
 */
#include "telemetry/map_view.h"

#include "platform/web/connection_test.h"
#include "telemetry/decimal_degrees.h"

using korvi::telemetry::CGPSData;
using korvi::telemetry::CTextData;
using korvi::telemetry::DecimalDegrees;

const QString CMapView::kDefaultTileTemplate = QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png");
const QUrl CMapView::kPageUrl(QStringLiteral("qrc:/map/MapView.htm"));

// A null connection makes the view create the system test and own it in ownConnection_; a given
// one is only borrowed. Either way, connection_ is set after construction.
CMapView::CMapView(korvi::web::IConnectionTest* connection)
    : connection_(connection), tileTemplate_(kDefaultTileTemplate)
{
    if (!connection_) {
        ownConnection_ = korvi::web::CreateNetworkConnectionTest();
        connection_ = ownConnection_.get();
    }
}

CMapView::~CMapView() = default;

QString CMapView::PageLanguage(LANGID language)
{
    switch (language) {
    case 1041: return QStringLiteral("ja");
    case 1049: return QStringLiteral("ru");
    case 1042: return QStringLiteral("ko");
    default: return QStringLiteral("en");
    }
}

QUrl CMapView::MapPageUrl(LANGID language, bool online, const QString& tileTemplate)
{
    QString query;
    // Offline wins over the tile template: (1041, false, any template) gives
    // "?offline=1&language=ja". The template is percent-encoded whole, so its '&', '=' or '?'
    // cannot split the query.
    if (!online)
        query += QStringLiteral("offline=1&");
    else if (!tileTemplate.isEmpty() && tileTemplate != kDefaultTileTemplate)
        query += QStringLiteral("tiles=") + QString::fromLatin1(QUrl::toPercentEncoding(tileTemplate)) + u'&';
    query += QStringLiteral("language=") + PageLanguage(language);
    // setQuery, not a "?" in the address text: that would be escaped into the path.
    QUrl url = kPageUrl;
    url.setQuery(query);
    return url;
}

std::optional<QString> CMapView::DrawCurrentCall(const CGPSData& fix)
{
    if (!fix.valid)
        return std::nullopt;
    // %lf: six decimals, and QString::number always writes the C locale's point.
    return QStringLiteral("javascript:DrawCurrent('%1', '%2','%3')")
        .arg(QString::number(DecimalDegrees(fix.longitude), 'f', 6),
             QString::number(DecimalDegrees(fix.latitude), 'f', 6), QString::number(9));
}

QJsonArray CMapView::RouteJson(const CTextData& telemetry)
{
    QJsonArray route;
    for (const CGPSData& fix : telemetry.GpsSamples()) {
        // Invalid fixes are skipped, so the array can be shorter than the sample list.
        if (fix.valid)
            route.append(QJsonArray{DecimalDegrees(fix.longitude), DecimalDegrees(fix.latitude)});
    }
    return route;
}

void CMapView::SetTileTemplate(const QString& tileTemplate)
{
    // An empty template falls back to the default, so tileTemplate_ is never empty and MapPageUrl
    // adds no tiles= part for it.
    tileTemplate_ = tileTemplate.isEmpty() ? kDefaultTileTemplate : tileTemplate;
}

void CMapView::OpenMapPage(LANGID language)
{
    // The connection is asked at every call, so reopening the page after the network returns loads
    // the online page.
    Navigate(MapPageUrl(language, connection_->IsConnected(), tileTemplate_));
}

void CMapView::UpdatePosition(int positionMs, const CTextData& telemetry)
{
    if (telemetry.GpsSampleCount() == 0)
        return;
    const auto index = telemetry.FindGpsSample(positionMs);
    if (!index)
        return;
    // An invalid fix at the position gives no call, and the marker stays where it was.
    if (const auto call = DrawCurrentCall(telemetry.GpsSamples()[*index]))
        CallScript(*call);
}

void CMapView::ShowRoute(const CTextData& telemetry)
{
    // route_ is kept for OnDocumentComplete; the page receives it as the single argument of
    // DrawRoute.
    route_ = RouteJson(telemetry);
    CallFunction(QStringLiteral("DrawRoute"), QJsonArray{route_});
}

void CMapView::OnDocumentComplete(bool ok)
{
    // A failed load or an empty route sends nothing.
    if (ok && !route_.isEmpty())
        CallFunction(QStringLiteral("DrawRoute"), QJsonArray{route_});
}

// The map view's own parts: the page address per language, the call text for a fix, and which
// playback positions reach the page at all. No browser is started here.
#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>
#include <QUrlQuery>

#include "platform/web/connection_test.h"
#include "telemetry/map_view.h"

using korvi::telemetry::CGPSData;
using korvi::telemetry::CTextData;

namespace {

// Keeps the call texts instead of sending them to a page.
class RecordingMapView : public CMapView {
public:
    using CMapView::CMapView;
    // Stores the call text instead of running it and answers with an empty string, so each update
    // that reaches the page shows up here once.
    QString CallScript(const QString& callText) override
    {
        calls << callText;
        return {};
    }
    // Kept in the order the view issued them; the tests compare the whole list, repeats included.
    QStringList calls;
};

// Coordinates are in the raw ddmm.mmmm form, negative for south and west; every other field of the
// fix keeps its default.
CGPSData Fix(double latitude, double longitude, bool valid = true)
{
    CGPSData fix;
    fix.latitude = latitude;
    fix.longitude = longitude;
    fix.valid = valid;
    return fix;
}

// Three languages get their own code; any other value, such as 2052 or 0 here, falls back to en.
// With the second argument true, no offline item appears.
TEST(MapViewTest, PageAddressCarriesTheLanguage)
{
    const struct {
        LANGID language;
        const char* query;
    } cases[] = {{1041, "language=ja"}, {1049, "language=ru"}, {1042, "language=ko"},
                 {1033, "language=en"}, {2052, "language=en"}, {0, "language=en"}};
    for (const auto& c : cases) {
        const QUrl url = CMapView::MapPageUrl(c.language, true);
        EXPECT_EQ(url.toString(), QStringLiteral("qrc:/map/MapView.htm?") + c.query) << c.language;
        EXPECT_EQ(url.path(), "/map/MapView.htm");
    }
}

// The expected order is offline=1 first, then tiles, then language last; passing false as the
// second argument is what adds offline=1.
TEST(MapViewTest, OfflineAndOwnTilesGoBeforeTheLanguage)
{
    EXPECT_EQ(CMapView::MapPageUrl(1049, false).toString(), "qrc:/map/MapView.htm?offline=1&language=ru");
    // The default template is the page's own; only another one is passed.
    EXPECT_EQ(CMapView::MapPageUrl(1033, true, CMapView::kDefaultTileTemplate).query(), "language=en");
    // This template carries its own "?" and "&", so the test shows they are encoded inside the
    // tiles item rather than splitting the query.
    const QString own = "https://tiles.example.org/{z}/{x}/{y}.png?key=a&b=c";
    const QUrl url = CMapView::MapPageUrl(1042, true, own);
    EXPECT_TRUE(url.toString(QUrl::FullyEncoded).endsWith("&language=ko"));
    // The page reads the template back whole, its own "&" and "?" included.
    EXPECT_EQ(QUrlQuery(url).queryItemValue("tiles", QUrl::FullyDecoded), own);
    EXPECT_EQ(QUrlQuery(url).queryItemValue("language"), "ko");
}

// Raw ddmm.mmmm becomes degrees plus minutes/60, printed with six decimals, longitude first:
// 3731.1234 gives 37 + 31.1234/60 = 37.518723, and -7.5 gives -0.125 because it has no whole
// degrees. An invalid fix yields no call.
TEST(MapViewTest, CallTextForAFix)
{
    const struct {
        double latitude, longitude;
        const char* call;
    } cases[] = {
        {3731.1234, 12701.5, "javascript:DrawCurrent('127.025000', '37.518723','9')"},
        {-3731.1234, -5824.0, "javascript:DrawCurrent('-58.400000', '-37.518723','9')"},
        {5130.0, -7.5, "javascript:DrawCurrent('-0.125000', '51.500000','9')"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMapView::DrawCurrentCall(Fix(c.latitude, c.longitude)), QString(c.call)) << c.call;
    EXPECT_EQ(CMapView::DrawCurrentCall(Fix(3731.1234, 12701.5, false)), std::nullopt);
}

TEST(MapViewTest, CallTextIsTheSameUnderACommaLocale)
{
    const QLocale before;
    // German uses a comma as its decimal separator; the call text must still carry dots, since it
    // is script text.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto call = CMapView::DrawCurrentCall(Fix(3731.1234, 12701.5));
    // Restored right after the call, so later tests run under the earlier default whatever the
    // outcome.
    QLocale::setDefault(before);
    EXPECT_EQ(call, QString("javascript:DrawCurrent('127.025000', '37.518723','9')"));
}

TEST(MapViewTest, PositionsReachThePageOnlyWithAFix)
{
    korvi::web::ScriptedConnectionTest connection;
    RecordingMapView view(&connection);
    CTextData data;
    view.UpdatePosition(0, data);
    EXPECT_TRUE(view.calls.isEmpty()) << "no samples";

    data.AddGpsLine(0, "$GPRMC,031205,A,3731.1234,N,12701.5,E,1,1,150712");
    data.AddGpsLine(1000, "$GPRMC,031206,A,3731.2000,S,5824.0,W,1,1,150712");
    // Positions 1 and 1000 both select the fix at offset 1000, and the view sends it twice rather
    // than skipping a repeat; 1001 selects nothing. Its 3731.2000 S becomes -(37 + 31.2/60) =
    // -37.52.
    view.UpdatePosition(1, data);
    view.UpdatePosition(1000, data);
    view.UpdatePosition(1001, data);  // past the last fix
    EXPECT_EQ(view.calls, QStringList({"javascript:DrawCurrent('-58.400000', '-37.520000','9')",
                                       "javascript:DrawCurrent('-58.400000', '-37.520000','9')"}));
    view.calls.clear();
    view.UpdatePosition(0, data);
    EXPECT_EQ(view.calls, QStringList({"javascript:DrawCurrent('127.025000', '37.518723','9')"}));
}

// The void (V) fix at 500 is left out; each route entry is [longitude, latitude], so 3730.0 gives
// 37 + 30/60 = 37.5.
TEST(MapViewTest, RouteIsTheValidFixesInDecimalDegrees)
{
    CTextData data;
    data.AddGpsLine(0, "$GPRMC,031205,A,3731.1234,N,12701.5,E,1,1,150712");
    data.AddGpsLine(500, "$GPRMC,031206,V,3000.0,N,3000.0,E,1,1,150712");
    data.AddGpsLine(1000, "$GPRMC,031207,A,3730.0,N,12700.0,E,1,1,150712");
    const QJsonArray route = CMapView::RouteJson(data);
    ASSERT_EQ(route.size(), 2);
    EXPECT_NEAR(route[0][0].toDouble(), 127.025, 1e-9);
    EXPECT_NEAR(route[0][1].toDouble(), 37.5187233, 1e-6);
    EXPECT_NEAR(route[1][0].toDouble(), 127.0, 1e-9);
    EXPECT_NEAR(route[1][1].toDouble(), 37.5, 1e-9);
}

TEST(MapViewTest, TileTemplateFallsBackToTheDefault)
{
    korvi::web::ScriptedConnectionTest connection;
    CMapView view(&connection);
    EXPECT_EQ(view.TileTemplate(), CMapView::kDefaultTileTemplate);
    view.SetTileTemplate("https://a.example/{z}/{x}/{y}.png");
    EXPECT_EQ(view.TileTemplate(), "https://a.example/{z}/{x}/{y}.png");
    // An empty template is not kept: the getter falls back to the default again.
    view.SetTileTemplate({});
    EXPECT_EQ(view.TileTemplate(), CMapView::kDefaultTileTemplate);
}

}  // namespace

// MapView.htm in the real browser engine, offline: the positions the view sends move the car and
// extend its path, the route is drawn, and the page shows a grid with a scale and a north arrow
// instead of tiles. Also: links leave for the desktop's browser and other navigations are refused.
// Keeps a picture in <build>/screenshots/map_view.png.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "map_page_state.h"
#include "platform/web/connection_test.h"
#include "telemetry/map_view.h"

using korvi::test::PageState;
using korvi::test::WaitUntil;

using korvi::telemetry::CTextData;

namespace {

// The engine reads these before the application starts: it runs as root here, and without a GPU.
const bool kEngineEnvironment = [] {
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

constexpr int kWaitMs = 20000;

class MapPageTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent_->CreateEx(WS_VISIBLE, CRect(0, 0, 520, 400), nullptr, 0));
        ASSERT_TRUE(view_.Create(CRect(10, 10, 490, 370), parent_.get(), 1068));
        view_.SetExternalOpener([this](const QUrl& url) { opened_ << url; });
        ASSERT_EQ(view_.Browser(), nullptr) << "the browser is made on first use";
    }

    void TearDown() override
    {
        parent_.reset();
        // The windows delete their widgets later; the browser's page must go before its profile.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens the page and waits until its script answers.
    void OpenPage(LANGID language)
    {
        view_.OpenMapPage(language);
        ASSERT_NE(view_.Browser(), nullptr);
        ASSERT_TRUE(WaitUntil([&] { return !PageState(view_).isEmpty(); }, kWaitMs)) << "the page never answered";
    }

    korvi::web::ScriptedConnectionTest offline_{false};
    std::unique_ptr<CWnd> parent_ = std::make_unique<CWnd>();
    CMapView view_{&offline_};
    QList<QUrl> opened_;
};

TEST_F(MapPageTest, OfflinePageFollowsTheCarOnAGrid)
{
    OpenPage(1049);
    CTextData data;
    data.AddGpsLine(0, "$GPRMC,031205,A,3731.1234,N,12701.5000,E,10,87,150712");
    data.AddGpsLine(1000, "$GPRMC,031206,A,3731.3000,N,12701.9000,E,10,87,150712");
    data.AddGpsLine(2000, "$GPRMC,031207,A,3731.5000,N,12702.4000,E,10,87,150712");
    data.AddGpsLine(3000, "$GPRMC,031208,A,3731.8000,N,12702.9000,E,10,87,150712");
    view_.ShowRoute(data);
    for (int positionMs : {0, 1000, 2000})
        view_.UpdatePosition(positionMs, data);

    const QJsonObject state = PageState(view_);
    ASSERT_FALSE(state.isEmpty());
    EXPECT_EQ(state["language"].toString(), "ru");
    EXPECT_EQ(state["mode"].toString(), "grid");
    EXPECT_EQ(state["route"].toInt(), 4);
    EXPECT_EQ(state["driven"].toInt(), 3);
    const QJsonArray marker = state["marker"].toArray();
    ASSERT_EQ(marker.size(), 2);
    EXPECT_NEAR(marker[0].toDouble(), 127.04, 1e-6);  // 12702.4000
    EXPECT_NEAR(marker[1].toDouble(), 37.525, 1e-6);  // 3731.5000
    // The map follows the car.
    const QJsonArray center = state["center"].toArray();
    ASSERT_EQ(center.size(), 2);
    EXPECT_NEAR(center[0].toDouble(), 127.04, 1e-4);
    EXPECT_NEAR(center[1].toDouble(), 37.525, 1e-4);
    EXPECT_GT(state["grid"].toInt(), 0) << "no grid tiles drawn";
    EXPECT_EQ(state["scale"].toInt(), 1);
    EXPECT_EQ(state["north"].toInt(), 1);
    EXPECT_EQ(state["notice"].toString(), QString::fromUtf8("Нет связи: маршрут на сетке"));

    // A repeated position does not lengthen the path; a position past the last fix changes nothing.
    view_.UpdatePosition(2000, data);
    view_.UpdatePosition(9000, data);
    EXPECT_EQ(PageState(view_)["driven"].toInt(), 3);
    // A late page load draws the same route again: the path already driven stays.
    view_.ShowRoute(data);
    EXPECT_EQ(PageState(view_)["driven"].toInt(), 3);

    // The picture a user sees, kept for people to look at.
    QImage picture;
    ASSERT_TRUE(WaitUntil(
        [&] {
            picture = view_.Widget()->grab().toImage();
            // Rendered once the picture has more than the background colour in it.
            return !picture.isNull() &&
                   picture.pixel(picture.width() / 2, picture.height() / 2) != picture.pixel(2, picture.height() / 2);
        },
        kWaitMs));
    const QString kept = QStringLiteral(KORVI_BINARY_DIR "/screenshots");
    QDir().mkpath(kept);
    EXPECT_TRUE(picture.save(kept + "/map_view.png"));
}

// Online, but the tile server (the user's own template) cannot be reached: the page gives up its
// tiles for the grid rather than stay an empty box.
TEST_F(MapPageTest, TilesThatFailGiveWayToTheGrid)
{
    offline_.SetConnected(true);
    view_.SetTileTemplate("http://127.0.0.1:9/{z}/{x}/{y}.png");
    OpenPage(1041);
    QJsonObject state;
    ASSERT_TRUE(WaitUntil(
        [&] {
            state = PageState(view_);
            return state["mode"].toString() == "grid";
        },
        kWaitMs))
        << "still waiting for tiles: " << QJsonDocument(state).toJson().toStdString();
    EXPECT_EQ(state["tiles"].toString(), "http://127.0.0.1:9/{z}/{x}/{y}.png");
    EXPECT_EQ(state["notice"].toString(), QString::fromUtf8("地図タイルを読み込めません: グリッド上のルート"));
    EXPECT_GT(state["grid"].toInt(), 0);
    EXPECT_EQ(state["scale"].toInt(), 1);
}

TEST_F(MapPageTest, LinksOpenOutsideAndOtherAddressesAreRefused)
{
    OpenPage(1033);
    EXPECT_EQ(PageState(view_)["language"].toString(), "en");
    const QUrl page = view_.Browser()->Url();
    ASSERT_EQ(page.scheme(), "qrc");

    view_.Browser()->RunScript("document.querySelector('.leaflet-control-attribution a').click();", {});
    ASSERT_TRUE(WaitUntil([&] { return !opened_.isEmpty(); }, kWaitMs)) << "the link went nowhere";
    EXPECT_EQ(opened_.front().host(), "leafletjs.com");

    // A link that asks for a new window goes to the desktop's browser too. The program lets no
    // script open windows; the test does, to stand in for a user's click on such a link.
    view_.Browser()->SetScriptsMayOpenWindows(true);
    view_.Browser()->RunScript(
        "var a = document.createElement('a'); a.href = 'https://example.org/x'; a.target = '_blank';"
        "document.body.appendChild(a); a.click();",
        {});
    ASSERT_TRUE(WaitUntil([&] { return opened_.size() == 2; }, kWaitMs)) << "the new window went nowhere";
    EXPECT_EQ(opened_.back().host(), "example.org");

    // Nothing else is ever shown inside: the page stays and keeps answering. (The engine reports a
    // script's navigation as a link click, so a web address would still reach the desktop's
    // browser; a local address reaches nothing.)
    view_.Browser()->RunScript("window.location.href = 'qrc:/map/leaflet.css';", {});
    WaitUntil([] { return false; }, 500);
    view_.Browser()->RunScript("window.location.href = 'https://example.com/';", {});
    WaitUntil([] { return false; }, 500);
    EXPECT_EQ(view_.Browser()->Url(), page);
    EXPECT_FALSE(PageState(view_).isEmpty());
    for (const QUrl& url : opened_)
        EXPECT_NE(url.scheme(), "qrc");
}

}  // namespace

/*
 * Checks the map host window before any browser exists and the rule that decides which page URLs
 * it may show. The host must create no browser on Create or on a refused Navigate, and script
 * calls must fail without running their callbacks. IsAllowedLocalPage is tested against one
 * allowed page, first with a qrc URL and then with a local file URL.
 */
#include "platform/web/explorer_map_view_wnd.h"
#include "platform/web/allowed_page.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

// The engine is not started here: the host must cost nothing until it navigates.
TEST(ExplorerMapViewWndTest, HostMakesNoBrowserBeforeNavigate)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    CExplorerMapViewWnd host;
    ASSERT_TRUE(host.Create(CRect(10, 20, 210, 170), &parent, 1068));
    EXPECT_EQ(host.Widget()->objectName(), "1068");
    // The creation rectangle 10,20,210,170 becomes a widget geometry of 200 by 150 at 10,20.
    EXPECT_EQ(host.Widget()->geometry(), QRect(10, 20, 200, 150));
    EXPECT_EQ(host.Browser(), nullptr);
    // With no browser, CallScript returns an empty string and CallScriptAsync returns false
    // without calling its callback.
    EXPECT_TRUE(host.CallScript("javascript:DrawCurrent('1', '2','9')").isEmpty());
    EXPECT_FALSE(host.CallScriptAsync("Reset()", [](const QString&) { ADD_FAILURE() << "no page to call"; }));
    // Only our own local pages are shown; a web address never starts the browser.
    EXPECT_FALSE(host.Navigate(QUrl("https://example.com/MapView.htm")));
    EXPECT_FALSE(host.Navigate(QUrl("ftp://example.com/x")));
    EXPECT_EQ(host.Browser(), nullptr);
}

TEST(LocalPageTest, AllowsOnlyThePageItWasGiven)
{
    using korvi::web::IsAllowedLocalPage;
    // An empty allowed URL allows nothing.
    EXPECT_FALSE(IsAllowedLocalPage(QUrl(), QUrl("qrc:/map/MapView.htm")));
    const QUrl allowed("qrc:/map/MapView.htm?language=ru");
    // Against the allowed page, only the query and the fragment may differ; any other path or
    // scheme is refused.
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"qrc:/map/MapView.htm", true},
        {"qrc:/map/MapView.htm?language=en&offline=1", true},
        {"qrc:/map/MapView.htm#top", true},
        {"qrc:/map/Other.htm", false},
        {"qrc:/map/leaflet.js", false},
        {"file:///map/MapView.htm", false},
        {"https://www.openstreetmap.org/copyright", false},
        {"about:blank", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAllowedLocalPage(allowed, QUrl(c.url)), c.allowed) << c.url;

    const QUrl file = QUrl::fromLocalFile("/opt/korvi/MapView.htm");
    EXPECT_TRUE(IsAllowedLocalPage(file, QUrl("file:///opt/korvi/MapView.htm?language=ja")));
    EXPECT_FALSE(IsAllowedLocalPage(file, QUrl("file:///opt/korvi/other.htm")));
    // The same path under a different scheme is still refused.
    EXPECT_FALSE(IsAllowedLocalPage(file, QUrl("qrc:/opt/korvi/MapView.htm")));
}

}  // namespace

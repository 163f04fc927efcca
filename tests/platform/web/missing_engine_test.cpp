// A program whose browser engine module is missing (this test is built where there is none): the
// map window stays empty, says why, and nothing is ever called.
#include "platform/web/explorer_map_view_wnd.h"

#include <gtest/gtest.h>

namespace {

TEST(MissingEngineTest, NavigateFailsAndTheWindowStaysEmpty)
{
    QString why;
    EXPECT_FALSE(CExplorerMapViewWnd::LoadEngine(&why));
    EXPECT_TRUE(why.contains("korvi-web-engine.so")) << why.toStdString();

    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    CExplorerMapViewWnd host;
    ASSERT_TRUE(host.Create(CRect(10, 20, 210, 170), &parent, 1068));
    EXPECT_FALSE(host.Navigate(QUrl("qrc:/map/MapView.htm?language=en")));
    EXPECT_FALSE(host.Navigate(QUrl("qrc:/map/MapView.htm?language=en"))) << "a second try fails alike";
    EXPECT_EQ(host.Browser(), nullptr);
    EXPECT_TRUE(host.Widget()->findChildren<QWidget*>().isEmpty());
    EXPECT_FALSE(host.CallScriptAsync("javascript:Reset()", [](const QString&) { ADD_FAILURE(); }));
}

}  // namespace

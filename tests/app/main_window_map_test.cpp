// The small map of the main window under a real X server, with the browser engine loaded from its
// module the first time the map opens: the list shortens, the map shows the recording's track and
// follows the playback position, and a recording without a fix gets the message instead.
// Keeps a picture of the whole window in build/screenshots/main_window_map.png.
#include "app/korvi_player_dlg.h"
#include "main_window_fixture.h"
#include "map_page_state.h"
#include "sidecar_fixtures.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

using namespace korvi::test;
using korvi::app::IDC_MAP_CLOSE;
using korvi::app::UM_LOAD_SIDECARS;

namespace {

// The engine runs as root here. Nothing else is set before the application starts, as in main().
const bool kEngineEnvironment = [] {
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
}();

void PressMapButton(CKorviPlayerDlg& window)
{
    QTest::mouseClick(window.m_btnMapClose.Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
}

// A recording whose .gps sidecar holds `log` (an NMEA log, one line a second), as the current row.
void PlayRecordingWithLog(CKorviPlayerDlg& window, const TempDir& dir, const std::string& log)
{
    const auto clip = dir.Write("20130502_101500_EVT_F.AVI", "not a video");
    if (!log.empty())
        dir.Write("20130502_101500_EVT_F.gps", WrapLogAsGpsSidecar(log, 1000));
    window.m_listRecordings.DeleteAllItems();
    window.m_listRecordings.InsertItem(
        0, QStringList{"20130502_101500_EVT_F.AVI", "13.05.02", "2,000", "0", QString::fromStdString(clip.string())});
    ASSERT_EQ(window.m_listRecordings.GetItemText(0, 4), QString::fromStdString(clip.string()));
    window.m_nCurrentRow = 0;
    window.SendMessage(UM_LOAD_SIDECARS);
}

CRect RectInParent(CWnd& control)
{
    CRect rect;
    control.GetRectInParent(&rect);
    return rect;
}

TEST(MainWindowMapTest, SmallMapOpensBesideAShortListAndFollowsTheCar)
{
    Environment env;
    auto window_ = std::make_unique<ObservedMainWindow>(env.Services());
    ObservedMainWindow& window = *window_;
    TempDir dir;
    RunStartup(window, env, [&] {
        EXPECT_FALSE(window.m_mapView.IsWindowVisible());
        EXPECT_EQ(window.m_mapView.Browser(), nullptr) << "no engine before a map is opened";
        PlayRecordingWithLog(window, dir, ReadFile(RealData("nmea/genivi__20100411_Geko_Regensburg.nmea")));
        ASSERT_GT(window.m_textData.GpsSampleCount(), 3u);

        PressMapButton(window);
        EXPECT_EQ(window.m_nMapState, CKorviPlayerDlg::kMapSmall);
        EXPECT_TRUE(env.modal.Boxes().empty());
        EXPECT_TRUE(window.m_mapView.IsWindowVisible());
        EXPECT_EQ(RectInParent(window.m_mapView), CRect(CPoint(695, 466), CSize(324, 197)));
        EXPECT_EQ(RectInParent(window.m_listRecordings).Height(), 310);
        EXPECT_EQ(RectInParent(window.m_btnMapClose).top, 441);
        ASSERT_NE(window.m_mapView.Browser(), nullptr) << "the engine module did not load";
        ASSERT_TRUE(WaitUntil([&] { return !PageState(window.m_mapView).isEmpty(); }, 20000))
            << "the page never answered";
        // The page answers as soon as it runs; the track given before it loaded follows on a busy machine.
        WaitUntil([&] { return PageState(window.m_mapView)["route"].toInt() > 3; }, 10000);

        // A drive through a town: a fix every 13 lines, a line a second.
        for (int positionMs : {600000, 640000, 680000, 720000})
            window.m_mapView.UpdatePosition(positionMs, window.m_textData);
        const QJsonObject state = PageState(window.m_mapView);
        EXPECT_EQ(state["mode"].toString(), "grid") << "the test's connection is offline";
        EXPECT_GT(state["route"].toInt(), 3) << "the track given before the page loaded was not drawn";
        EXPECT_GE(state["driven"].toInt(), 2);
        EXPECT_EQ(state["marker"].toArray().size(), 2);

        QImage picture;
        ASSERT_TRUE(WaitUntil(
            [&] {
                picture = window.m_mapView.Widget()->grab().toImage();
                return !picture.isNull() && picture.pixel(picture.width() / 2, picture.height() / 2) !=
                                                picture.pixel(2, picture.height() / 2);
            },
            20000))
            << "the map never drew";
        const QImage whole = window.Widget()->grab().toImage();
        const QString kept = QStringLiteral(KORVI_BINARY_DIR "/screenshots");
        QDir().mkpath(kept);
        EXPECT_TRUE(whole.save(kept + "/main_window_map.png"));

        // The same button takes the map away and gives the list its height back.
        PressMapButton(window);
        EXPECT_EQ(window.m_nMapState, CKorviPlayerDlg::kMapNone);
        EXPECT_FALSE(window.m_mapView.IsWindowVisible());
        EXPECT_EQ(RectInParent(window.m_listRecordings).Height(), 508);
        EXPECT_EQ(RectInParent(window.m_btnMapClose).top, 639);
    });
    window_.reset();
    // The windows delete their widgets later; the browser's page must go before its profile.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(MainWindowMapTest, MapButtonTogglesTheFullWindowMapAndTheSmallOne)
{
    Environment env;
    auto window_ = std::make_unique<ObservedMainWindow>(env.Services());
    ObservedMainWindow& window = *window_;
    TempDir dir;
    RunStartup(window, env, [&] {
        PlayRecordingWithLog(window, dir, ReadFile(RealData("nmea/genivi__20100411_Geko_Regensburg.nmea")));
        ASSERT_GT(window.m_textData.GpsSampleCount(), 3u);
        PressMapButton(window);  // the small map first
        ASSERT_EQ(window.m_nMapState, CKorviPlayerDlg::kMapSmall);

        window.SendMessage(WM_COMMAND, MAKEWPARAM(korvi::app::IDC_MAP, BN_CLICKED), 0);
        EXPECT_EQ(window.m_nMapState, CKorviPlayerDlg::kMapFull);
        EXPECT_EQ(RectInParent(window.m_mapView), CRect(CPoint(2, 48), CSize(1017, 615)));
        EXPECT_TRUE(window.m_mapView.IsWindowVisible());
        EXPECT_FALSE(window.m_videoWindow.IsWindowVisible());
        EXPECT_FALSE(window.m_listRecordings.IsWindowVisible());
        EXPECT_FALSE(window.m_btnPlay.IsWindowVisible());
        EXPECT_TRUE(window.m_btnClose.IsWindowVisible());
        EXPECT_EQ(RectInParent(window.m_btnMap), CRect(CPoint(897, 12), CSize(37, 28)));
        EXPECT_EQ(window.m_btnMap.m_bmpNormal.ResourceId(), 285u);
        // A mouse move over the full map brings back none of the normal window's controls.
        window.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(500, 300));
        EXPECT_FALSE(window.m_listRecordings.IsWindowVisible());

        window.SendMessage(WM_COMMAND, MAKEWPARAM(korvi::app::IDC_MAP, BN_CLICKED), 0);
        EXPECT_EQ(window.m_nMapState, CKorviPlayerDlg::kMapSmall);
        EXPECT_EQ(RectInParent(window.m_mapView), CRect(CPoint(695, 466), CSize(324, 197)));
        EXPECT_TRUE(window.m_videoWindow.IsWindowVisible());
        EXPECT_TRUE(window.m_listRecordings.IsWindowVisible());
        EXPECT_EQ(RectInParent(window.m_listRecordings).Height(), 310);
        EXPECT_EQ(RectInParent(window.m_btnMap), CRect(CPoint(937, 441), CSize(36, 22)));
        EXPECT_EQ(window.m_btnMap.m_bmpNormal.ResourceId(), 160u);
        EXPECT_TRUE(env.modal.Boxes().empty());
    });
    window_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(MainWindowMapTest, RecordingWithoutAFixGetsTheMessageAndNoMap)
{
    Environment env;
    ObservedMainWindow window(env.Services());
    TempDir dir;
    RunStartup(window, env, [&] {
        PlayRecordingWithLog(window, dir, "");
        ASSERT_EQ(window.m_textData.GpsSampleCount(), 0u);
        PressMapButton(window);
        ASSERT_EQ(env.modal.Boxes().size(), 1u);
        EXPECT_EQ(env.modal.Boxes()[0].text, "Failed to find satellite location.");
        EXPECT_EQ(window.m_nMapState, CKorviPlayerDlg::kMapNone);
        window.SendMessage(WM_COMMAND, MAKEWPARAM(korvi::app::IDC_MAP, BN_CLICKED), 0);
        ASSERT_EQ(env.modal.Boxes().size(), 2u);
        EXPECT_EQ(env.modal.Boxes()[1].text, "Failed to find satellite location.");
        EXPECT_EQ(window.m_nMapState, CKorviPlayerDlg::kMapNone);
        EXPECT_FALSE(window.m_mapView.IsWindowVisible());
        EXPECT_EQ(window.m_mapView.Browser(), nullptr) << "no engine for a recording without a map";
        EXPECT_EQ(RectInParent(window.m_listRecordings).Height(), 508);
    });
}

}  // namespace

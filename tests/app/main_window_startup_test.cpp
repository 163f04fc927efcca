/*
 * Starts the main window through RunStartup in a fresh Environment and checks what initialisation
 * leaves behind: title, client size, language, initial fields, hidden panels, the model type read
 * from the product key, the decoder's registry values, and when the startup scan runs. Other cases
 * check that a failed panel creation prevents the scan, that only a real close ends the window,
 * that drive changes arrive as posted messages, and that the application's InitInstance returns
 * once its main window closes.
 */
#include "app/korvi_player_app.h"
#include "app/korvi_player_dlg.h"
#include "main_window_fixture.h"
#include "platform/shell/drive_notifications.h"
#include "platform/shell/volume_monitor.h"
#include "platform/sys/registry.h"
#include "platform/ui/modal_host.h"
#include "test_services.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

using korvi::test::TestServices;

using korvi::test::Environment;
using korvi::test::kProduct;
using korvi::test::ObservedMainWindow;
using korvi::test::RunStartup;

// The language value is stored as the text "1042" before the window exists, so initialisation
// reads it; the window's GetLanguage and the free GetLanguage must then both report 1042.
TEST(MainWindowStartup, TitleSizeLanguageAndStartupScanAfterTheHandler)
{
    Environment env;
    const std::string korean = "1042";
    env.SetProductValue("language", &korean, nullptr);
    ObservedMainWindow window(env.Services());
    RunStartup(window, env, [&] {
        EXPECT_EQ(window.initResult, TRUE);
        EXPECT_EQ(window.scansDuringInit, 0);  // posted, not sent
        // scansDuringInit stays 0 while scans reaches 1, so the scan runs exactly once, after the
        // init handler has returned.
        EXPECT_EQ(window.scans, 1);
        EXPECT_EQ(window.GetWindowText(), "KORVI Vigilarento KX1-KX2");
        CRect r;
        window.GetClientRect(&r);
        EXPECT_EQ(r, CRect(0, 0, 1022, 682));
        EXPECT_EQ(window.GetLanguage(), 1042);
        EXPECT_EQ(GetLanguage(), 1042);  // asked through the application's services
        EXPECT_EQ(LoadLangString(449), QString::fromUtf8("저장"));
        // An id with no string gives an empty QString rather than failing.
        EXPECT_EQ(LoadLangString(999), QString());
        EXPECT_EQ(window.m_nWindowMode, 1);
        // -1 means no row is current; the transport tests start from this value.
        EXPECT_EQ(window.m_nCurrentRow, -1);
        EXPECT_EQ(window.m_nMapState, 0);
        // The panels exist as hidden children.
        for (CDialog* panel :
             {static_cast<CDialog*>(&window.m_controlPanel), static_cast<CDialog*>(&window.m_titlePanel),
              static_cast<CDialog*>(&window.m_fileListPanel)}) {
            EXPECT_TRUE(panel->IsWindow());
            EXPECT_FALSE(panel->IsWindowVisible());
            EXPECT_EQ(panel->GetParent(), &window);
        }
    });
}

TEST(MainWindowStartup, NoStartupScanWhenAPanelCannotBeCreated)
{
    Environment env;
    ObservedMainWindow window(env.Services());
    // Set before RunStartup so panel creation fails inside initialisation; the handler returns
    // FALSE and the scan that a successful start brings never comes.
    window.panelsFail = true;
    RunStartup(window, env, [&] {
        EXPECT_EQ(window.initResult, FALSE);
        EXPECT_EQ(window.scans, 0);
    });
}

TEST(MainWindowStartup, ModelTypeFromTheProductKey)
{
    // keyExists false leaves the product key absent altogether; dword and text are the typed value
    // to store, and in this table at most one of them is set.
    struct Case {
        const char* what;
        bool keyExists;
        std::optional<DWORD> dword;
        std::optional<std::string> text;
        int expected;
    };
    const Case cases[] = {
        {"no product key", false, {}, {}, 0},
        {"value absent", true, {}, {}, 0},
        {"KX1", true, 1u, {}, 1},
        {"KX2", true, 2u, {}, 2},
        {"stored as text", true, {}, std::string("2"), 0},
    };
    // The last case shows that only a DWORD counts: the text "2" gives model type 0, the same as
    // storing nothing.
    for (const auto& c : cases) {
        Environment env;
        if (c.keyExists) {
            // The pointers stay valid for the call because c outlives it; a disengaged optional
            // gives nullptr.
            const std::string* text = c.text ? &*c.text : nullptr;
            const DWORD* number = c.dword ? &*c.dword : nullptr;
            // With neither value, the key is made to exist through an unrelated name, which is the
            // "value absent" case.
            if (text || number)
                env.SetProductValue("modeltype", text, number);
            else
                env.SetProductValue("unrelated", nullptr, nullptr);
        }
        // A fresh Environment per case keeps one case's registry from reaching the next.
        ObservedMainWindow window(env.Services());
        RunStartup(window, env, [&] { EXPECT_EQ(window.m_nModelType, c.expected) << c.what; });
    }
}

// First block: without the decoder's key, startup creates neither that key nor the product key.
// Second block: with the key present, startup rewrites multipleInstances to 0 and adds h264 as 1.
TEST(MainWindowStartup, DecoderValuesWrittenOnlyWhenTheirKeyExists)
{
    {
        Environment env;
        ObservedMainWindow window(env.Services());
        RunStartup(window, env, [] {});
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\GNU\\ffdshow", KEY_READ, &key), ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kProduct, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    }
    {
        Environment env;
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\GNU\\ffdshow", KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
        RegSetDwordValue(key, "multipleInstances", 1);
        RegCloseKey(key);
        ObservedMainWindow window(env.Services());
        RunStartup(window, env, [] {});
        ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\GNU\\ffdshow", KEY_READ, &key), ERROR_SUCCESS);
        // Both start at 9 so a query that leaves them untouched cannot pass as 0 or 1.
        DWORD multiple = 9, h264 = 9;
        EXPECT_EQ(RegQueryDwordValue(key, "multipleInstances", &multiple), ERROR_SUCCESS);
        EXPECT_EQ(RegQueryDwordValue(key, "h264", &h264), ERROR_SUCCESS);
        EXPECT_EQ(multiple, 0u);
        EXPECT_EQ(h264, 1u);
        RegCloseKey(key);
    }
}

TEST(MainWindowStartup, EnterAndEscapeDoNotCloseItButClosingTheWindowDoes)
{
    Environment env;
    ObservedMainWindow window(env.Services());
    RunStartup(window, env, [&] {
        // Keys go to the window's widget, as a user's presses would; HasEnded must stay false
        // until the close.
        QTest::keyClick(window.Widget(), Qt::Key_Escape);
        QTest::keyClick(window.Widget(), Qt::Key_Return);
        EXPECT_FALSE(window.HasEnded());
        window.Widget()->close();
        EXPECT_TRUE(window.HasEnded());
    });
}

TEST(MainWindowStartup, DriveRemovalsArePostedAsMessage1112)
{
    Environment env;
    auto& volumes = env.services.volumes;
    ObservedMainWindow window(env.Services());
    RunStartup(window, env, [&] {
        volumes.Add({"/media/card/", "CARD", true});
        volumes.Remove("/media/card/");
        EXPECT_TRUE(window.driveChanges.empty());  // posted
        QApplication::processEvents();
        // Add and Remove each produce one change, so the removal is the second entry, index 1.
        ASSERT_EQ(window.driveChanges.size(), 2u);
        EXPECT_EQ(window.driveChanges[1].event, korvi::shell::SHCNE_DRIVEREMOVED);
        EXPECT_EQ(window.driveChanges[1].root, "/media/card/");
    });
    volumes.Remove("/media/other/");  // after the window is gone: nothing to deliver to
}

TEST(KorviPlayerApp, EndsWhenTheMainWindowCloses)
{
    TestServices services;
    auto set = services.Set();
    korvi::ui::QtModalHost realLoop;  // the application's own modal loop, which the timer below ends
    set.ui.modal = &realLoop;
    CKorviPlayerApp app(set);
    // Scheduled before InitInstance because that call stays in the modal loop until the window
    // closes; after 200 ms the lambda checks the shown main window and closes it.
    QTimer::singleShot(200, [&] {
        ASSERT_NE(app.m_pMainWnd, nullptr);
        EXPECT_TRUE(app.m_pMainWnd->IsWindowVisible());
        app.m_pMainWnd->Widget()->close();
    });
    // Returns only after the timer's close ends the modal loop, giving FALSE and leaving no main
    // window behind.
    EXPECT_EQ(app.InitInstance(), FALSE);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

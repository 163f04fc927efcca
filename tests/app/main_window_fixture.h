// The main window under test: its start-up run inside a scripted modal loop, with the test's own
// services (registry in a temporary folder, scripted drives...), the start-up scan and drive
// notifications observed and panel creation under the test's control.
#pragma once
#include "app/korvi_player_dlg.h"
#include "platform/shell/drive_notifications.h"
#include "platform/sys/registry.h"
#include "platform/ui/cwinappex.h"
#include "platform/ui/modal_host.h"
#include "test_services.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <functional>
#include <string>
#include <vector>

namespace korvi::test {

inline const char* const kProduct = "SOFTWARE\\KORVI\\KORVIVigilarentoKX1-KX2";

class ObservedMainWindow : public CKorviPlayerDlg {
public:
    explicit ObservedMainWindow(korvi::app::MainWindowServices services) : CKorviPlayerDlg(services)
    {
        MapMessage(korvi::app::UM_STARTUP_SCAN, &ObservedMainWindow::CountScan);
        MapMessage(korvi::app::UM_DRIVE_NOTIFY, &ObservedMainWindow::KeepDriveChange);
    }
    bool panelsFail = false;
    int scans = 0;
    int scansDuringInit = -1;
    std::vector<korvi::shell::DriveChange> driveChanges;
    BOOL initResult = -1;

protected:
    BOOL OnInitDialog() override
    {
        initResult = CKorviPlayerDlg::OnInitDialog();
        scansDuringInit = scans;
        return initResult;
    }
    bool CreatePanels() override { return !panelsFail && CKorviPlayerDlg::CreatePanels(); }
    LRESULT CountScan(WPARAM, LPARAM)
    {
        ++scans;
        return 0;
    }
    LRESULT KeepDriveChange(WPARAM w, LPARAM l)
    {
        auto change = *reinterpret_cast<const korvi::shell::DriveChange*>(w);
        EXPECT_EQ(change.event, l);
        driveChanges.push_back(change);
        return OnDriveNotify(w, l);  // observed, and handled as the window handles it
    }
};

struct Environment {
    TestServices services;
    CWinAppEx app{services.Set().ui};
    korvi::ui::ScriptedModalHost& modal = services.modal;

    korvi::app::MainWindowServices Services() { return services.Set(); }

    void SetProductValue(const char* name, const std::string* text, const DWORD* number)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kProduct, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
        if (text)
            RegSetStringValue(key, name, *text);
        if (number)
            RegSetDwordValue(key, name, *number);
        RegCloseKey(key);
    }
    void SetLanguage(const std::string& language) { SetProductValue("language", &language, nullptr); }
    void SetModelType(DWORD model) { SetProductValue("modeltype", nullptr, &model); }
};

// The names a list shows, top to bottom.
inline QStringList ListNames(CConfigListCtrl& list)
{
    QStringList names;
    for (int row = 0; row < list.GetItemCount(); ++row)
        names << list.GetItemText(row, 0);
    return names;
}

// Runs the window's start-up inside DoModal and hands the live window, shown as the modal loop
// shows it, to `check`.
inline void RunStartup(ObservedMainWindow& window, Environment& env, const std::function<void()>& check)
{
    env.app.m_pMainWnd = &window;
    env.modal.OnDialog(korvi::app::IDD_MAIN_WINDOW, [&](CDialog&) {
        window.ShowWindow(SW_SHOW);
        QApplication::processEvents();  // posted messages run from the loop
        check();
    });
    window.DoModal();
    env.app.m_pMainWnd = nullptr;
}

}  // namespace korvi::test

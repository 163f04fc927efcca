// The settings window on a card in a temporary folder, with the program's services of a test:
// a registry of its own, scripted message boxes, the interface language.
#pragma once
#include "platform/ui/app_language.h"
#include "platform/ui/cwinappex.h"
#include "platform/ui/modal_host.h"
#include "run_process.h"
#include "settings_ui/settings_dlg.h"
#include "settings_ui/settings_texts.h"
#include "system_sandbox.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace korvi::test {

using korvi::settings::CSettingsInfo;
using korvi::settings::CSettingsRecord;
using korvi::settings::DeviceUnit;
using korvi::settings_ui::SettingsWindowOwner;

struct Card : SettingsWindowOwner {
    TempDir dir;
    std::string root = (dir / "CARD").string() + "/";
    int model = kModelKX2;
    CSettingsInfo settings;

    Card() { std::filesystem::create_directories(root); }
    std::string CardRoot() const override { return root; }
    int ModelType() const override { return model; }
    CSettingsInfo& Settings() override { return settings; }

    std::filesystem::path Pcm() const { return std::filesystem::path(root) / "Config" / "setting_pcm.ini"; }
    std::filesystem::path Device() const { return std::filesystem::path(root) / "Config" / "setting.ini"; }
    void Write(const std::filesystem::path& file, CSettingsRecord record, DeviceUnit unit) const
    {
        ASSERT_TRUE(CSettingsInfo::WriteSettingsFile(unit, record, file));
    }
};

// A record as a camera of the unit would have it: values off the initial ones, so that loading
// and initialising tell apart.
inline CSettingsRecord CameraRecord(DeviceUnit unit, const std::string& version = "1.3.3")
{
    CSettingsRecord r = korvi::settings_ui::InitialSettings(unit, 1033);
    r.cw_display_brightness = 8;
    r.cw_audio_volume = 2;
    r.cw_park_voltage = 12.3;
    r.cw_wifi_ap_ssid = "KORVI-KX2_CAR";
    r.cw_wifi_channel = 7;
    r.cw_gsensor_intensity_parking_y = 9;
    r.cw_lang = "KO";
    r.pcm_version = version;
    return r;
}

// The program's services for a window test: a registry of its own, scripted boxes, the language.
struct Ui {
    korvi::test::SystemSandbox system;
    korvi::ui::ScriptedModalHost modal;
    korvi::ui::AppLanguage language;
    CWinAppEx app{{&modal, &language}};
    CWnd main;  // the window the settings window belongs to

    Ui()
    {
        main.CreateEx(WS_POPUP | WS_VISIBLE, CRect(CPoint(120, 40), CSize(1022, 682)), nullptr, 0);
        QApplication::processEvents();
    }
    std::vector<QString> BoxTexts() const
    {
        std::vector<QString> texts;
        for (const auto& box : modal.Boxes())
            texts.push_back(box.text);
        return texts;
    }
};

inline std::unique_ptr<CSettingsDlg> Open(Card& card, Ui& ui)
{
    auto dlg = std::make_unique<CSettingsDlg>(card, &ui.main);
    EXPECT_TRUE(dlg->Create());
    dlg->ShowWindow(SW_SHOW);
    QApplication::processEvents();
    return dlg;
}

inline void Press(CWnd& button)
{
    QTest::mouseClick(button.Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
}

inline CSettingsRecord Collected(CSettingsDlg& dlg)
{
    CSettingsRecord r;
    dlg.CollectPages(r);
    return r;
}

}  // namespace korvi::test

// The recording page.
#pragma once
#include "settings_ui/settings_held_page.h"

class CSettingsZR3RecordDlg : public CSettingsHeldPage {
public:
    static constexpr UINT IDD = 230;
    explicit CSettingsZR3RecordDlg(korvi::settings_ui::SettingsPageHost& window);

protected:
    // KX1 keeps its synchronisation value on initialisation.
    void ApplyDefaultControls(korvi::settings::DeviceUnit unit) override;
};

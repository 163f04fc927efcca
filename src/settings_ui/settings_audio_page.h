// The audio page.
#pragma once
#include "settings_ui/settings_held_page.h"

class CSettingsZR3SoundDlg : public CSettingsHeldPage {
public:
    static constexpr UINT IDD = 231;
    explicit CSettingsZR3SoundDlg(korvi::settings_ui::SettingsPageHost& window);
};

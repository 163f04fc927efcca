// The video page.
#pragma once
#include "settings_ui/settings_held_page.h"

class CSettingsZR3PlayDlg : public CSettingsHeldPage {
public:
    static constexpr UINT IDD = 229;
    explicit CSettingsZR3PlayDlg(korvi::settings_ui::SettingsPageHost& window);
};

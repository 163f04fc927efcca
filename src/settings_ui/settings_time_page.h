// The date and time page.
#pragma once
#include "settings_ui/settings_held_page.h"

class CSettingsZR3TimeDlg : public CSettingsHeldPage {
public:
    static constexpr UINT IDD = 228;
    explicit CSettingsZR3TimeDlg(korvi::settings_ui::SettingsPageHost& window);
};

// Shows the card's space and the versions; stores nothing.
#pragma once
#include "settings_ui/settings_held_page.h"

class CSettingsZR3InfoDlg : public CSettingsHeldPage {
public:
    static constexpr UINT IDD = 234;
    explicit CSettingsZR3InfoDlg(korvi::settings_ui::SettingsPageHost& window);
};

// The device page.
#pragma once
#include "settings_ui/settings_held_page.h"

class CSettingsZR3DeviceDlg : public CSettingsHeldPage {
public:
    static constexpr UINT IDD = 232;
    explicit CSettingsZR3DeviceDlg(korvi::settings_ui::SettingsPageHost& window);

protected:
    // The page stores its passwords plain; the file's encoding flags are the writer's to set.
    void CollectControls(korvi::settings::CSettingsRecord& record) override;
};

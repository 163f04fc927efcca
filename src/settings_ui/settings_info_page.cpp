#include "settings_ui/settings_info_page.h"

using korvi::settings::CSettingsRecord;
using korvi::settings::DeviceUnit;

CSettingsZR3InfoDlg::CSettingsZR3InfoDlg(korvi::settings_ui::SettingsPageHost& window)
    : CSettingsHeldPage(IDD, window, {})
{
}

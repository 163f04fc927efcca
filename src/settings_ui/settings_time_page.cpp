#include "settings_ui/settings_time_page.h"

using korvi::settings::CSettingsRecord;
using korvi::settings::DeviceUnit;

CSettingsZR3TimeDlg::CSettingsZR3TimeDlg(korvi::settings_ui::SettingsPageHost& window)
    : CSettingsHeldPage(IDD, window, {"cw_date", "cw_time", "cw_gps_sync_time", "cw_gps_timezone"})
{
}

#include "settings_ui/settings_video_page.h"

using korvi::settings::CSettingsRecord;
using korvi::settings::DeviceUnit;

CSettingsZR3PlayDlg::CSettingsZR3PlayDlg(korvi::settings_ui::SettingsPageHost& window)
    : CSettingsHeldPage(IDD, window,
                        {"cw_display_mode", "cw_display_quality", "cw_display_mode_park", "cw_display_quality_park",
                         "cw_display_brightness", "cw_osd_datetime", "cw_osd_gps_speed_display",
                         "cw_osd_speed_display_type", "cw_local_display"})
{
}

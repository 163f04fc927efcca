#include "settings_ui/settings_device_page.h"

using korvi::settings::CSettingsRecord;
using korvi::settings::DeviceUnit;

CSettingsZR3DeviceDlg::CSettingsZR3DeviceDlg(korvi::settings_ui::SettingsPageHost& window)
    : CSettingsHeldPage(
          IDD, window,
          {"cw_wifi_ap_ssid", "cw_wifi_ap_pwd", "cw_wifi_off_timer_sec", "cw_wifi_channel", "cw_ddns_use_flag",
           "cw_ddns_ssid", "cw_ddns_security", "cw_ddns_pwd", "cw_ddns_boot_start_flag",
           "cw_gsensor_intensity_always_x", "cw_gsensor_intensity_always_y", "cw_gsensor_intensity_always_z",
           "cw_gsensor_intensity_parking_x", "cw_gsensor_intensity_parking_y", "cw_gsensor_intensity_parking_z",
           "cw_gsensor_motionsensitivity", "cw_led_rec_always", "cw_led_rec_parking"})
{
}

void CSettingsZR3DeviceDlg::CollectControls(CSettingsRecord& record)
{
    CSettingsHeldPage::CollectControls(record);
    record.cw_wifi_ap_pwd_encript = 0;
    record.cw_ddns_pwd_encript = 0;
}

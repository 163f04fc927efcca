#include "settings_ui/settings_record_page.h"

using korvi::settings::CSettingsRecord;
using korvi::settings::DeviceUnit;

CSettingsZR3RecordDlg::CSettingsZR3RecordDlg(korvi::settings_ui::SettingsPageHost& window)
    : CSettingsHeldPage(IDD, window,
                        {"cw_file_name_sync_type", "cw_recording_interval_drive", "cw_use_rec_parking_always",
                         "cw_park_counter_time", "cw_park_voltage_use_flag", "cw_park_voltage",
                         "cw_new_park_duration_min", "cw_shutdown_voltage_use_flag", "cw_park_shutdown_voltage",
                         "cw_use_drive_shutdown_voltage", "cw_limit_space_type", "cw_limit_space_percent_type"})
{
}

void CSettingsZR3RecordDlg::ApplyDefaultControls(DeviceUnit unit)
{
    const int sync = m_held.cw_file_name_sync_type;
    CSettingsHeldPage::ApplyDefaultControls(unit);
    if (unit == DeviceUnit::KX1)
        m_held.cw_file_name_sync_type = sync;
}

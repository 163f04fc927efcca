/*
 * Pages whose keys are held in a private record, m_held, instead of being shown in controls. Each
 * page copies its listed keys in on load, from the unit's initial settings on defaults, and back
 * out on collection. The page itself shows only a placeholder text. The named pages differ only in
 * their key lists, except that the recording page keeps the file-name sync type through defaults
 * on a KX1, and the device page clears both password flags after collecting.
 */
#include "settings_ui/settings_pages.h"

#include "platform/ui/app_language.h"
#include "settings_ui/settings_texts.h"

using korvi::settings::CSettingsRecord;
using korvi::settings::DeviceUnit;
using korvi::settings::SettingsKey;

namespace {

// Copies whichever of the key's text, integer and voltage members it names; a key naming none
// copies nothing.
void CopyKey(const SettingsKey& key, const CSettingsRecord& from, CSettingsRecord& to)
{
    if (key.text)
        to.*key.text = from.*key.text;
    if (key.integer)
        to.*key.integer = from.*key.integer;
    if (key.voltage)
        to.*key.voltage = from.*key.voltage;
}

}  // namespace

CSettingsHeldPage::CSettingsHeldPage(UINT templateId, korvi::settings_ui::SettingsPageHost& window,
                                     std::initializer_list<const char*> keys)
    : CSettingsPage(templateId, window)
{
    for (const char* name : keys) {
        // Names the key table lacks are skipped, so they are neither loaded nor collected.
        if (const SettingsKey* key = korvi::settings::FindSettingsKey(name))
            m_keys.push_back(key);
    }
    // Made once here and handed out by OnCtlColor each time the page itself asks for its colour.
    m_brushHollow.CreateStockObject(NULL_BRUSH);
}

void CSettingsHeldPage::DoDataExchange() { m_staticPlaceholder.SubclassDlgItem(IDC_PLACEHOLDER, this); }

BOOL CSettingsHeldPage::OnInitDialog()
{
    CSettingsPage::OnInitDialog();
    // Light grey, 17 pixels high; UpdateForUnit then runs once at creation, after the base init
    // and this styling.
    m_staticPlaceholder.m_crText = RGB(211, 211, 211);
    m_staticPlaceholder.SetFontHeight(17);
    UpdateForUnit();
    return TRUE;
}

CBrush* CSettingsHeldPage::OnCtlColor(CDC* dc, CWnd* child, UINT ctlColor)
{
    // The window's background shows through the page itself.
    if (child == this)
        return &m_brushHollow;
    return CSettingsPage::OnCtlColor(dc, child, ctlColor);
}

void CSettingsHeldPage::LoadFromRecord(const CSettingsRecord& record)
{
    // Only the listed keys are copied: m_held's other fields keep what they held, and the record's
    // other keys are ignored.
    for (const SettingsKey* key : m_keys)
        CopyKey(*key, record, m_held);
}

void CSettingsHeldPage::ApplyDefaults(DeviceUnit unit)
{
    // InitialSettings also takes the interface language, so the held values follow the language in
    // use when defaults are applied.
    const CSettingsRecord initial = korvi::settings_ui::InitialSettings(unit, GetLanguage());
    for (const SettingsKey* key : m_keys)
        CopyKey(*key, initial, m_held);
}

void CSettingsHeldPage::CollectToRecord(CSettingsRecord& record)
{
    // Writes only the listed keys; the rest of the record stays as the window reset it.
    for (const SettingsKey* key : m_keys)
        CopyKey(*key, m_held, record);
}

CSettingsZR3TimeDlg::CSettingsZR3TimeDlg(korvi::settings_ui::SettingsPageHost& window)
    : CSettingsHeldPage(IDD, window, {"cw_date", "cw_time", "cw_gps_sync_time", "cw_gps_timezone"})
{
}

CSettingsZR3PlayDlg::CSettingsZR3PlayDlg(korvi::settings_ui::SettingsPageHost& window)
    : CSettingsHeldPage(IDD, window,
                        {"cw_display_mode", "cw_display_quality", "cw_display_mode_park", "cw_display_quality_park",
                         "cw_display_brightness", "cw_osd_datetime", "cw_osd_gps_speed_display",
                         "cw_osd_speed_display_type", "cw_local_display"})
{
}

CSettingsZR3RecordDlg::CSettingsZR3RecordDlg(korvi::settings_ui::SettingsPageHost& window)
    : CSettingsHeldPage(IDD, window,
                        {"cw_file_name_sync_type", "cw_recording_interval_drive", "cw_use_rec_parking_always",
                         "cw_park_counter_time", "cw_park_voltage_use_flag", "cw_park_voltage",
                         "cw_new_park_duration_min", "cw_shutdown_voltage_use_flag", "cw_park_shutdown_voltage",
                         "cw_use_drive_shutdown_voltage", "cw_limit_space_type", "cw_limit_space_percent_type"})
{
}

void CSettingsZR3RecordDlg::ApplyDefaults(DeviceUnit unit)
{
    // Read before the base class overwrites it. On a KX1 the held sync type survives defaults (a
    // held 1 stays 1), while other units take the initial value.
    const int sync = m_held.cw_file_name_sync_type;
    CSettingsHeldPage::ApplyDefaults(unit);
    if (unit == DeviceUnit::KX1)
        m_held.cw_file_name_sync_type = sync;
}

CSettingsZR3SoundDlg::CSettingsZR3SoundDlg(korvi::settings_ui::SettingsPageHost& window)
    : CSettingsHeldPage(IDD, window,
                        {"cw_audio_volume", "cw_voice_system", "cw_voice_rec_event", "cw_voice_rec_always",
                         "cw_voice_rec_parking", "cw_lang", "cw_audio_enable", "cw_button_control"})
{
}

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

void CSettingsZR3DeviceDlg::CollectToRecord(CSettingsRecord& record)
{
    CSettingsHeldPage::CollectToRecord(record);
    // Both flags are 0 after every collection, whatever the loaded record held; the passwords
    // themselves go out as held.
    record.cw_wifi_ap_pwd_encript = 0;
    record.cw_ddns_pwd_encript = 0;
}

CSettingsZR3InfoDlg::CSettingsZR3InfoDlg(korvi::settings_ui::SettingsPageHost& window)
    : CSettingsHeldPage(IDD, window, {})
{
}

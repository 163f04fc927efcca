// Whether two records differ in what the settings window edits for a unit. Voltages compare as
// they are written ("%.1f"), so 12.74 and 12.7 are the same setting.
#include "settings_info.h"
#include "settings_key_table.h"

namespace korvi::settings {

namespace {

// Which units a key is compared for: every unit, only KX1, or all but KX2-R.
enum class ComparedFor { kAllUnits, kKx1Only, kNotRear };

struct ComparedKey {
    // Looked up in the key table by this name; a name the table lacks is passed over.
    const char* name;
    ComparedFor units = ComparedFor::kAllUnits;
};

// In the order the comparison runs; it decides only which difference is reported first.
constexpr ComparedKey kComparedKeys[] = {
    {"cw_device"},
    {"cw_date"},
    {"cw_time"},
    {"cw_gps_sync_time"},
    {"cw_gps_timezone"},
    {"cw_display_mode"},
    {"cw_display_quality"},
    {"cw_display_mode_park"},
    {"cw_display_quality_park"},
    {"cw_display_brightness"},
    {"cw_osd_datetime"},
    {"cw_osd_gps_speed_display"},
    {"cw_osd_speed_display_type"},
    {"cw_local_display", ComparedFor::kKx1Only},
    {"cw_audio_volume"},
    {"cw_voice_system"},
    {"cw_voice_rec_event"},
    {"cw_voice_rec_always"},
    {"cw_voice_rec_parking"},
    {"cw_lang"},
    {"cw_audio_enable"},
    {"cw_button_control"},
    {"cw_file_name_sync_type"},
    {"cw_recording_interval_drive"},
    {"cw_use_rec_parking_always"},
    {"cw_park_counter_time"},
    {"cw_park_voltage_use_flag"},
    {"cw_park_voltage"},
    {"cw_new_park_duration_min"},
    {"cw_shutdown_voltage_use_flag"},
    {"cw_park_shutdown_voltage"},
    {"cw_use_drive_shutdown_voltage"},
    {"cw_limit_space_type"},
    {"cw_limit_space_percent_type"},
    {"cw_wifi_ap_ssid"},
    {"cw_wifi_ap_pwd"},
    {"cw_wifi_off_timer_sec", ComparedFor::kNotRear},
    {"cw_wifi_channel", ComparedFor::kNotRear},
    {"cw_ddns_use_flag"},
    {"cw_ddns_ssid"},
    {"cw_ddns_pwd"},
    {"cw_ddns_security"},
    {"cw_ddns_boot_start_flag"},
    {"cw_gsensor_intensity_always_x"},
    {"cw_gsensor_intensity_always_y"},
    {"cw_gsensor_intensity_always_z"},
    {"cw_gsensor_intensity_parking_x"},
    {"cw_gsensor_intensity_parking_y"},
    {"cw_gsensor_intensity_parking_z"},
    {"cw_gsensor_motionsensitivity"},
    {"cw_led_rec_always"},
    {"cw_led_rec_parking"},
    {"pcm_version"},
};

// kKx1Only keeps KX1, kNotRear drops only KX2-R, and kAllUnits or any value outside the enum
// applies to every unit; so for KX2-R the comparison skips cw_local_display, cw_wifi_off_timer_sec
// and cw_wifi_channel.
bool Applies(ComparedFor units, DeviceUnit unit)
{
    switch (units) {
    case ComparedFor::kKx1Only: return unit == DeviceUnit::KX1;
    case ComparedFor::kNotRear: return unit != DeviceUnit::KX2_R;
    case ComparedFor::kAllUnits: break;
    }
    return true;
}

}  // namespace

// Walks kComparedKeys in order and compares the text each record's field would be written as,
// returning the first differing key by the table's own name; nullptr when every applicable key
// matches.
const char* CSettingsInfo::FirstDifferingKey(const CSettingsRecord& a, const CSettingsRecord& b, DeviceUnit unit)
{
    for (const ComparedKey& compared : kComparedKeys) {
        if (!Applies(compared.units, unit))
            continue;
        // A name missing from the key table gives null and is not counted as a difference.
        const SettingsKey* key = FindSettingsKey(compared.name);
        if (key && FieldText(*key, a) != FieldText(*key, b))
            return key->name;
    }
    return nullptr;
}

// Stops at the first differing key, so it costs no more than finding one.
bool CSettingsInfo::RecordsDiffer(const CSettingsRecord& a, const CSettingsRecord& b, DeviceUnit unit)
{
    return FirstDifferingKey(a, b, unit) != nullptr;
}

}  // namespace korvi::settings

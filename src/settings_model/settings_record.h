// One settings file in memory: one field per key, in the order the key table lists them.
// Strings are UTF-8 and hold exactly what the file held; the two passwords are plain text here
// (the file carries them encoded). A value-initialised record is the reset record.
#pragma once
#include <cstdint>
#include <string>

namespace korvi::settings {

struct CSettingsRecord {
    std::string cw_device;
    std::string cw_date;  // "%04d/%02d/%02d"; empty = do not set
    std::string cw_time;  // "%02d:%02d:%02d"; empty = do not set
    int32_t cw_gps_sync_time = 0;
    int32_t cw_gps_timezone = 0;  // signed hhmm: 900 = +09:00, -330 = -03:30
    int32_t cw_display_mode = 0;
    int32_t cw_display_quality = 0;
    int32_t cw_display_mode_park = 0;
    int32_t cw_display_quality_park = 0;
    int32_t cw_display_brightness = 0;
    int32_t cw_osd_datetime = 0;
    int32_t cw_osd_gps_speed_display = 0;
    int32_t cw_osd_speed_display_type = 0;
    int32_t cw_local_display = 0;
    int32_t cw_audio_volume = 0;
    int32_t cw_voice_system = 0;
    int32_t cw_voice_rec_event = 0;
    int32_t cw_voice_rec_always = 0;
    int32_t cw_voice_rec_parking = 0;
    std::string cw_lang;
    int32_t cw_audio_enable = 0;
    int32_t cw_button_control = 0;
    int32_t cw_file_name_sync_type = 0;
    int32_t cw_recording_interval_drive = 0;
    int32_t cw_use_rec_parking_always = 0;
    int32_t cw_park_counter_time = 0;
    int32_t cw_park_voltage_use_flag = 0;
    double cw_park_voltage = 0.0;  // volts
    int32_t cw_new_park_duration_min = 0;
    int32_t cw_shutdown_voltage_use_flag = 0;
    double cw_park_shutdown_voltage = 0.0;  // volts
    int32_t cw_use_drive_shutdown_voltage = 0;
    int32_t cw_limit_space_type = 0;
    int32_t cw_limit_space_percent_type = 0;
    std::string cw_wifi_ap_ssid;
    std::string cw_wifi_ap_pwd;  // plain
    int32_t cw_wifi_ap_pwd_encript = 0;
    int32_t cw_wifi_off_timer_sec = 0;
    int32_t cw_wifi_channel = 0;
    std::string cw_mac_address;  // the camera's; never written
    int32_t cw_ddns_use_flag = 0;
    std::string cw_ddns_ssid;
    int32_t cw_ddns_security = 0;
    std::string cw_ddns_pwd;  // plain
    int32_t cw_ddns_pwd_encript = 0;
    int32_t cw_ddns_boot_start_flag = 0;
    int32_t cw_gsensor_intensity_always_x = 0;
    int32_t cw_gsensor_intensity_always_y = 0;
    int32_t cw_gsensor_intensity_always_z = 0;
    int32_t cw_gsensor_intensity_parking_x = 0;
    int32_t cw_gsensor_intensity_parking_y = 0;
    int32_t cw_gsensor_intensity_parking_z = 0;
    int32_t cw_gsensor_motionsensitivity = 0;
    int32_t cw_led_rec_always = 0;
    int32_t cw_led_rec_parking = 0;
    std::string cw_fw_version;
    std::string cw_build_number;
    std::string pcm_version;
    int32_t pcm_update_flag = 0;

    bool operator==(const CSettingsRecord&) const = default;
};

}  // namespace korvi::settings

// Records and file helpers shared by the settings tests.
#include "settings_test_records.h"

#include <gtest/gtest.h>

namespace korvi::settings::test {

// Every gate that the writing tests switch off is on here: the park and shutdown voltage flags,
// the DDNS flag, the GPS speed display and cw_gps_sync_time. Setting cw_gps_sync_time to 2 drops
// cw_gps_timezone, so 1 keeps it.
CSettingsRecord EveryKeyRecord()
{
    CSettingsRecord r;
    r.cw_device = "KX1";
    r.cw_date = "2024/02/29";
    r.cw_time = "23:59:58";
    r.cw_gps_sync_time = 1;
    // A negative timezone checks that signed values are written and read back with their sign.
    r.cw_gps_timezone = -330;
    r.cw_display_mode = 1;
    r.cw_display_quality = 2;
    r.cw_display_mode_park = 3;
    r.cw_display_quality_park = 4;
    r.cw_display_brightness = 7;
    r.cw_osd_datetime = 5;
    r.cw_osd_gps_speed_display = 1;
    r.cw_osd_speed_display_type = 6;
    r.cw_local_display = 2;
    r.cw_audio_volume = 9;
    r.cw_voice_system = 11;
    r.cw_voice_rec_event = 12;
    r.cw_voice_rec_always = 13;
    r.cw_voice_rec_parking = 14;
    r.cw_lang = "RU";
    r.cw_audio_enable = 15;
    r.cw_button_control = 16;
    r.cw_file_name_sync_type = 17;
    r.cw_recording_interval_drive = 3;
    r.cw_use_rec_parking_always = 18;
    r.cw_park_counter_time = 4;
    r.cw_park_voltage_use_flag = 1;
    // With one decimal, 12.9 matches the one-decimal form the writer uses, so the round trip
    // compares equal. The tool test shows 12.74 coming back as 12.7.
    r.cw_park_voltage = 12.9;
    r.cw_new_park_duration_min = 1440;
    r.cw_shutdown_voltage_use_flag = 1;
    r.cw_park_shutdown_voltage = 11.3;
    r.cw_use_drive_shutdown_voltage = 19;
    r.cw_limit_space_type = 3;
    r.cw_limit_space_percent_type = 2;
    // The é is not ASCII, so the round trip must carry multi-byte text unchanged.
    r.cw_wifi_ap_ssid = "KORVI-KX1 Café";
    r.cw_wifi_ap_pwd = "5820417369";
    r.cw_wifi_off_timer_sec = 2;
    r.cw_wifi_channel = 11;
    r.cw_mac_address = "00:11:22:33:44:55";
    r.cw_ddns_use_flag = 1;
    // The value holds an '=', so a reader that splits at the first '=' still gets the whole value
    // back.
    r.cw_ddns_ssid = "home=router";
    r.cw_ddns_security = 2;
    r.cw_ddns_pwd = "twenty-chars-secret!";
    r.cw_ddns_boot_start_flag = 21;
    r.cw_gsensor_intensity_always_x = 22;
    r.cw_gsensor_intensity_always_y = 23;
    r.cw_gsensor_intensity_always_z = 24;
    r.cw_gsensor_intensity_parking_x = 25;
    r.cw_gsensor_intensity_parking_y = 26;
    r.cw_gsensor_intensity_parking_z = 27;
    // 94 is what the device page stores for motion level 1, as level plus 93.
    r.cw_gsensor_motionsensitivity = 94;
    r.cw_led_rec_always = 28;
    r.cw_led_rec_parking = 29;
    r.cw_fw_version = "1.2.3";
    r.cw_build_number = "B20240229";
    r.pcm_version = "1.3.3";
    r.pcm_update_flag = 30;
    return r;
}

// Each line is checked with EXPECT, so a malformed file records a failure but still yields the
// keys found up to that point.
std::vector<std::string> WrittenKeys(const std::string& fileBytes)
{
    std::vector<std::string> keys;
    EXPECT_EQ(fileBytes.substr(0, 3), kBom);
    // Scanning starts past the three mark bytes even when the mark check above failed.
    size_t start = 3;
    while (start < fileBytes.size()) {
        const size_t end = fileBytes.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "line without CR LF at byte " << start;
        // A final line without CR LF is reported and its key is dropped, because the loop stops
        // here.
        if (end == std::string::npos)
            break;
        const std::string line = fileBytes.substr(start, end - start);
        EXPECT_EQ(line.find('\n'), std::string::npos) << "bare LF in " << line;
        // A line with no '=' gives its whole text as the key, since substr up to npos takes
        // everything.
        keys.push_back(line.substr(0, line.find('=')));
        // Skipping two bytes steps over the CR LF that ended this line.
        start = end + 2;
    }
    return keys;
}

}  // namespace korvi::settings::test

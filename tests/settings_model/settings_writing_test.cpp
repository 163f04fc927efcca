// Writing a record as a settings file for each unit: which keys, in which order, in which form,
// and what comes back when the file is read again.
#include <gtest/gtest.h>

#include <algorithm>

#include "password_cipher.h"
#include "settings_info.h"
#include "settings_key_table.h"
#include "settings_test_records.h"
#include "temp_dir.h"

namespace korvi::settings {
namespace {

using korvi::test::ReadFile;
using korvi::test::TempDir;
using test::EveryKeyRecord;
using test::WrittenKeys;

// Every key that is ever written, in writing order.
const std::vector<std::string> kAllWrittenKeys = {"cw_device",
                                                  "cw_date",
                                                  "cw_time",
                                                  "cw_gps_sync_time",
                                                  "cw_gps_timezone",
                                                  "cw_display_mode",
                                                  "cw_display_quality",
                                                  "cw_display_mode_park",
                                                  "cw_display_quality_park",
                                                  "cw_display_brightness",
                                                  "cw_osd_datetime",
                                                  "cw_osd_gps_speed_display",
                                                  "cw_osd_speed_display_type",
                                                  "cw_local_display",
                                                  "cw_audio_volume",
                                                  "cw_voice_system",
                                                  "cw_voice_rec_event",
                                                  "cw_voice_rec_always",
                                                  "cw_voice_rec_parking",
                                                  "cw_lang",
                                                  "cw_audio_enable",
                                                  "cw_button_control",
                                                  "cw_file_name_sync_type",
                                                  "cw_recording_interval_drive",
                                                  "cw_use_rec_parking_always",
                                                  "cw_park_counter_time",
                                                  "cw_park_voltage_use_flag",
                                                  "cw_park_voltage",
                                                  "cw_new_park_duration_min",
                                                  "cw_shutdown_voltage_use_flag",
                                                  "cw_park_shutdown_voltage",
                                                  "cw_use_drive_shutdown_voltage",
                                                  "cw_limit_space_type",
                                                  "cw_limit_space_percent_type",
                                                  "cw_wifi_ap_ssid",
                                                  "cw_wifi_ap_pwd",
                                                  "cw_wifi_ap_pwd_encript",
                                                  "cw_wifi_off_timer_sec",
                                                  "cw_wifi_channel",
                                                  "cw_ddns_use_flag",
                                                  "cw_ddns_ssid",
                                                  "cw_ddns_security",
                                                  "cw_ddns_pwd",
                                                  "cw_ddns_pwd_encript",
                                                  "cw_ddns_boot_start_flag",
                                                  "cw_gsensor_intensity_always_x",
                                                  "cw_gsensor_intensity_always_y",
                                                  "cw_gsensor_intensity_always_z",
                                                  "cw_gsensor_intensity_parking_x",
                                                  "cw_gsensor_intensity_parking_y",
                                                  "cw_gsensor_intensity_parking_z",
                                                  "cw_gsensor_motionsensitivity",
                                                  "cw_led_rec_always",
                                                  "cw_led_rec_parking",
                                                  "cw_fw_version",
                                                  "cw_build_number",
                                                  "pcm_version",
                                                  "pcm_update_flag"};

// Takes the keys by value and returns them in their original order. Names in removed that are not
// present are ignored.
std::vector<std::string> Without(std::vector<std::string> keys, const std::vector<std::string>& removed)
{
    std::erase_if(keys, [&](const std::string& k) { return std::ranges::find(removed, k) != removed.end(); });
    return keys;
}

// The record is taken by copy because WriteSettingsFile sets the password flags on the record it
// is given, and the caller's record must stay unchanged between cases.
std::vector<std::string> KeysWrittenFor(DeviceUnit unit, CSettingsRecord record)
{
    // Each call writes into its own temporary folder, so no two calls share a file.
    TempDir dir;
    const auto path = dir / "setting_pcm.ini";
    EXPECT_TRUE(CSettingsInfo::WriteSettingsFile(unit, record, path));
    return WrittenKeys(ReadFile(path));
}

// KX1 writes all 58 keys. KX2-F drops only cw_local_display. KX2-R drops eleven keys: the date,
// time and GPS keys, cw_local_display, cw_file_name_sync_type and every Wi-Fi access point key.
TEST(SettingsWriting, KeysWrittenPerUnitInTableOrder)
{
    const CSettingsRecord every = EveryKeyRecord();
    // The keys must match the list exactly, including its order.
    EXPECT_EQ(KeysWrittenFor(DeviceUnit::KX1, every), kAllWrittenKeys);
    EXPECT_EQ(KeysWrittenFor(DeviceUnit::KX2_F, every), Without(kAllWrittenKeys, {"cw_local_display"}));
    EXPECT_EQ(KeysWrittenFor(DeviceUnit::KX2_R, every),
              Without(kAllWrittenKeys, {"cw_date", "cw_time", "cw_gps_sync_time", "cw_gps_timezone", "cw_local_display",
                                        "cw_file_name_sync_type", "cw_wifi_ap_ssid", "cw_wifi_ap_pwd",
                                        "cw_wifi_ap_pwd_encript", "cw_wifi_off_timer_sec", "cw_wifi_channel"}));
}

TEST(SettingsWriting, ConditionalKeysFollowTheirGate)
{
    struct Case {
        const char* what;
        // Captureless lambdas convert to this plain function pointer, so the table needs no
        // std::function.
        void (*change)(CSettingsRecord&);
        std::vector<std::string> missing;
    };
    // Gates drop different sets. cw_gps_sync_time = 2 drops only cw_gps_timezone. An empty SSID
    // drops only its own key, while an empty password also drops its encript flag. DDNS off drops
    // five keys. Empty firmware texts drop nothing.
    const Case cases[] = {
        {"no date or time", [](CSettingsRecord& r) { r.cw_date.clear(), r.cw_time.clear(); }, {"cw_date", "cw_time"}},
        {"no GPS time", [](CSettingsRecord& r) { r.cw_gps_sync_time = 2; }, {"cw_gps_timezone"}},
        {"no speed shown", [](CSettingsRecord& r) { r.cw_osd_gps_speed_display = 0; }, {"cw_osd_speed_display_type"}},
        {"no park voltage",
         [](CSettingsRecord& r) { r.cw_park_voltage_use_flag = 0; },
         {"cw_park_voltage", "cw_new_park_duration_min"}},
        {"no shutdown voltage",
         [](CSettingsRecord& r) { r.cw_shutdown_voltage_use_flag = 0; },
         {"cw_park_shutdown_voltage", "cw_use_drive_shutdown_voltage"}},
        {"no Wi-Fi name", [](CSettingsRecord& r) { r.cw_wifi_ap_ssid.clear(); }, {"cw_wifi_ap_ssid"}},
        {"no Wi-Fi password",
         [](CSettingsRecord& r) { r.cw_wifi_ap_pwd.clear(); },
         {"cw_wifi_ap_pwd", "cw_wifi_ap_pwd_encript"}},
        {"no DDNS",
         [](CSettingsRecord& r) { r.cw_ddns_use_flag = 0; },
         {"cw_ddns_ssid", "cw_ddns_security", "cw_ddns_pwd", "cw_ddns_pwd_encript", "cw_ddns_boot_start_flag"}},
        {"no DDNS name or password",
         [](CSettingsRecord& r) { r.cw_ddns_ssid.clear(), r.cw_ddns_pwd.clear(); },
         {"cw_ddns_ssid", "cw_ddns_pwd", "cw_ddns_pwd_encript"}},
        {"empty firmware texts", [](CSettingsRecord& r) { r.cw_fw_version.clear(), r.cw_build_number.clear(); }, {}},
    };
    for (const Case& c : cases) {
        // A fresh record for each case keeps earlier changes from carrying into later cases.
        CSettingsRecord record = EveryKeyRecord();
        c.change(record);
        EXPECT_EQ(KeysWrittenFor(DeviceUnit::KX1, record), Without(kAllWrittenKeys, c.missing)) << c.what;
    }
}

TEST(SettingsWriting, FileFormIsBomThenCrLfLines)
{
    TempDir dir;
    // A default record has every gate off except cw_park_voltage_use_flag, which is set below.
    CSettingsRecord record;
    record.cw_device = "KX2-R";
    record.cw_park_voltage_use_flag = 1;
    record.cw_park_voltage = 12.74;
    record.pcm_update_flag = 0;
    const auto path = dir / "setting.ini";
    ASSERT_TRUE(CSettingsInfo::WriteSettingsFile(DeviceUnit::KX2_R, record, path));
    const std::string bytes = ReadFile(path);
    // 3 mark bytes plus the 17 bytes of "cw_device=KX2-R\r\n" (15 characters and CR LF).
    EXPECT_EQ(bytes.substr(0, 3 + 17),
              "\xEF\xBB\xBF"
              "cw_device=KX2-R\r\n");
    // 12.74 is written as 12.7. The open gate also writes cw_new_park_duration_min, with its reset
    // value 0.
    EXPECT_NE(bytes.find("\r\ncw_park_voltage=12.7\r\ncw_new_park_duration_min=0\r\n"), std::string::npos);
    // DDNS is off, so its keys are skipped and the next written key is the first g-sensor key.
    EXPECT_NE(bytes.find("\r\ncw_ddns_use_flag=0\r\ncw_gsensor_intensity_always_x=0\r\n"), std::string::npos);
    // Empty strings are still written as "key=". pcm_update_flag is written as 1 even though the
    // record holds 0.
    EXPECT_TRUE(bytes.ends_with("\r\ncw_fw_version=\r\ncw_build_number=\r\npcm_version=\r\npcm_update_flag=1\r\n"));
}

TEST(SettingsWriting, EveryKeySurvivesARoundTrip)
{
    TempDir dir;
    CSettingsRecord written = EveryKeyRecord();
    const auto path = dir / "Config" / "setting_pcm.ini";  // the folder does not exist yet
    ASSERT_TRUE(CSettingsInfo::WriteSettingsFile(DeviceUnit::KX1, written, path));
    // EveryKeyRecord leaves both encript flags unset. The writer sets them on the record it was
    // passed once it has encoded the passwords.
    EXPECT_EQ(written.cw_wifi_ap_pwd_encript, 1) << "the flag of a written password is set";
    EXPECT_EQ(written.cw_ddns_pwd_encript, 1);

    CSettingsInfo info;
    // Reading into the PCM slot fills m_pcmRecord.
    ASSERT_EQ(info.Read(path, CSettingsInfo::kPcmSlot), CSettingsInfo::kReadOk);
    CSettingsRecord expected = written;
    expected.cw_mac_address.clear();  // never written
    // The writer writes 1 for this flag whatever the record held, as FileFormIsBomThenCrLfLines
    // shows.
    expected.pcm_update_flag = 1;
    for (const SettingsKey& key : SettingsKeys())
        EXPECT_EQ(FieldText(key, info.m_pcmRecord), FieldText(key, expected)) << key.name;
    EXPECT_EQ(info.m_pcmRecord, expected);
}

TEST(SettingsWriting, PlainPasswordsFromAFileAreEncodedWhenWrittenBack)
{
    TempDir dir;
    const auto in = dir.Write("in.ini",
                              "cw_wifi_ap_ssid=cam\ncw_wifi_ap_pwd=plain1234\ncw_ddns_use_flag=1\n"
                              "cw_ddns_pwd=router99\ncw_ddns_pwd_encript=0\n");
    CSettingsInfo info;
    ASSERT_EQ(info.Read(in, CSettingsInfo::kPcmSlot), CSettingsInfo::kReadOk);
    EXPECT_EQ(info.m_pcmRecord.cw_wifi_ap_pwd, "plain1234");
    const auto out = dir / "out.ini";
    ASSERT_TRUE(CSettingsInfo::WriteSettingsFile(DeviceUnit::KX1, info.m_pcmRecord, out));
    const std::string bytes = ReadFile(out);
    // On writing, each plain password is encoded and its flag is set to 1.
    EXPECT_NE(bytes.find("cw_wifi_ap_pwd=" + *EncodePassword("plain1234") + "\r\ncw_wifi_ap_pwd_encript=1\r\n"),
              std::string::npos);
    EXPECT_NE(bytes.find("cw_ddns_pwd=" + *EncodePassword("router99") + "\r\ncw_ddns_pwd_encript=1\r\n"),
              std::string::npos);
    // Reading the written file decodes both passwords back to the plain text they started as.
    ASSERT_EQ(info.Read(out, CSettingsInfo::kPcmSlot), CSettingsInfo::kReadOk);
    EXPECT_EQ(info.m_pcmRecord.cw_wifi_ap_pwd, "plain1234");
    EXPECT_EQ(info.m_pcmRecord.cw_ddns_pwd, "router99");
}

TEST(SettingsWriting, UngatedFieldsReadBackAsReset)
{
    TempDir dir;
    CSettingsRecord record = EveryKeyRecord();
    // With the gate off, neither cw_park_voltage nor cw_new_park_duration_min is written, so both
    // read back with their reset value 0.
    record.cw_park_voltage_use_flag = 0;
    const auto path = dir / "setting.ini";
    ASSERT_TRUE(CSettingsInfo::WriteSettingsFile(DeviceUnit::KX1, record, path));
    CSettingsInfo info;
    // Reading into the device slot fills m_deviceRecord instead of m_pcmRecord.
    ASSERT_EQ(info.Read(path, CSettingsInfo::kDeviceSlot), CSettingsInfo::kReadOk);
    EXPECT_EQ(info.m_deviceRecord.cw_park_voltage, 0.0);
    EXPECT_EQ(info.m_deviceRecord.cw_new_park_duration_min, 0);
}

TEST(SettingsWriting, FailsWhenTheFolderCannotBeMade)
{
    TempDir dir;
    // A file named Config blocks the folder of the same name from being created.
    dir.Write("Config", "a file where the folder should be");
    CSettingsRecord record = EveryKeyRecord();
    EXPECT_FALSE(CSettingsInfo::WriteSettingsFile(DeviceUnit::KX1, record, dir / "Config" / "setting.ini"));
    EXPECT_FALSE(CSettingsInfo::WriteSettingsFile(DeviceUnit::KX1, record, dir / "a" / "b" / "setting.ini"))
        << "only the last folder is created";
    EXPECT_EQ(record.cw_wifi_ap_pwd_encript, 0) << "nothing was written, so no flag is set";
}

}  // namespace
}  // namespace korvi::settings

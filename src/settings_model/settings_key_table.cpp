// The key table of the settings files and the typed access to record fields through it.
#include "settings_key_table.h"

#include <array>

#include "platform/sys/c_number_text.h"

namespace korvi::settings {

using sys::FormatOneDecimal;
using sys::ReadCInteger;
using sys::ReadCReal;
using sys::TruncateToInt;

namespace {

using R = CSettingsRecord;
using U = DeviceUnit;

// A password ends at its first NUL, as the encoded field holds it.
bool HasPassword(const std::string& password) { return !password.empty() && password.front() != '\0'; }

// Write conditions, one per key: each receives the unit and the record and decides whether the
// key's line goes into that unit's file.
bool Always(U, const R&) { return true; }
bool Never(U, const R&) { return false; }
bool NotRear(U u, const R&) { return u != U::KX2_R; }
bool OnlyKx1(U u, const R&) { return u == U::KX1; }
// An empty date or time means "do not set", so the line is left out and the camera keeps its own
// clock value.
bool DateSet(U u, const R& r) { return u != U::KX2_R && !r.cw_date.empty(); }
bool TimeSet(U u, const R& r) { return u != U::KX2_R && !r.cw_time.empty(); }
bool GpsTimeSynced(U u, const R& r) { return u != U::KX2_R && r.cw_gps_sync_time == 1; }
bool SpeedShown(U, const R& r) { return r.cw_osd_gps_speed_display == 1; }
bool ParkVoltageUsed(U, const R& r) { return r.cw_park_voltage_use_flag == 1; }
bool ShutdownVoltageUsed(U, const R& r) { return r.cw_shutdown_voltage_use_flag == 1; }
bool WifiSsidSet(U u, const R& r) { return u != U::KX2_R && !r.cw_wifi_ap_ssid.empty(); }
// HasPassword treats a string that starts with NUL as empty, so such a password writes no line.
bool WifiPasswordSet(U u, const R& r) { return u != U::KX2_R && HasPassword(r.cw_wifi_ap_pwd); }
bool DdnsUsed(U, const R& r) { return r.cw_ddns_use_flag == 1; }
// The DDNS keys depend on the use flag being exactly 1; a flag of 2 drops them as 0 does.
bool DdnsSsidSet(U, const R& r) { return r.cw_ddns_use_flag == 1 && !r.cw_ddns_ssid.empty(); }
bool DdnsPasswordSet(U, const R& r) { return r.cw_ddns_use_flag == 1 && HasPassword(r.cw_ddns_pwd); }

// Row builders: each one sets the member pointer that its FieldType reads and leaves the other
// value pointers null. FieldText, StoreFieldText, CopyField and SameField rely on this to touch
// only that field.
constexpr SettingsKey Text(const char* name, std::string R::*field, WriteCondition when)
{
    return {name, FieldType::kText, WriteRule::kValue, when, field};
}
constexpr SettingsKey Int(const char* name, int32_t R::*field, WriteCondition when)
{
    return {name, FieldType::kInteger, WriteRule::kValue, when, nullptr, field};
}
constexpr SettingsKey Volt(const char* name, double R::*field, WriteCondition when)
{
    return {name, FieldType::kVoltage, WriteRule::kValue, when, nullptr, nullptr, field};
}
// The flag pointer lets WriteSettingsFile set the flag to 1 after writing. The flag's own row,
// made by PasswordFlag, is what reads it back from a file.
constexpr SettingsKey Password(const char* name, std::string R::*field, int32_t R::*flag, WriteCondition when)
{
    return {name, FieldType::kText, WriteRule::kEncodedPassword, when, field, nullptr, nullptr, flag};
}
// A flag row is skipped by SettingsFileText, since its rule writes nothing. FindSettingsKey still
// finds it, so a flag value read from a file is stored in the record.
constexpr SettingsKey PasswordFlag(const char* name, int32_t R::*field)
{
    return {name, FieldType::kInteger, WriteRule::kPasswordFlag, Never, nullptr, field};
}

// Rows are in write order. Each password row comes right before its flag row, so the "_encript=1"
// line written after the password lands where the flag key sits. cw_use_drive_shutdown_voltage is
// read as a real and truncated ("1.9" stores 1). cw_mac_address is only read. pcm_update_flag is
// always written as 1.
constexpr std::array kKeys{
    Text("cw_device", &R::cw_device, Always),
    Text("cw_date", &R::cw_date, DateSet),
    Text("cw_time", &R::cw_time, TimeSet),
    Int("cw_gps_sync_time", &R::cw_gps_sync_time, NotRear),
    Int("cw_gps_timezone", &R::cw_gps_timezone, GpsTimeSynced),
    Int("cw_display_mode", &R::cw_display_mode, Always),
    Int("cw_display_quality", &R::cw_display_quality, Always),
    Int("cw_display_mode_park", &R::cw_display_mode_park, Always),
    Int("cw_display_quality_park", &R::cw_display_quality_park, Always),
    Int("cw_display_brightness", &R::cw_display_brightness, Always),
    Int("cw_osd_datetime", &R::cw_osd_datetime, Always),
    Int("cw_osd_gps_speed_display", &R::cw_osd_gps_speed_display, Always),
    Int("cw_osd_speed_display_type", &R::cw_osd_speed_display_type, SpeedShown),
    Int("cw_local_display", &R::cw_local_display, OnlyKx1),
    Int("cw_audio_volume", &R::cw_audio_volume, Always),
    Int("cw_voice_system", &R::cw_voice_system, Always),
    Int("cw_voice_rec_event", &R::cw_voice_rec_event, Always),
    Int("cw_voice_rec_always", &R::cw_voice_rec_always, Always),
    Int("cw_voice_rec_parking", &R::cw_voice_rec_parking, Always),
    Text("cw_lang", &R::cw_lang, Always),
    Int("cw_audio_enable", &R::cw_audio_enable, Always),
    Int("cw_button_control", &R::cw_button_control, Always),
    Int("cw_file_name_sync_type", &R::cw_file_name_sync_type, NotRear),
    Int("cw_recording_interval_drive", &R::cw_recording_interval_drive, Always),
    Int("cw_use_rec_parking_always", &R::cw_use_rec_parking_always, Always),
    Int("cw_park_counter_time", &R::cw_park_counter_time, Always),
    Int("cw_park_voltage_use_flag", &R::cw_park_voltage_use_flag, Always),
    Volt("cw_park_voltage", &R::cw_park_voltage, ParkVoltageUsed),
    Int("cw_new_park_duration_min", &R::cw_new_park_duration_min, ParkVoltageUsed),
    Int("cw_shutdown_voltage_use_flag", &R::cw_shutdown_voltage_use_flag, Always),
    Volt("cw_park_shutdown_voltage", &R::cw_park_shutdown_voltage, ShutdownVoltageUsed),
    SettingsKey{"cw_use_drive_shutdown_voltage", FieldType::kIntegerReadAsReal, WriteRule::kValue, ShutdownVoltageUsed,
                nullptr, &R::cw_use_drive_shutdown_voltage},
    Int("cw_limit_space_type", &R::cw_limit_space_type, Always),
    Int("cw_limit_space_percent_type", &R::cw_limit_space_percent_type, Always),
    Text("cw_wifi_ap_ssid", &R::cw_wifi_ap_ssid, WifiSsidSet),
    Password("cw_wifi_ap_pwd", &R::cw_wifi_ap_pwd, &R::cw_wifi_ap_pwd_encript, WifiPasswordSet),
    PasswordFlag("cw_wifi_ap_pwd_encript", &R::cw_wifi_ap_pwd_encript),
    Int("cw_wifi_off_timer_sec", &R::cw_wifi_off_timer_sec, NotRear),
    Int("cw_wifi_channel", &R::cw_wifi_channel, NotRear),
    SettingsKey{"cw_mac_address", FieldType::kText, WriteRule::kNever, Never, &R::cw_mac_address},
    Int("cw_ddns_use_flag", &R::cw_ddns_use_flag, Always),
    Text("cw_ddns_ssid", &R::cw_ddns_ssid, DdnsSsidSet),
    Int("cw_ddns_security", &R::cw_ddns_security, DdnsUsed),
    Password("cw_ddns_pwd", &R::cw_ddns_pwd, &R::cw_ddns_pwd_encript, DdnsPasswordSet),
    PasswordFlag("cw_ddns_pwd_encript", &R::cw_ddns_pwd_encript),
    Int("cw_ddns_boot_start_flag", &R::cw_ddns_boot_start_flag, DdnsUsed),
    Int("cw_gsensor_intensity_always_x", &R::cw_gsensor_intensity_always_x, Always),
    Int("cw_gsensor_intensity_always_y", &R::cw_gsensor_intensity_always_y, Always),
    Int("cw_gsensor_intensity_always_z", &R::cw_gsensor_intensity_always_z, Always),
    Int("cw_gsensor_intensity_parking_x", &R::cw_gsensor_intensity_parking_x, Always),
    Int("cw_gsensor_intensity_parking_y", &R::cw_gsensor_intensity_parking_y, Always),
    Int("cw_gsensor_intensity_parking_z", &R::cw_gsensor_intensity_parking_z, Always),
    Int("cw_gsensor_motionsensitivity", &R::cw_gsensor_motionsensitivity, Always),
    Int("cw_led_rec_always", &R::cw_led_rec_always, Always),
    Int("cw_led_rec_parking", &R::cw_led_rec_parking, Always),
    Text("cw_fw_version", &R::cw_fw_version, Always),
    Text("cw_build_number", &R::cw_build_number, Always),
    Text("pcm_version", &R::pcm_version, Always),
    SettingsKey{"pcm_update_flag", FieldType::kInteger, WriteRule::kAlwaysOne, Always, nullptr, &R::pcm_update_flag},
};

}  // namespace

// A view of the static table, valid for the whole run.
std::span<const SettingsKey> SettingsKeys() { return kKeys; }

// Linear search in table order that returns the first row whose name matches exactly. The
// comparison covers the full length, so "cw_lang " or "cw_la" finds nothing.
const SettingsKey* FindSettingsKey(std::string_view name)
{
    for (const SettingsKey& key : kKeys) {
        if (name == key.name)
            return &key;
    }
    return nullptr;
}

// Both integer types print through to_string, so a file value "12.7" read into
// cw_use_drive_shutdown_voltage is written back as "12". Voltages print with one decimal through
// FormatOneDecimal.
std::string FieldText(const SettingsKey& key, const CSettingsRecord& record)
{
    switch (key.type) {
    case FieldType::kText: return record.*key.text;
    case FieldType::kInteger:
    case FieldType::kIntegerReadAsReal: return std::to_string(record.*key.integer);
    case FieldType::kVoltage: return FormatOneDecimal(record.*key.voltage);
    }
    // Reached only for a FieldType value outside the enum.
    return {};
}

// The value is everything after the first "=", untrimmed. Text is stored verbatim, kInteger uses
// the C integer rule, and kIntegerReadAsReal reads a real and truncates it: "-2.8" becomes -2.
void StoreFieldText(const SettingsKey& key, CSettingsRecord& record, std::string_view value)
{
    switch (key.type) {
    case FieldType::kText: record.*key.text = std::string(value); break;
    case FieldType::kInteger: record.*key.integer = ReadCInteger(value); break;
    case FieldType::kIntegerReadAsReal: record.*key.integer = TruncateToInt(ReadCReal(value)); break;
    case FieldType::kVoltage: record.*key.voltage = ReadCReal(value); break;
    }
}

// Copies each value field the row names. For a password row only the text is copied, because
// passwordFlag is not among the pointers checked here; the flag has its own row.
void CopyField(const SettingsKey& key, const CSettingsRecord& from, CSettingsRecord& to)
{
    if (key.text)
        to.*key.text = from.*key.text;
    if (key.integer)
        to.*key.integer = from.*key.integer;
    if (key.voltage)
        to.*key.voltage = from.*key.voltage;
}

// A null pointer counts as equal, so only the row's own field is compared. Voltages are compared
// with exact double equality.
bool SameField(const SettingsKey& key, const CSettingsRecord& a, const CSettingsRecord& b)
{
    return (!key.text || a.*key.text == b.*key.text) && (!key.integer || a.*key.integer == b.*key.integer) &&
           (!key.voltage || a.*key.voltage == b.*key.voltage);
}

}  // namespace korvi::settings

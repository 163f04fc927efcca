/*
 * Serves the settings window's shared texts, the time zone code table and a unit's initial record.
 * LookupKeyText scans any KeyText table for a key and takes the column for the LANGID. LookupText
 * first rejects any of the other languages, then serves "version" from the resource strings and
 * every other key from kTexts. InitialSettings fills a fresh record from the unit type and
 * interface language, and VoiceLanguageFor turns that language into the voice language.
 */
#include "settings_ui/settings_texts.h"

#include "platform/ui/string_table.h"

namespace korvi::settings_ui {
namespace {

using settings::DeviceUnit;

constexpr KeyText kTexts[] = {
    {"timeTitle", "Date/Time Settings", "日付/時刻設定", "날짜/시간 설정", "Настройки даты и времени"},
    {"playTitle", "Video Settings", "映像設定", "영상 설정", "Настройки видео"},
    {"soundTitle", "Audio Settings", "音声設定", "음성 설정", "Настройки звука"},
    {"recordTitle", "Recording Settings", "録画設定", "녹화 설정", "Настройки записи"},
    {"deviceTitle", "Device Settings", "機器設定", "기기 설정", "Настройки устройства"},
    {"infoTitle", "Information", "情報", "정보", "Информация"},
    {"initText", "Initialize all settings.", "すべての設定を初期化します。", "모든 설정을 초기화합니다.",
     "Все настройки будут сброшены."},
    {"saveText", "Save settings?", "設定を保存しますか？", "설정을 저장하시겠습니까?", "Сохранить настройки?"},
    {"saveComplete", "Saved", "保存しました", "저장되었습니다", "Сохранено"},
    {"channelFront", "  Front camera settings", "  フロントカメラ設定", "  전방 카메라 설정",
     "  Настройки передней камеры"},
    {"channelRear", "  Rear camera settings", "  リアカメラ設定", "  후방 카메라 설정", "  Настройки задней камеры"},
};

// Resource string id of the version text; LookupText loads it per language with
// ui::LoadResourceString rather than from kTexts.
constexpr UINT IDS_VERSION = 320;

}  // namespace

// Shares its index with the time page's TimeZoneLabels and TimeZoneMinutes, so all three must keep
// the same order: index 7 is -530 here, -330 minutes there, shown as "-05:30".
const std::array<int, 40> TimeZoneCodes = {-1200, -1100, -1000, -900, -800, -700, -600, -530, -500, -430,
                                           -400,  -330,  -300,  -230, -200, -100, 0,    100,  200,  230,
                                           300,   330,   400,   430,  500,  530,  545,  600,  630,  700,
                                           730,   800,   830,   900,  930,  1000, 1030, 1100, 1200, 1300};

// A linear scan in which the first matching key wins. A matched key with an unlisted language
// returns empty at once, without looking at later entries.
QString LookupKeyText(std::span<const KeyText> table, std::string_view key, LANGID language)
{
    for (const KeyText& text : table) {
        if (key != text.key)
            continue;
        // 1033 reads the en column, 1041 ja, 1042 ko and 1049 ru, the same four languages
        // LookupText accepts.
        switch (language) {
        case 1033: return QString::fromUtf8(text.en);
        case 1041: return QString::fromUtf8(text.ja);
        case 1042: return QString::fromUtf8(text.ko);
        case 1049: return QString::fromUtf8(text.ru);
        default: return {};
        }
    }
    return {};
}

QString LookupText(std::string_view key, LANGID language)
{
    // The language is checked before "version", so an unlisted language never loads the resource
    // string and gets an empty text for every key.
    if (language != 1033 && language != 1041 && language != 1042 && language != 1049)
        return {};
    if (key == "version")
        return ui::LoadResourceString(IDS_VERSION, language);
    return LookupKeyText(kTexts, key, language);
}

const char* VoiceLanguageFor(LANGID language)
{
    switch (language) {
    case 1041: return "JA";
    case 1042: return "KO";
    case 1049: return "RU";
    default: return "EN";
    }
}

settings::CSettingsRecord InitialSettings(DeviceUnit unit, LANGID language)
{
    // Three unit cases drive the values below: KX2_R, KX1, and every other unit.
    const bool rear = unit == DeviceUnit::KX2_R;
    const bool kx1 = unit == DeviceUnit::KX1;
    settings::CSettingsRecord r;
    r.cw_device = settings::DeviceUnitName(unit);
    // Date and time: the camera's clock is left alone, no GPS time.
    r.cw_gps_sync_time = 0;
    r.cw_gps_timezone = 0;
    // Video.
    r.cw_display_brightness = rear ? 6 : 5;
    r.cw_osd_datetime = 1;
    r.cw_osd_gps_speed_display = 1;
    r.cw_osd_speed_display_type = 0;
    r.cw_local_display = 1;
    // Audio.
    r.cw_audio_volume = 10;
    // The chained assignment sets all four voice flags together: 0 for a KX2_R, 1 for every other
    // unit.
    r.cw_voice_system = r.cw_voice_rec_event = r.cw_voice_rec_always = r.cw_voice_rec_parking = rear ? 0 : 1;
    // 1041, 1042 and 1049 give "JA", "KO" and "RU"; 1033 or any other language gives "EN".
    r.cw_lang = VoiceLanguageFor(language);
    r.cw_audio_enable = 1;
    r.cw_button_control = kx1 ? 0 : 1;
    // Recording.
    // A KX1 has no rear camera to synchronise with: its page keeps what it showed, as a fresh
    // page shows it.
    r.cw_file_name_sync_type = kx1 ? 0 : 1;
    r.cw_recording_interval_drive = 1;
    r.cw_use_rec_parking_always = 0;
    r.cw_park_counter_time = 1;
    r.cw_park_voltage_use_flag = 1;
    // Only KX2_F starts at 12.9; KX1 and KX2_R start at 12.7.
    r.cw_park_voltage = unit == DeviceUnit::KX2_F ? 12.9 : 12.7;
    r.cw_new_park_duration_min = 1440;
    r.cw_shutdown_voltage_use_flag = 1;
    // 11.9 for KX1, 11.3 for KX2_R, 11.5 for every other unit.
    r.cw_park_shutdown_voltage = kx1 ? 11.9 : (rear ? 11.3 : 11.5);
    r.cw_use_drive_shutdown_voltage = 1;
    r.cw_limit_space_type = 2;
    r.cw_limit_space_percent_type = 0;
    // Device.
    r.cw_wifi_ap_ssid = kx1 ? "KORVI-KX1" : "KORVI-KX2";
    r.cw_wifi_ap_pwd = "5820417369";
    r.cw_wifi_off_timer_sec = 1;
    r.cw_wifi_channel = 1;
    r.cw_ddns_use_flag = 0;
    // The same level goes to all three axes, in both the always and the parking sets.
    const int sensitivity = rear ? 3 : 4;
    r.cw_gsensor_intensity_always_x = r.cw_gsensor_intensity_always_y = r.cw_gsensor_intensity_always_z = sensitivity;
    r.cw_gsensor_intensity_parking_x = r.cw_gsensor_intensity_parking_y = r.cw_gsensor_intensity_parking_z =
        sensitivity;
    r.cw_gsensor_motionsensitivity = 99;  // slider level 6
    r.cw_led_rec_always = 1;
    r.cw_led_rec_parking = 1;
    return r;
}

}  // namespace korvi::settings_ui

// The settings window's own texts in the four interface languages, the time zone codes its date
// and time page stores, and the values a unit starts from when its settings are initialised.
#pragma once
#include "platform/sys/win_types.h"
#include "settings_model/device_unit.h"
#include "settings_model/settings_record.h"

#include <QString>
#include <array>
#include <span>
#include <string_view>

namespace korvi::settings_ui {

// One key of a text table in the four interface languages (UTF-8).
struct KeyText {
    const char* key;
    const char* en;
    const char* ja;
    const char* ko;
    const char* ru;
};

// The text of `key` in `table` for the language (1033, 1041, 1042, 1049); empty for a key the
// table lacks or any other language.
QString LookupKeyText(std::span<const KeyText> table, std::string_view key, LANGID language);

// The text of `key` for the language (1033, 1041, 1042, 1049); empty for an unknown key or any
// other language. "version" is the program's version, string 320 of that language.
QString LookupText(std::string_view key, LANGID language);

// cw_gps_timezone codes (signed hhmm) by zone index 0..39, from -12:00 to +13:00.
extern const std::array<int, 40> TimeZoneCodes;

// "JA", "KO", "RU" for those interface languages, "EN" for every other.
const char* VoiceLanguageFor(LANGID language);

// Every key as the pages set it when the unit's settings are initialised. Keys no page sets
// (cw_mac_address, the firmware texts, pcm_version, the encoding flags) are as in a reset record.
settings::CSettingsRecord InitialSettings(settings::DeviceUnit unit, LANGID language);

}  // namespace korvi::settings_ui

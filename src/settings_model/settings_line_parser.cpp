// One "key=value" line of a settings file applied to a record.
#include "settings_info.h"
#include "settings_key_table.h"

namespace korvi::settings {

int CSettingsInfo::ParseSettingsLine(std::string_view line, CSettingsRecord& record)
{
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0)
        return -1;
    // Nothing is trimmed: "cw_lang = EN" names the key "cw_lang ", which is no key.
    if (const SettingsKey* key = FindSettingsKey(line.substr(0, equals)))
        StoreFieldText(*key, record, line.substr(equals + 1));
    return 0;
}

}  // namespace korvi::settings

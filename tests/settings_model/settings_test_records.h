// Records and file helpers shared by the settings tests.
#pragma once
#include <string>
#include <vector>

#include "settings_record.h"

namespace korvi::settings::test {

inline const std::string kBom = "\xEF\xBB\xBF";

// Every field set to a value unlike its reset value and unlike the other fields, with every
// flag that gates another key on, so a KX1 file carries every key that is ever written.
CSettingsRecord EveryKeyRecord();

// The keys of a written file in the order they appear, checking the file's form on the way:
// it starts with the byte order mark and every line ends with CR LF.
std::vector<std::string> WrittenKeys(const std::string& fileBytes);

}  // namespace korvi::settings::test

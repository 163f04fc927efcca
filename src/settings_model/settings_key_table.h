// The keys of the settings files: each key's name, the record field it fills, how its value is
// read and printed, and when a file for a given unit carries it. The table is in field order,
// which is also the order keys are written in.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "device_unit.h"
#include "settings_record.h"

namespace korvi::settings {

enum class FieldType {
    kText,              // verbatim
    kInteger,           // C integer rule, printed in decimal
    kVoltage,           // C real rule, printed with one decimal
    kIntegerReadAsReal  // C real rule truncated toward zero, printed in decimal
};

enum class WriteRule {
    kValue,            // the field as printed, when the condition holds
    kEncodedPassword,  // the encoded password, followed at once by its flag line as 1
    kPasswordFlag,     // only as the line after its password
    kAlwaysOne,        // written as 1 whatever the record holds
    kNever             // read from the camera's file, never written
};

using WriteCondition = bool (*)(DeviceUnit unit, const CSettingsRecord& record);

struct SettingsKey {
    const char* name;
    FieldType type;
    WriteRule rule;
    WriteCondition written;  // for kValue and kEncodedPassword
    std::string CSettingsRecord::*text = nullptr;
    int32_t CSettingsRecord::*integer = nullptr;
    double CSettingsRecord::*voltage = nullptr;
    int32_t CSettingsRecord::*passwordFlag = nullptr;  // for kEncodedPassword
};

std::span<const SettingsKey> SettingsKeys();

// Exact, case-sensitive; nullptr for a key the table does not know.
const SettingsKey* FindSettingsKey(std::string_view name);

// The field as a file line prints it (a password in plain text).
std::string FieldText(const SettingsKey& key, const CSettingsRecord& record);

// The key's field copied from one record to another, and compared between two.
void CopyField(const SettingsKey& key, const CSettingsRecord& from, CSettingsRecord& to);
bool SameField(const SettingsKey& key, const CSettingsRecord& a, const CSettingsRecord& b);

// Stores a value read from a file into the key's field.
void StoreFieldText(const SettingsKey& key, CSettingsRecord& record, std::string_view value);

}  // namespace korvi::settings

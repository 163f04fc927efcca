// Writing a record as a complete settings file for a unit.
#include <system_error>

#include "atomic_file_replace.h"
#include "password_cipher.h"
#include "settings_info.h"
#include "settings_key_table.h"

namespace korvi::settings {

// Walks the key table in order and appends one LF-ended "name=value" line for each key whose rule
// and condition allow it. An empty result means a password failed to encode, and WriteSettingsFile
// then writes nothing.
std::string CSettingsInfo::SettingsFileText(DeviceUnit unit, const CSettingsRecord& record)
{
    std::string text;
    for (const SettingsKey& key : SettingsKeys()) {
        switch (key.rule) {
        case WriteRule::kValue:
            if (key.written(unit, record))
                text.append(key.name).append("=").append(FieldText(key, record)).append("\n");
            break;
        case WriteRule::kEncodedPassword:
            if (key.written(unit, record)) {
                const auto encoded = EncodePassword(record.*key.text);
                // One failed encoding drops the whole text, so a file is never written with a
                // password left out.
                if (!encoded)
                    return {};
                text.append(key.name).append("=").append(*encoded).append("\n");
                text.append(key.name).append("_encript=1\n");
            }
            break;
        case WriteRule::kAlwaysOne: text.append(key.name).append("=1\n"); break;
        case WriteRule::kPasswordFlag:
        case WriteRule::kNever: break;
        }
    }
    return text;
}

bool CSettingsInfo::WriteSettingsFile(DeviceUnit unit, CSettingsRecord& record, const std::filesystem::path& path,
                                      SettingsFileSystem& fileSystem)
{
    const auto folder = path.parent_path();
    std::error_code error;
    // Only the direct parent is created; if a folder above it is missing, create_directory fails
    // and the write returns false.
    if (!folder.empty() && !std::filesystem::exists(std::filesystem::symlink_status(folder, error))) {
        if (!std::filesystem::create_directory(folder, error))
            return false;
    }
    const std::string text = SettingsFileText(unit, record);
    if (text.empty())
        return false;
    // The BOM has no LF, so WriteString passes it unchanged, while every LF in the text becomes CR
    // LF.
    const bool written = ReplaceFileAtomically(
        path, [&](CStdioFile_UTF8& file) { return file.WriteString("\xEF\xBB\xBF") && file.WriteString(text); },
        fileSystem);
    if (!written)
        return false;
    // This uses the same test as SettingsFileText, so exactly the passwords that were written get
    // their flag. Because it runs only after a successful write, a failure leaves the flags as
    // they were.
    for (const SettingsKey& key : SettingsKeys()) {
        if (key.rule == WriteRule::kEncodedPassword && key.written(unit, record))
            record.*key.passwordFlag = 1;
    }
    return true;
}

}  // namespace korvi::settings

// One hive of the registry stand-in as a .reg-style text file: [HIVE\Key\Path] sections with
// "name"="text" and "name"=dword:0000002a values. Read fresh for every operation so that edits by
// hand or by another instance are seen; written whole through a temporary file and a rename.
#pragma once
#include "platform/sys/win_types.h"

#include <string>
#include <vector>

namespace korvi::sys {

struct RegistryValue {
    std::string name;
    DWORD type = 0;  // REG_SZ or REG_DWORD
    std::string text;
    DWORD number = 0;
};

struct RegistrySection {
    std::string path;  // without the hive, e.g. "SOFTWARE\KORVI"
    std::vector<RegistryValue> values;
};

class RegistryFile {
public:
    RegistryFile(std::string filePath, std::string hiveName);

    // False when the file exists but cannot be read; a missing file is an empty hive.
    bool Load();
    // Writes atomically; false when the folder or the file cannot be written.
    bool Save() const;

    // True when the key or a key below it is present.
    bool KeyExists(const std::string& path) const;
    RegistrySection* FindSection(const std::string& path);
    RegistrySection& AddSection(const std::string& path);

private:
    std::string filePath_;
    std::string hiveName_;
    std::vector<RegistrySection> sections_;
};

// Case-insensitive comparison of key paths and value names (ASCII letters).
bool RegistryNamesEqual(const std::string& a, const std::string& b);

}  // namespace korvi::sys

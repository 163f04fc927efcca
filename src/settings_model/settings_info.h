// The two settings files of a card in memory, and the operations on settings files: reading,
// parsing a line, writing a complete file for a unit, and comparing records.
// Single-threaded; errors are results, never exceptions.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string_view>

#include "device_unit.h"
#include "settings_file_system.h"
#include "settings_record.h"
#include "stdio_file_utf8.h"

namespace korvi::settings {

class CSettingsInfo {
public:
    static constexpr int kPcmSlot = 1;     // Config/setting_pcm.ini, written by this program
    static constexpr int kDeviceSlot = 2;  // Config/setting.ini, written by the camera

    static constexpr int kReadOk = 1;
    static constexpr int kReadCannotOpen = -1;
    static constexpr int kReadFailed = -2;  // opened, but a read failed or the file is too large

    // A settings file is a few kilobytes; anything past this is not one.
    static constexpr size_t kMaxFileBytes = 1024 * 1024;

    // Fills the slot's record from the file. The record is reset first, and reset again when
    // reading fails part-way, so a failure never leaves half a file's values behind.
    int Read(const std::filesystem::path& path, int slot);

    // Reads an open file from its start into the record (BOM, lines, decoding the passwords).
    static int ReadRecord(CStdioFile_UTF8& file, CSettingsRecord& record);

    static void Reset(CSettingsRecord& record);

    // Applies one line. 0 when the line has "=" after at least one character (known key or
    // not), -1 otherwise.
    static int ParseSettingsLine(std::string_view line, CSettingsRecord& record);

    // The complete file for the unit, without the byte order mark, lines ending in LF; empty
    // only if a password could not be encoded.
    static std::string SettingsFileText(DeviceUnit unit, const CSettingsRecord& record);

    // Replaces the file at `path` with the record as written for the unit, creating its folder
    // when missing. True only when the whole file is in place; on false the old file, if any, is
    // as it was. On success the encoding flag of each password written becomes 1 in the record.
    static bool WriteSettingsFile(DeviceUnit unit, CSettingsRecord& record, const std::filesystem::path& path,
                                  SettingsFileSystem& fileSystem = RealSettingsFileSystem());

    // True when the records differ in a key the unit edits.
    static bool RecordsDiffer(const CSettingsRecord& a, const CSettingsRecord& b, DeviceUnit unit);

    // The first such key in comparison order, nullptr when there is none.
    static const char* FirstDifferingKey(const CSettingsRecord& a, const CSettingsRecord& b, DeviceUnit unit);

    CSettingsRecord m_pcmRecord;
    CSettingsRecord m_deviceRecord;
};

}  // namespace korvi::settings

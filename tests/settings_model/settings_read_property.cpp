// Arbitrary bytes through the settings reader and back through the writer, all in memory.
#include "settings_read_property.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "settings_info.h"
#include "stdio_file_utf8.h"

namespace korvi::settings::test {

namespace {

int ReadMemory(const std::string& bytes, CSettingsRecord& record)
{
    // fmemopen refuses an empty buffer, so give it one byte and a size of zero to read.
    std::vector<char> buffer(bytes.begin(), bytes.end());
    buffer.push_back('\0');
    std::FILE* stream = fmemopen(buffer.data(), bytes.size(), "rb");
    if (!stream && bytes.empty())
        stream = std::fopen("/dev/null", "rb");
    if (!stream)
        return 0;
    CStdioFile_UTF8 file(stream);
    return CSettingsInfo::ReadRecord(file, record);
}

// The bytes the file writer produces for a text, through the same line file it uses.
std::string WriteMemory(const std::string& text)
{
    char* data = nullptr;
    size_t size = 0;
    std::FILE* stream = open_memstream(&data, &size);
    if (!stream)
        return {};
    CStdioFile_UTF8 file(stream);
    const bool written = file.WriteString("\xEF\xBB\xBF") && file.WriteString(text);
    const bool closed = file.Close();
    std::string bytes = written && closed ? std::string(data, size) : std::string();
    std::free(data);
    return bytes;
}

}  // namespace

std::string CheckReadWriteProperty(const uint8_t* data, size_t size, DeviceUnit unit)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    CSettingsRecord first;
    if (const int result = ReadMemory(input, first); result != CSettingsInfo::kReadOk)
        return "reading the input gave " + std::to_string(result);
    const std::string text = CSettingsInfo::SettingsFileText(unit, first);
    if (text.empty())
        return "the record read could not be written";
    const std::string file = WriteMemory(text);
    if (file.size() < text.size() + 3)
        return "writing to memory failed";
    CSettingsRecord second;
    if (const int result = ReadMemory(file, second); result != CSettingsInfo::kReadOk)
        return "reading the written file gave " + std::to_string(result);
    const std::string again = CSettingsInfo::SettingsFileText(unit, second);
    if (again != text)
        return "written file does not read back the same:\n--- first\n" + text + "--- second\n" + again;
    return {};
}

}  // namespace korvi::settings::test

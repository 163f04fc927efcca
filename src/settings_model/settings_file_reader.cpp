// Reading a settings file into a record.
#include "password_cipher.h"
#include "settings_info.h"

namespace korvi::settings {

namespace {

// Only a flag of exactly 1 marks the field as encoded; if decoding fails the stored text is kept
// as read.
void DecodeIfEncoded(std::string& password, int32_t flag)
{
    if (flag != 1)
        return;
    if (auto plain = DecodePassword(password))
        password = std::move(*plain);
}

}  // namespace

void CSettingsInfo::Reset(CSettingsRecord& record) { record = CSettingsRecord{}; }

int CSettingsInfo::ReadRecord(CStdioFile_UTF8& file, CSettingsRecord& record)
{
    // Cleared first so that a failure before any line leaves an empty record, not a previous one's
    // fields.
    Reset(record);
    file.LimitReading(kMaxFileBytes);
    if (!file.SkipUtf8Bom())
        return kReadFailed;
    std::string line;
    for (;;) {
        const auto status = file.ReadString(line);
        if (status == CStdioFile_UTF8::ReadStatus::kEnd)
            break;
        if (status == CStdioFile_UTF8::ReadStatus::kError) {
            // A read error mid-file discards the lines already parsed, so no half-read record is
            // returned.
            Reset(record);
            return kReadFailed;
        }
        ParseSettingsLine(line, record);
    }
    // Decoded only after every line, because the flag line may come after the password line in the
    // file.
    DecodeIfEncoded(record.cw_wifi_ap_pwd, record.cw_wifi_ap_pwd_encript);
    DecodeIfEncoded(record.cw_ddns_pwd, record.cw_ddns_pwd_encript);
    return kReadOk;
}

int CSettingsInfo::Read(const std::filesystem::path& path, int slot)
{
    if (slot != kPcmSlot && slot != kDeviceSlot)
        return kReadCannotOpen;
    CSettingsRecord& record = slot == kPcmSlot ? m_pcmRecord : m_deviceRecord;
    Reset(record);
    CStdioFile_UTF8 file;
    if (!file.OpenForReading(path))
        return kReadCannotOpen;
    const int result = ReadRecord(file, record);
    file.Close();
    return result;
}

}  // namespace korvi::settings

// Reading settings files written by hand in every form the camera and users produce: with and
// without byte order mark, CR LF or LF, malformed and unknown lines, long lines, and failures.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <chrono>
#include <clocale>
#include <cmath>
#include <limits>

#include "password_cipher.h"
#include "settings_info.h"
#include "settings_test_records.h"
#include "stdio_file_utf8.h"
#include "temp_dir.h"

namespace korvi::settings {
namespace {

using korvi::test::TempDir;
using test::kBom;

CSettingsRecord ReadBytes(const std::string& bytes, int expectedResult = CSettingsInfo::kReadOk)
{
    TempDir dir;
    CSettingsInfo info;
    EXPECT_EQ(info.Read(dir.Write("setting.ini", bytes), CSettingsInfo::kDeviceSlot), expectedResult);
    return info.m_deviceRecord;
}

std::string Join(const std::vector<std::string>& lines, const std::string& end)
{
    std::string text;
    for (const auto& line : lines)
        text += line + end;
    return text;
}

TEST(SettingsReading, EveryFileFormGivesTheSameRecord)
{
    const std::vector<std::string> lines = {
        "cw_device=KX2-F",
        "cw_wifi_channel=7",
        "unknown_key=3",
        "a line without an equals sign",
        "=5",                        // begins with "=": ignored
        "cw_audio_volume = 5",       // key "cw_audio_volume " is no key
        "cw_lang=EN ",               // trailing blank is part of the value
        "cw_ddns_ssid=",             // empty name
        "cw_wifi_channel=9",         // the later line wins
        "cw_display_brightness=7x",  // digits then letters
        "cw_led_rec_always=abc",     // no digits
        "cw_use_drive_shutdown_voltage=1.9",
        "cw_park_voltage=12.74",
        "cw_time=12:00=00",  // the value keeps further "=" characters
        "CW_DEVICE=KX2-R",   // keys are case-sensitive
        "",
        "cw_gps_timezone=-330",
    };
    for (const std::string& bom : {std::string(), kBom}) {
        for (const std::string& end : {std::string("\n"), std::string("\r\n")}) {
            for (bool finalLineEnd : {true, false}) {
                std::string text = bom + Join(lines, end);
                if (!finalLineEnd)
                    text.resize(text.size() - end.size());
                SCOPED_TRACE(testing::Message() << "BOM " << !bom.empty() << ", CR LF " << (end.size() == 2)
                                                << ", final line end " << finalLineEnd);
                const CSettingsRecord r = ReadBytes(text);
                EXPECT_EQ(r.cw_device, "KX2-F");
                EXPECT_EQ(r.cw_wifi_channel, 9);
                EXPECT_EQ(r.cw_audio_volume, 0);
                EXPECT_EQ(r.cw_lang, "EN ");
                EXPECT_EQ(r.cw_ddns_ssid, "");
                EXPECT_EQ(r.cw_display_brightness, 7);
                EXPECT_EQ(r.cw_led_rec_always, 0);
                EXPECT_EQ(r.cw_use_drive_shutdown_voltage, 1);
                EXPECT_DOUBLE_EQ(r.cw_park_voltage, 12.74);
                EXPECT_EQ(r.cw_time, "12:00=00");
                EXPECT_EQ(r.cw_gps_timezone, -330);
            }
        }
    }
}

TEST(SettingsReading, ByteOrderMarkIsSkippedOnlyWhenComplete)
{
    EXPECT_EQ(ReadBytes(kBom + "cw_lang=KO").cw_lang, "KO");
    // Two of its three bytes: reading starts at the first byte, so they belong to the first key.
    const CSettingsRecord partial = ReadBytes(
        "\xEF\xBB"
        "cw_lang=KO\ncw_device=KX1\n");
    EXPECT_EQ(partial.cw_lang, "");
    EXPECT_EQ(partial.cw_device, "KX1");
    EXPECT_EQ(ReadBytes(""), CSettingsRecord{});
    EXPECT_EQ(ReadBytes(kBom), CSettingsRecord{});
    EXPECT_EQ(ReadBytes("\xEF"), CSettingsRecord{});
}

TEST(SettingsReading, CarriageReturnsOutsideALineEnd)
{
    // A lone CR is data; a CR that ends the file is a cut CR LF.
    EXPECT_EQ(ReadBytes("cw_ddns_ssid=a\rb\r\n").cw_ddns_ssid, "a\rb");
    EXPECT_EQ(ReadBytes("cw_ddns_ssid=a\r\r\n").cw_ddns_ssid, "a\r");
    EXPECT_EQ(ReadBytes("cw_lang=JA\r").cw_lang, "JA");
}

TEST(SettingsReading, LinesLongerThanOnePieceAreReadWhole)
{
    // A two-byte character straddles the 512-byte piece boundary, and the line is several
    // pieces long; the line after it is still its own line.
    const std::string prefix = "cw_ddns_ssid=";
    std::string value(512 - prefix.size() - 1, 'x');
    value += "\xC3\xA9";  // bytes 511 and 512 of the line
    value += std::string(1200, 'y');
    const CSettingsRecord r = ReadBytes(kBom + prefix + value + "\r\ncw_wifi_channel=6\r\n" + std::string(3000, 'z') +
                                        "=1\r\ncw_lang=RU\r\n");
    EXPECT_EQ(r.cw_ddns_ssid, value);
    EXPECT_EQ(r.cw_wifi_channel, 6);
    EXPECT_EQ(r.cw_lang, "RU");

    // Exactly one piece followed by its line end, and exactly one piece at the end of file.
    const std::string exact = "cw_fw_version=" + std::string(512 - 14, 'v');
    EXPECT_EQ(ReadBytes(exact + "\ncw_lang=EN").cw_lang, "EN");
    EXPECT_EQ(ReadBytes(exact).cw_fw_version, exact.substr(14));
}

TEST(SettingsReading, PasswordsAreDecodedOnlyWhenTheirFlagSaysSo)
{
    const std::string wifi = *EncodePassword("wifi-secret");
    const std::string ddns = *EncodePassword("r\u00F6uter");
    const CSettingsRecord encoded = ReadBytes("cw_wifi_ap_pwd_encript=1\ncw_wifi_ap_pwd=" + wifi +
                                              "\ncw_ddns_pwd=" + ddns + "\ncw_ddns_pwd_encript=1\n");
    EXPECT_EQ(encoded.cw_wifi_ap_pwd, "wifi-secret");
    EXPECT_EQ(encoded.cw_ddns_pwd, "r\u00F6uter");
    EXPECT_EQ(encoded.cw_wifi_ap_pwd_encript, 1);
    EXPECT_EQ(encoded.cw_ddns_pwd_encript, 1);

    const CSettingsRecord plain =
        ReadBytes("cw_wifi_ap_pwd=plain-wifi\ncw_ddns_pwd=" + ddns + "\ncw_ddns_pwd_encript=0\n");
    EXPECT_EQ(plain.cw_wifi_ap_pwd, "plain-wifi");
    EXPECT_EQ(plain.cw_ddns_pwd, ddns);
}

TEST(SettingsReading, ParseSettingsLineResult)
{
    struct Case {
        std::string line;
        int result;
    };
    for (const Case& c : {Case{"cw_lang=EN", 0}, Case{"unknown=1", 0}, Case{"x=", 0}, Case{"=x", -1}, Case{"=", -1},
                          Case{"no equals", -1}, Case{"", -1}}) {
        CSettingsRecord record;
        EXPECT_EQ(CSettingsInfo::ParseSettingsLine(c.line, record), c.result) << c.line;
    }
}

TEST(SettingsReading, FailuresLeaveTheSlotReset)
{
    TempDir dir;
    CSettingsInfo info;
    info.m_pcmRecord.cw_device = "KX2-R";
    info.m_deviceRecord.cw_device = "KX1";
    EXPECT_EQ(info.Read(dir / "missing.ini", CSettingsInfo::kPcmSlot), CSettingsInfo::kReadCannotOpen);
    EXPECT_EQ(info.m_pcmRecord, CSettingsRecord{});
    EXPECT_EQ(info.m_deviceRecord.cw_device, "KX1") << "the other slot is not touched";

    // Opened, then every read fails.
    info.m_deviceRecord.cw_device = "KX1";
    EXPECT_EQ(info.Read(dir.path(), CSettingsInfo::kDeviceSlot), CSettingsInfo::kReadFailed);
    EXPECT_EQ(info.m_deviceRecord, CSettingsRecord{});

    // Far larger than any settings file: refused rather than held in memory. Up to the limit
    // the file is read.
    std::string huge = "cw_lang=EN\n";
    huge += std::string(CSettingsInfo::kMaxFileBytes - huge.size(), 'x');
    EXPECT_EQ(info.Read(dir.Write("limit.ini", huge), CSettingsInfo::kPcmSlot), CSettingsInfo::kReadOk);
    EXPECT_EQ(info.m_pcmRecord.cw_lang, "EN");
    EXPECT_EQ(info.Read(dir.Write("huge.ini", huge + "x"), CSettingsInfo::kPcmSlot), CSettingsInfo::kReadFailed);
    EXPECT_EQ(info.m_pcmRecord, CSettingsRecord{});

    EXPECT_EQ(info.Read(dir.Write("ok.ini", "cw_lang=EN"), 3), CSettingsInfo::kReadCannotOpen);
}

TEST(SettingsReading, AFifoIsRefusedWithoutWaitingForAWriter)
{
    TempDir dir;
    const auto fifo = dir / "setting.ini";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    CSettingsInfo info;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(info.Read(fifo, CSettingsInfo::kDeviceSlot), CSettingsInfo::kReadCannotOpen);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(Utf8LineFile, ReadsPiecesByTheFgetsRule)
{
    TempDir dir;
    CStdioFile_UTF8 file;
    ASSERT_TRUE(file.OpenForReading(dir.Write("lines", "abcdefg\r\nh")));
    char buffer[5];
    size_t length = 0;
    std::vector<std::string> pieces;
    while (file.ReadString(buffer, sizeof buffer, length) == CStdioFile_UTF8::ReadStatus::kLine) {
        EXPECT_EQ(buffer[length], '\0');
        pieces.emplace_back(buffer, length);
    }
    EXPECT_EQ(pieces, (std::vector<std::string>{"abcd", "efg\n", "h"}));
}

}  // namespace
}  // namespace korvi::settings

// korvi-tool settings end to end: files written by hand in every allowed form, exit codes, and
// messages that name the file.
#include <gtest/gtest.h>

#include <algorithm>

#include "password_cipher.h"
#include "run_process.h"
#include "settings_test_records.h"
#include "temp_dir.h"

namespace korvi::settings {
namespace {

using korvi::test::ReadFile;
using korvi::test::RunTool;
using korvi::test::TempDir;

// Only text followed by '\n' becomes a line, so "a\nb" gives just "a". The tool's output ends each
// line with a newline, so nothing is lost.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Each line tests one reader rule: a voltage with two decimals, an integer field given 1.9, a
// channel with trailing letters, an encoded password with its flag, an unknown key, a line without
// '=', an empty key and a 700-character value.
const std::vector<std::string> kHandWritten = {
    "cw_device=KX2-F",
    "cw_park_voltage_use_flag=1",
    "cw_park_voltage=12.74",
    "cw_shutdown_voltage_use_flag=1",
    "cw_ddns_use_flag=1",
    "cw_park_shutdown_voltage=11",
    "cw_use_drive_shutdown_voltage=1.9",
    "cw_wifi_channel=6ch",
    "cw_wifi_ap_pwd=" + *EncodePassword("5820417369"),
    "cw_wifi_ap_pwd_encript=1",
    "cw_ddns_pwd=plain",
    "my_own_note=hello",
    "not a setting",
    "=orphan",
    "cw_fw_version=" + std::string(700, 'v'),
    "cw_lang=JA",
};

std::string HandWrittenFile(bool bom, const std::string& end)
{
    std::string text = bom ? test::kBom : "";
    for (const auto& line : kHandWritten)
        text += line + end;
    return text;
}

TEST(SettingsTool, ShowPrintsEveryFieldInOrderForEveryFileForm)
{
    TempDir dir;
    std::string reference;
    for (bool bom : {false, true}) {
        // These are the four file forms: with and without the mark, and with LF or CR LF endings.
        // The show output must be identical for all four.
        for (const std::string end : {"\n", "\r\n"}) {
            const auto file = dir.Write("setting.ini", HandWrittenFile(bom, end));
            const auto r = RunTool({"settings", "show", file.string()});
            ASSERT_EQ(r.exitCode, 0) << r.err;
            // The first form's output is the reference the other three are compared against.
            if (reference.empty())
                reference = r.out;
            EXPECT_EQ(r.out, reference) << "BOM " << bom << ", CR LF " << (end.size() == 2);
        }
    }
    const auto lines = Lines(reference);
    // The writer can emit 58 keys. Show also prints cw_mac_address, which is never written, which
    // gives 59 lines.
    ASSERT_EQ(lines.size(), 59u);
    EXPECT_EQ(lines.front(), "cw_device=KX2-F");
    EXPECT_EQ(lines.back(), "pcm_update_flag=0");
    for (const std::string& expected : std::vector<std::string>{
             "cw_park_voltage=12.7", "cw_park_shutdown_voltage=11.0", "cw_use_drive_shutdown_voltage=1",
             "cw_wifi_channel=6", "cw_wifi_ap_pwd=5820417369", "cw_ddns_pwd=plain", "cw_lang=JA",
             "cw_date=", "cw_mac_address=", "cw_fw_version=" + std::string(700, 'v')})
        EXPECT_NE(std::ranges::find(lines, expected), lines.end()) << expected;
}

TEST(SettingsTool, WriteRewritesForTheUnit)
{
    TempDir dir;
    const auto in = dir.Write("in.ini", HandWrittenFile(false, "\n"));
    // The Config folder does not exist yet, so the write must create it.
    const auto out = dir / "Config" / "setting_pcm.ini";
    const auto r = RunTool({"settings", "write", "--unit", "KX2-R", in.string(), out.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto keys = test::WrittenKeys(ReadFile(out));
    EXPECT_EQ(keys.front(), "cw_device");
    // The rear unit has no Wi-Fi keys, and the unknown key my_own_note is not carried into the
    // written file.
    for (const char* absent : {"cw_wifi_ap_pwd", "cw_wifi_channel", "cw_local_display", "my_own_note"})
        EXPECT_EQ(std::ranges::find(keys, absent), keys.end()) << absent;

    // The file written for KX1 reads back the same settings as its source.
    const auto kx1 = dir / "kx1.ini";
    // The option is also accepted in the form --unit=KX1.
    ASSERT_EQ(RunTool({"settings", "write", "--unit=KX1", in.string(), kx1.string()}).exitCode, 0);
    const auto diff = RunTool({"settings", "diff", "--unit", "KX1", in.string(), kx1.string()});
    EXPECT_EQ(diff.exitCode, 0) << diff.out;
}

TEST(SettingsTool, DiffAnswersWithExitCodeAndFirstKey)
{
    TempDir dir;
    const auto a = dir.Write("a.ini", "cw_park_voltage=12.7\ncw_wifi_channel=1\n");
    // This file has the same values in another file form: 12.74 compares equal to 12.7.
    const auto same = dir.Write("same.ini",
                                "\xEF\xBB\xBF"
                                "cw_park_voltage=12.74\r\ncw_wifi_channel=1\r\n");
    // 12.76 differs from 12.7, though truncating it would give 12.7. So diff compares values
    // rounded to one decimal, and 12.76 becomes 12.8.
    const auto other = dir.Write("other.ini", "cw_park_voltage=12.76\ncw_wifi_channel=3\n");
    const auto channel = dir.Write("channel.ini", "cw_park_voltage=12.7\ncw_wifi_channel=3\n");

    const auto r1 = RunTool({"settings", "diff", "--unit", "KX1", a.string(), same.string()});
    EXPECT_EQ(r1.exitCode, 0);
    EXPECT_EQ(r1.out, "");
    const auto r2 = RunTool({"settings", "diff", "--unit", "KX1", a.string(), other.string()});
    EXPECT_EQ(r2.exitCode, 1);
    // Both keys differ here, but only the first differing key is printed.
    EXPECT_EQ(r2.out, "cw_park_voltage\n");
    EXPECT_EQ(RunTool({"settings", "diff", "--unit", "KX2-F", a.string(), channel.string()}).out, "cw_wifi_channel\n");
    // The same pair of files differs only in cw_wifi_channel, which is not a KX2-R key, so diff
    // finds no difference.
    EXPECT_EQ(RunTool({"settings", "diff", "--unit", "KX2-R", a.string(), channel.string()}).exitCode, 0)
        << "the rear unit has no Wi-Fi settings";
}

TEST(SettingsTool, PasswordEncodingBothWays)
{
    const auto encoded = RunTool({"settings", "encode-password", "5820417369"});
    EXPECT_EQ(encoded.exitCode, 0);
    // The encoded form is printed on one line with a trailing newline, and decoding it gives back
    // the original text.
    EXPECT_EQ(encoded.out, "F2FE094A96AEE379833F4D82C7BA1FDBD1EEADB8\n");
    const auto decoded = RunTool({"settings", "decode-password", "F2FE094A96AEE379833F4D82C7BA1FDBD1EEADB8"});
    EXPECT_EQ(decoded.exitCode, 0);
    EXPECT_EQ(decoded.out, "5820417369\n");
}

TEST(SettingsTool, FailuresExitOneAndNameTheFile)
{
    TempDir dir;
    const auto good = dir.Write("good.ini", "cw_device=KX1\n");
    const std::string missing = (dir / "missing.ini").string();
    struct Case {
        std::vector<std::string> args;
        // The path that stderr must contain for this case.
        std::string named;
    };
    const Case cases[] = {
        {{"settings", "show", missing}, missing},
        {{"settings", "show", dir.path().string()}, dir.path().string()},
        {{"settings", "write", "--unit", "KX1", missing, (dir / "out.ini").string()}, missing},
        {{"settings", "write", "--unit", "KX1", good.string(), (dir / "no" / "such" / "out.ini").string()},
         (dir / "no" / "such" / "out.ini").string()},
        {{"settings", "diff", "--unit", "KX1", good.string(), missing}, missing},
    };
    for (const Case& c : cases) {
        const auto r = RunTool(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args[1] << " " << c.named;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    }
}

TEST(SettingsTool, UsageErrorsExitTwo)
{
    // Each case is a wrong command line: a missing or unknown subcommand, a wrong argument count,
    // a missing or unknown unit, or an extra option.
    const std::vector<std::vector<std::string>> cases = {
        {"settings"},
        {"settings", "frobnicate"},
        {"settings", "show"},
        {"settings", "show", "a", "b"},
        {"settings", "write", "in", "out"},
        {"settings", "write", "--unit", "KX3", "in", "out"},
        {"settings", "write", "--unit", "KX1", "in"},
        {"settings", "diff", "--unit"},
        {"settings", "diff", "--unit", "KX1", "--force", "a", "b"},
        {"settings", "encode-password"},
        {"settings", "decode-password", "a", "b"},
    };
    for (const auto& args : cases) {
        const auto r = RunTool(args);
        EXPECT_EQ(r.exitCode, 2) << testing::PrintToString(args);
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
}

}  // namespace
}  // namespace korvi::settings

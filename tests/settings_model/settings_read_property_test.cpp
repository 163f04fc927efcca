// Random bytes and random near-settings files through Read: never a crash, an out-of-bounds read
// (run under the sanitizers) or a hang, and what was read writes back stably.
#include <gtest/gtest.h>

#include <random>

#include "settings_info.h"
#include "settings_key_table.h"
#include "settings_read_property.h"
#include "temp_dir.h"

namespace korvi::settings {
namespace {

// Bytes that look enough like a settings file to reach the parser's corners: real keys, "=",
// numbers, signs, blanks, CR and LF in every arrangement, partial and whole byte order marks,
// broken UTF-8, zero bytes and lines longer than a piece.
std::string NearSettingsFile(std::mt19937& random)
{
    // "=" is listed twice so it is drawn twice as often. The fragments include one past INT_MAX, a
    // double overflow, a hex float, nan and inf, partial BOMs and UTF-8, and a zero byte. They
    // also include the password field from the cipher test and flag lines that turn password
    // decoding on.
    static const std::vector<std::string> fragments = {"=",
                                                       "=",
                                                       "\n",
                                                       "\r\n",
                                                       "\r",
                                                       " ",
                                                       "\t",
                                                       "-",
                                                       "+",
                                                       "0",
                                                       "1",
                                                       "9",
                                                       "1.9",
                                                       "12.74",
                                                       "1e308",
                                                       "1e999",
                                                       "0x1p4",
                                                       "nan",
                                                       "-nan",
                                                       "inf",
                                                       "2147483648",
                                                       "-2147483649",
                                                       "\xEF\xBB\xBF",
                                                       "\xEF\xBB",
                                                       "\xC3",
                                                       "\xC3\xA9",
                                                       "\xE2\x82\xAC",
                                                       "\xFF",
                                                       std::string(1, '\0'),
                                                       "F2C023B2E3D385EB7FBF503F90D4F83000000000",
                                                       "0123456789abcdef",
                                                       "cw_wifi_ap_pwd_encript=1\n",
                                                       "cw_ddns_pwd_encript=1\n",
                                                       "cw_ddns_use_flag=1\n",
                                                       "cw_shutdown_voltage_use_flag=1\n",
                                                       "cw_park_voltage_use_flag=1\n",
                                                       "cw_gps_sync_time=1\n"};
    const auto keys = SettingsKeys();
    // Choices 0 to 9 mean: three in ten a real key and "=", one in ten a run of up to 1100 letters
    // (longer than a 512-byte piece), one in ten a random byte, and the remaining five a fragment.
    std::uniform_int_distribution<int> choice(0, 9);
    std::uniform_int_distribution<size_t> fragment(0, fragments.size() - 1);
    std::uniform_int_distribution<size_t> keyIndex(0, keys.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string text;
    // Zero pieces is possible, so empty input is covered.
    const int pieces = std::uniform_int_distribution<int>(0, 120)(random);
    for (int i = 0; i < pieces; ++i) {
        switch (choice(random)) {
        case 0:
        case 1:
        case 2: text += std::string(keys[keyIndex(random)].name) + "="; break;
        // The letter changes with i, so adjacent runs are distinguishable.
        case 3: text += std::string(std::uniform_int_distribution<size_t>(1, 1100)(random), 'a' + char(i % 26)); break;
        case 4: text += static_cast<char>(byte(random)); break;
        default: text += fragments[fragment(random)];
        }
    }
    return text;
}

std::string RandomBytes(std::mt19937& random)
{
    // Length is uniform from 0 to 3000 bytes, so empty input and inputs several pieces long both
    // occur.
    std::string bytes(std::uniform_int_distribution<size_t>(0, 3000)(random), '\0');
    for (char& c : bytes)
        c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
    return bytes;
}

TEST(SettingsReadProperty, ArbitraryBytesReadAndWriteBackStably)
{
    // A fixed seed makes every case reproducible. The failure message names the case index and the
    // seed.
    const unsigned seed = 20240229;
    std::mt19937 random(seed);
    const DeviceUnit units[] = {DeviceUnit::KX1, DeviceUnit::KX2_F, DeviceUnit::KX2_R};
    // Every fourth case is pure random bytes. Since the unit cycles by i % 3 independently of that
    // choice, each unit sees both kinds of input.
    for (int i = 0; i < 4000; ++i) {
        const std::string input = i % 4 == 0 ? RandomBytes(random) : NearSettingsFile(random);
        const std::string broken =
            test::CheckReadWriteProperty(reinterpret_cast<const uint8_t*>(input.data()), input.size(), units[i % 3]);
        ASSERT_EQ(broken, "") << "case " << i << " of seed " << seed;
    }
}

// The same inputs through the path the program uses: a real file opened by name.
TEST(SettingsReadProperty, ArbitraryFilesAreReadByPath)
{
    std::mt19937 random(7);
    korvi::test::TempDir dir;
    CSettingsInfo info;
    for (int i = 0; i < 300; ++i) {
        // The same file is overwritten each round, alternating random bytes and near-settings
        // text. Read must still report kReadOk for every one.
        const auto path = dir.Write("setting.ini", i % 2 ? RandomBytes(random) : NearSettingsFile(random));
        ASSERT_EQ(info.Read(path, CSettingsInfo::kDeviceSlot), CSettingsInfo::kReadOk) << "case " << i;
    }
}

}  // namespace
}  // namespace korvi::settings

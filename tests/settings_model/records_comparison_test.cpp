// Which keys make two records differ for each unit, and how voltages compare.
#include <gtest/gtest.h>

#include <set>

#include "settings_info.h"
#include "settings_key_table.h"
#include "settings_test_records.h"

namespace korvi::settings {
namespace {

// Makes the smallest change allowed by the field's type, reached through the key's member pointer:
// one appended character, plus 1, or plus 1.0 for a voltage. The 1.0 still shows after rounding to
// one decimal.
void ChangeField(const SettingsKey& key, CSettingsRecord& record)
{
    switch (key.type) {
    case FieldType::kText: record.*key.text += "x"; break;
    case FieldType::kInteger:
    case FieldType::kIntegerReadAsReal: record.*key.integer += 1; break;
    case FieldType::kVoltage: record.*key.voltage += 1.0; break;
    }
}

TEST(RecordsComparison, EachKeyAloneDiffersExactlyForTheUnitsThatEditIt)
{
    // Changing one of these keys alone never makes two records differ, for any unit.
    const std::set<std::string> neverCompared = {"cw_mac_address", "cw_wifi_ap_pwd_encript", "cw_ddns_pwd_encript",
                                                 "cw_fw_version",  "cw_build_number",        "pcm_update_flag"};
    const CSettingsRecord base = test::EveryKeyRecord();
    for (const SettingsKey& key : SettingsKeys()) {
        CSettingsRecord changed = base;
        ChangeField(key, changed);
        for (DeviceUnit unit : {DeviceUnit::KX1, DeviceUnit::KX2_F, DeviceUnit::KX2_R}) {
            const std::string name = key.name;
            bool compared = !neverCompared.contains(name);
            // These keys are compared only for some units, overriding the general rule above.
            if (name == "cw_local_display")
                compared = unit == DeviceUnit::KX1;
            if (name == "cw_wifi_off_timer_sec" || name == "cw_wifi_channel")
                compared = unit != DeviceUnit::KX2_R;
            EXPECT_EQ(CSettingsInfo::RecordsDiffer(base, changed, unit), compared)
                << name << " for " << DeviceUnitName(unit);
            // FirstDifferingKey gets the records in the opposite order to RecordsDiffer above. It
            // returns null when no compared key differs.
            const char* first = CSettingsInfo::FirstDifferingKey(changed, base, unit);
            EXPECT_EQ(first ? std::string(first) : std::string(), compared ? name : std::string());
        }
    }
}

TEST(RecordsComparison, VoltagesCompareAsWrittenWithOneDecimal)
{
    struct Case {
        double a, b;
        bool differ;
    };
    // Each pair is compared as it is written with one decimal. 12.74 and 12.7 both give 12.7,
    // while 12.76 gives 12.8. 11.25 must give 11.2 to equal 11.2, and 11.36 gives 11.4.
    for (const Case c :
         {Case{12.74, 12.7, false}, Case{12.76, 12.7, true}, Case{11.25, 11.2, false}, Case{11.36, 11.3, true}}) {
        CSettingsRecord a, b;
        a.cw_park_voltage = c.a, b.cw_park_voltage = c.b;
        EXPECT_EQ(CSettingsInfo::RecordsDiffer(a, b, DeviceUnit::KX1), c.differ) << c.a << " / " << c.b;
        // Both records are reset so that only the shutdown voltage differs for KX2_R.
        a = b = {};
        a.cw_park_shutdown_voltage = c.a, b.cw_park_shutdown_voltage = c.b;
        EXPECT_EQ(CSettingsInfo::RecordsDiffer(a, b, DeviceUnit::KX2_R), c.differ) << c.a << " / " << c.b;
    }
}

TEST(RecordsComparison, TheFirstDifferenceFollowsTheComparisonOrder)
{
    CSettingsRecord a, b;
    // Three keys differ. The expected answer is the one that comes first in KX1's comparison order
    // among the keys KX1 compares, not the order they are set here.
    b.cw_ddns_security = 2;
    b.cw_ddns_pwd = "new";
    b.pcm_version = "2";
    EXPECT_STREQ(CSettingsInfo::FirstDifferingKey(a, b, DeviceUnit::KX1), "cw_ddns_pwd");
}

}  // namespace
}  // namespace korvi::settings

// A value no control can show survives a save that leaves its control alone; a control the user
// changed, defaults, or a value the control shows are collected as the control has them.
#include <gtest/gtest.h>

#include "settings_ui/settings_page.h"

using korvi::settings::CSettingsRecord;
using korvi::settings::DeviceUnit;

namespace {

struct NoWindow : korvi::settings_ui::SettingsPageHost {
    DeviceUnit Unit() const override { return DeviceUnit::KX1; }
    int FilesRead() const override { return 3; }
    korvi::settings::CSettingsInfo& Settings() override { return settings; }
    void ApplyUnitDefaults() override {}
    korvi::settings::CSettingsInfo settings;
};

// One list of minutes 1..5 for the save period; a value outside it leaves the list unselected,
// which collects as 1. The date is shown from the clock, not kept.
class ListPage : public CSettingsPage {
public:
    explicit ListPage(NoWindow& window) : CSettingsPage(230, window, {"cw_recording_interval_drive"}) {}
    void UpdateForUnit() override {}

    int selected = -1;
    std::string clockDate = "2026-12-13";

protected:
    void LoadControls(const CSettingsRecord& record) override
    {
        const int minutes = record.cw_recording_interval_drive;
        selected = minutes >= 1 && minutes <= 5 ? minutes - 1 : -1;
    }
    void ApplyDefaultControls(DeviceUnit) override { selected = 0; }
    void CollectControls(CSettingsRecord& record) override
    {
        record.cw_recording_interval_drive = selected < 0 ? 1 : selected + 1;
        record.cw_date = clockDate;
    }
};

int Collected(ListPage& page)
{
    CSettingsRecord record;
    page.CollectToRecord(record);
    return record.cw_recording_interval_drive;
}

}  // namespace

TEST(KeptValue, AValueNoControlShowsSurvivesUntilTheUserChangesIt)
{
    NoWindow window;
    ListPage page(window);
    CSettingsRecord card;
    card.cw_recording_interval_drive = 7;
    card.cw_date = "2020-01-01";

    page.LoadFromRecord(card);
    EXPECT_EQ(Collected(page), 7);
    CSettingsRecord record;
    page.CollectToRecord(record);
    EXPECT_EQ(record.cw_date, "2026-12-13") << "a key the page shows from elsewhere is never kept";

    page.selected = 2;  // the user chose 3 minutes
    EXPECT_EQ(Collected(page), 3);
    page.selected = -1;  // and went back to what loading showed
    EXPECT_EQ(Collected(page), 7);

    card.cw_recording_interval_drive = 4;  // a value the list shows
    page.LoadFromRecord(card);
    page.selected = 1;
    EXPECT_EQ(Collected(page), 2);

    card.cw_recording_interval_drive = 9;
    page.LoadFromRecord(card);
    page.ApplyDefaults(DeviceUnit::KX1);
    page.selected = -1;
    EXPECT_EQ(Collected(page), 1) << "after defaults nothing of the card is kept";
}

#include "settings_ui/settings_page.h"

using korvi::settings::CopyField;
using korvi::settings::CSettingsRecord;
using korvi::settings::DeviceUnit;
using korvi::settings::SameField;
using korvi::settings::SettingsKey;

CSettingsPage::CSettingsPage(UINT templateId, korvi::settings_ui::SettingsPageHost& window,
                             std::initializer_list<const char*> keptKeys)
    : CDialog(templateId), m_window(window)
{
    for (const char* name : keptKeys) {
        if (const SettingsKey* key = korvi::settings::FindSettingsKey(name))
            m_keptKeys.push_back(key);
    }
}

void CSettingsPage::LoadFromRecord(const CSettingsRecord& record)
{
    LoadControls(record);
    m_loaded = record;
    m_shownAfterLoad = CSettingsRecord();
    CollectControls(m_shownAfterLoad);
}

void CSettingsPage::ApplyDefaults(DeviceUnit unit)
{
    ApplyDefaultControls(unit);
    m_loaded.reset();
}

void CSettingsPage::CollectToRecord(CSettingsRecord& record)
{
    CollectControls(record);
    if (!m_loaded)
        return;
    for (const SettingsKey* key : m_keptKeys) {
        const bool controlCouldNotShowIt = !SameField(*key, m_shownAfterLoad, *m_loaded);
        const bool untouched = SameField(*key, record, m_shownAfterLoad);
        if (controlCouldNotShowIt && untouched)
            CopyField(*key, *m_loaded, record);
    }
}

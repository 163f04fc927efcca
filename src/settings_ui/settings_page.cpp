/*
 * Keeps the loaded values that a page's controls cannot show. After each load it records what the
 * controls give back. On collection it restores, key by key, each kept value the user neither
 * marked as edited nor changed from that snapshot. Applying defaults ends the keeping until the
 * next load.
 */
#include "settings_ui/settings_page.h"

#include <algorithm>

using korvi::settings::CopyField;
using korvi::settings::CSettingsRecord;
using korvi::settings::DeviceUnit;
using korvi::settings::SameField;
using korvi::settings::SettingsKey;

CSettingsPage::CSettingsPage(UINT templateId, korvi::settings_ui::SettingsPageHost& window,
                             std::initializer_list<const char*> keptKeys)
    : CDialog(templateId), m_window(window)
{
    // Names the key table does not know are dropped without notice.
    for (const char* name : keptKeys) {
        if (const SettingsKey* key = korvi::settings::FindSettingsKey(name))
            m_keptKeys.push_back(key);
    }
}

void CSettingsPage::LoadFromRecord(const CSettingsRecord& record)
{
    LoadControls(record);
    // Cleared after LoadControls, so a key marked while loading sets the controls does not count
    // as the user's.
    m_edited.clear();
    m_loaded = record;
    m_shownAfterLoad = CSettingsRecord();
    CollectControls(m_shownAfterLoad);
}

void CSettingsPage::ApplyDefaults(DeviceUnit unit)
{
    ApplyDefaultControls(unit);
    // With no loaded record, CollectToRecord returns right after collecting, so nothing is kept
    // after defaults.
    m_loaded.reset();
}

void CSettingsPage::CollectToRecord(CSettingsRecord& record)
{
    CollectControls(record);
    if (!m_loaded)
        return;
    for (const SettingsKey* key : m_keptKeys) {
        if (std::find(m_edited.begin(), m_edited.end(), key) != m_edited.end())
            continue;
        // Example: a card storing cw_limit_space_type 7 leaves the recording page's order list
        // unselected, which collects 2. Since 2 differs from 7 and the record still holds 2, the 7
        // is copied back.
        const bool controlCouldNotShowIt = !SameField(*key, m_shownAfterLoad, *m_loaded);
        const bool untouched = SameField(*key, record, m_shownAfterLoad);
        if (controlCouldNotShowIt && untouched)
            CopyField(*key, *m_loaded, record);
    }
}

void CSettingsPage::UserEdited(const char* name)
{
    const SettingsKey* key = korvi::settings::FindSettingsKey(name);
    if (key && std::find(m_edited.begin(), m_edited.end(), key) == m_edited.end())
        m_edited.push_back(key);
}

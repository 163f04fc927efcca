/*
 * Holds the values of its keys in a private record for a page with no controls yet. LoadControls
 * and ApplyDefaultControls copy those keys into m_held, from the loaded record or from the unit's
 * initial settings, and CollectControls copies them back into the record being saved, so a save
 * writes back what was loaded or initialised.
 */
#include "settings_ui/settings_held_page.h"

#include "platform/ui/app_language.h"
#include "settings_ui/settings_texts.h"

using korvi::settings::CSettingsRecord;
using korvi::settings::DeviceUnit;
using korvi::settings::SettingsKey;

CSettingsHeldPage::CSettingsHeldPage(UINT templateId, korvi::settings_ui::SettingsPageHost& window,
                                     std::initializer_list<const char*> keys)
    : CSettingsPage(templateId, window, {})
{
    // Names that FindSettingsKey does not know are dropped without notice, so this page neither
    // holds nor writes them.
    for (const char* name : keys) {
        if (const SettingsKey* key = korvi::settings::FindSettingsKey(name))
            m_keys.push_back(key);
    }
    m_brushHollow.CreateStockObject(NULL_BRUSH);
}

void CSettingsHeldPage::DoDataExchange() { m_staticPlaceholder.SubclassDlgItem(IDC_PLACEHOLDER, this); }

BOOL CSettingsHeldPage::OnInitDialog()
{
    CSettingsPage::OnInitDialog();
    m_staticPlaceholder.m_crText = RGB(211, 211, 211);
    m_staticPlaceholder.SetFontHeight(17);
    UpdateForUnit();
    return TRUE;
}

CBrush* CSettingsHeldPage::OnCtlColor(CDC* dc, CWnd* child, UINT ctlColor)
{
    // The window's background shows through the page itself.
    if (child == this)
        return &m_brushHollow;
    return CSettingsPage::OnCtlColor(dc, child, ctlColor);
}

void CSettingsHeldPage::LoadControls(const CSettingsRecord& record)
{
    for (const SettingsKey* key : m_keys)
        korvi::settings::CopyField(*key, record, m_held);
}

void CSettingsHeldPage::ApplyDefaultControls(DeviceUnit unit)
{
    // Initial values come from the unit and the current interface language.
    const CSettingsRecord initial = korvi::settings_ui::InitialSettings(unit, GetLanguage());
    for (const SettingsKey* key : m_keys)
        korvi::settings::CopyField(*key, initial, m_held);
}

void CSettingsHeldPage::CollectControls(CSettingsRecord& record)
{
    for (const SettingsKey* key : m_keys)
        korvi::settings::CopyField(*key, m_held, record);
}

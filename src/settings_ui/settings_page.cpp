#include "settings_ui/settings_page.h"

CSettingsPage::CSettingsPage(UINT templateId, korvi::settings_ui::SettingsPageHost& window)
    : CDialog(templateId), m_window(window)
{
}

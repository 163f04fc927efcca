#include "settings_ui/settings_page.h"

CSettingsPage::CSettingsPage(UINT templateId, CSettingsDlg& window) : CDialog(templateId), m_window(window) {}

// The contract between the settings window and its six pages. Each page is a dialog made from its
// own template as a child of the window's tab host and lives as long as the window. The window
// calls the four operations in page order (date and time, video, audio, recording, device,
// information); a page reads the window's unit, the files it read and the device record through
// the window. UI thread only.
#pragma once
#include "platform/ui/cdialog.h"
#include "settings_model/device_unit.h"
#include "settings_model/settings_record.h"

class CSettingsDlg;

class CSettingsPage : public CDialog {
public:
    CSettingsPage(UINT templateId, CSettingsDlg& window);

    BOOL Create(CWnd* tabHost) { return CDialog::Create(TemplateId(), tabHost); }

    // Sets the page's controls from the record.
    virtual void LoadFromRecord(const korvi::settings::CSettingsRecord& record) = 0;
    // Sets the page's controls to the unit's initial values.
    virtual void ApplyDefaults(korvi::settings::DeviceUnit unit) = 0;
    // Stores the page's controls into the record, which the window reset before.
    virtual void CollectToRecord(korvi::settings::CSettingsRecord& record) = 0;
    // Shows, hides and places the controls for the window's unit and the interface language.
    virtual void UpdateForUnit() = 0;

protected:
    CSettingsDlg& m_window;
};

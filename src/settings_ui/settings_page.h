// The contract between the settings window and its six pages. Each page is a dialog made from its
// own template as a child of the window's tab host and lives as long as the window. The window
// calls the four operations in page order (date and time, video, audio, recording, device,
// information); a page reads the window's unit, the files it read and the device record through
// SettingsPageHost, the window seen from its pages. UI thread only.
#pragma once
#include "platform/ui/cdialog.h"
#include "settings_model/device_unit.h"
#include "settings_model/settings_info.h"
#include "settings_model/settings_record.h"

namespace korvi::settings_ui {

// What a page may read of the settings window, and the one thing it may ask of it.
class SettingsPageHost {
public:
    virtual ~SettingsPageHost() = default;
    // The unit being edited.
    virtual settings::DeviceUnit Unit() const = 0;
    // Bit 0: setting_pcm.ini was read when the window opened; bit 1: setting.ini was.
    virtual int FilesRead() const = 0;
    // Slot 2 is the camera's own file, whichever record the pages show.
    virtual settings::CSettingsInfo& Settings() = 0;
    // Every page to the unit's initial values (the information page's initialisation asks it).
    virtual void ApplyUnitDefaults() = 0;
};

}  // namespace korvi::settings_ui

class CSettingsPage : public CDialog {
public:
    CSettingsPage(UINT templateId, korvi::settings_ui::SettingsPageHost& window);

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
    korvi::settings_ui::SettingsPageHost& m_window;
};

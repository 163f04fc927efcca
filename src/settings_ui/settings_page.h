// The contract between the settings window and its six pages. Each page is a dialog made from its
// own template as a child of the window's tab host and lives as long as the window. The window
// calls the four operations in page order (date and time, video, audio, recording, device,
// information); a page reads the window's unit, the files it read and the device record through
// SettingsPageHost, the window seen from its pages. UI thread only.
#pragma once
#include "platform/ui/cdialog.h"
#include "settings_model/device_unit.h"
#include "settings_model/settings_info.h"
#include "settings_model/settings_key_table.h"
#include "settings_model/settings_record.h"

#include <initializer_list>
#include <optional>
#include <vector>

namespace korvi::settings_ui {

class SettingsWindowOwner;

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
    // The window that opened the settings window (its card root, the card's format); none when
    // the page is shown on its own.
    virtual SettingsWindowOwner* Owner() { return nullptr; }
};

}  // namespace korvi::settings_ui

// A page edits its keys through its controls. A card may hold a value that no control can show
// (a hand-edited file, a newer camera's list): the page keeps such a value as it was loaded and
// gives it back on collection for as long as the control still shows what loading made it show,
// so that saving never replaces a value the user did not touch.
class CSettingsPage : public CDialog {
public:
    BOOL Create(CWnd* tabHost) { return CDialog::Create(TemplateId(), tabHost); }

    // Sets the page's controls from the record.
    void LoadFromRecord(const korvi::settings::CSettingsRecord& record);
    // Sets the page's controls to the unit's initial values.
    void ApplyDefaults(korvi::settings::DeviceUnit unit);
    // Stores the page's controls into the record, which the window reset before.
    void CollectToRecord(korvi::settings::CSettingsRecord& record);
    // Shows, hides and places the controls for the window's unit and the interface language.
    virtual void UpdateForUnit() = 0;

protected:
    // `keptKeys`: the keys whose controls (lists, radio pairs, sliders) may be unable to show a
    // stored value. Keys a page shows on purpose as something else (the date and time, which
    // start from the clock) are not among them.
    CSettingsPage(UINT templateId, korvi::settings_ui::SettingsPageHost& window,
                  std::initializer_list<const char*> keptKeys);

    virtual void LoadControls(const korvi::settings::CSettingsRecord& record) = 0;
    virtual void ApplyDefaultControls(korvi::settings::DeviceUnit unit) = 0;
    virtual void CollectControls(korvi::settings::CSettingsRecord& record) = 0;

    // The user acted on the control of `key` (even re-chose what it showed): until the next load
    // the key is collected as the control shows it, no longer kept.
    void UserEdited(const char* key);

    korvi::settings_ui::SettingsPageHost& m_window;

private:
    std::vector<const korvi::settings::SettingsKey*> m_keptKeys;
    // The last record loaded, and what the controls gave back right after loading it; none
    // after defaults were applied.
    std::optional<korvi::settings::CSettingsRecord> m_loaded;
    korvi::settings::CSettingsRecord m_shownAfterLoad;
    std::vector<const korvi::settings::SettingsKey*> m_edited;
};

// The six pages of the settings window. Until each page has its controls it shows a centred dash
// and holds the values of its keys as they were loaded or initialised, so that saving writes
// them back unchanged.
#pragma once
#include "settings_model/settings_key_table.h"
#include "settings_ui/settings_page.h"
#include "skin/ryx_static_trans.h"

#include <vector>

// A page without controls yet: what it would show is kept in m_held, key by key.
class CSettingsHeldPage : public CSettingsPage {
public:
    static constexpr UINT IDC_PLACEHOLDER = 1200;

    CSettingsHeldPage(UINT templateId, korvi::settings_ui::SettingsPageHost& window,
                      std::initializer_list<const char*> keys);

    void LoadFromRecord(const korvi::settings::CSettingsRecord& record) override;
    void ApplyDefaults(korvi::settings::DeviceUnit unit) override;
    void CollectToRecord(korvi::settings::CSettingsRecord& record) override;
    void UpdateForUnit() override {}

    const std::vector<const korvi::settings::SettingsKey*>& Keys() const { return m_keys; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange() override;
    CBrush* OnCtlColor(CDC* dc, CWnd* child, UINT ctlColor) override;
    // The page paints no background of its own: the window's shows through.
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }

    std::vector<const korvi::settings::SettingsKey*> m_keys;
    korvi::settings::CSettingsRecord m_held;
    CRyxStaticTrans m_staticPlaceholder;
    CBrush m_brushHollow;
};

class CSettingsZR3TimeDlg : public CSettingsHeldPage {
public:
    static constexpr UINT IDD = 228;
    explicit CSettingsZR3TimeDlg(korvi::settings_ui::SettingsPageHost& window);
};

class CSettingsZR3PlayDlg : public CSettingsHeldPage {
public:
    static constexpr UINT IDD = 229;
    explicit CSettingsZR3PlayDlg(korvi::settings_ui::SettingsPageHost& window);
};

class CSettingsZR3RecordDlg : public CSettingsHeldPage {
public:
    static constexpr UINT IDD = 230;
    explicit CSettingsZR3RecordDlg(korvi::settings_ui::SettingsPageHost& window);
    // KX1 keeps its synchronisation value on initialisation.
    void ApplyDefaults(korvi::settings::DeviceUnit unit) override;
};

class CSettingsZR3SoundDlg : public CSettingsHeldPage {
public:
    static constexpr UINT IDD = 231;
    explicit CSettingsZR3SoundDlg(korvi::settings_ui::SettingsPageHost& window);
};

class CSettingsZR3DeviceDlg : public CSettingsHeldPage {
public:
    static constexpr UINT IDD = 232;
    explicit CSettingsZR3DeviceDlg(korvi::settings_ui::SettingsPageHost& window);
    // The page stores its passwords plain; the file's encoding flags are the writer's to set.
    void CollectToRecord(korvi::settings::CSettingsRecord& record) override;
};

// Shows the card's space and the versions; stores nothing.
class CSettingsZR3InfoDlg : public CSettingsHeldPage {
public:
    static constexpr UINT IDD = 234;
    explicit CSettingsZR3InfoDlg(korvi::settings_ui::SettingsPageHost& window);
};

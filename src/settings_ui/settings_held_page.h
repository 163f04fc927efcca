// A page without controls yet: it shows a centred dash and holds the values of its keys as they
// were loaded or initialised, so that saving writes them back unchanged.
#pragma once
#include "settings_ui/settings_page.h"
#include "skin/ryx_static_trans.h"

#include <vector>

class CSettingsHeldPage : public CSettingsPage {
public:
    static constexpr UINT IDC_PLACEHOLDER = 1200;

    CSettingsHeldPage(UINT templateId, korvi::settings_ui::SettingsPageHost& window,
                      std::initializer_list<const char*> keys);

    void UpdateForUnit() override {}

    const std::vector<const korvi::settings::SettingsKey*>& Keys() const { return m_keys; }

protected:
    void LoadControls(const korvi::settings::CSettingsRecord& record) override;
    void ApplyDefaultControls(korvi::settings::DeviceUnit unit) override;
    void CollectControls(korvi::settings::CSettingsRecord& record) override;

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

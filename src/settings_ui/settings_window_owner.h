// What the settings window takes from the window that opens it: the card's root, the model chosen
// for the card and the two settings records. The main window is the one owner; tests give their own.
#pragma once
#include "settings_model/settings_info.h"

#include <string>

namespace korvi::settings_ui {

class SettingsWindowOwner {
public:
    static constexpr int kModelNone = 0;
    static constexpr int kModelKX1 = 1;
    static constexpr int kModelKX2 = 2;

    virtual ~SettingsWindowOwner() = default;
    // The card's root folder as path bytes, with or without a trailing '/'; empty when there is
    // no card (none chosen yet, or it was removed).
    virtual std::string CardRoot() const = 0;
    // kModelKX1, kModelKX2 or kModelNone.
    virtual int ModelType() const = 0;
    // Slot 1 (setting_pcm.ini) and slot 2 (setting.ini); owned by the owner, which outlives the window.
    virtual settings::CSettingsInfo& Settings() = 0;
};

}  // namespace korvi::settings_ui

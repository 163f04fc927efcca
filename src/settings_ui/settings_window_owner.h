// What the settings window takes from the window that opens it: the card's root, the model chosen
// for the card and the two settings records. The main window is the one owner; tests give their own.
#pragma once
#include "settings_model/settings_info.h"

#include <filesystem>
#include <string>

namespace korvi::shell {
class CardFormatter;
}

namespace korvi::settings_ui {

// What formatting the card asks of the window that owns the card: the main window, or a test.
class CardFormatOwner {
public:
    virtual ~CardFormatOwner() = default;
    // No recording of the card stays open: playback stopped and the player closed.
    virtual void ReleaseCard() = 0;
    // The recordings lists emptied (the card was formatted).
    virtual void EmptyRecordingLists() = 0;
    virtual shell::CardFormatter& Formatter() = 0;
    // Where the settings files wait while the card is formatted; a crash there loses nothing.
    virtual std::filesystem::path FormatBackupFolder() const;
};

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
    // None: the card cannot be formatted from the settings window.
    virtual CardFormatOwner* CardFormat() { return nullptr; }
};

}  // namespace korvi::settings_ui

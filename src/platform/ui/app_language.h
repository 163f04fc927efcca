// The user-interface language every window asks the main window for, and its string-table texts.
#pragma once
#include "platform/sys/win_types.h"

#include <QString>

namespace korvi::ui {

// Implemented by the application's main window.
class LanguageProvider {
public:
    virtual ~LanguageProvider() = default;
    virtual LANGID GetLanguage() const = 0;
};

}  // namespace korvi::ui

// The main window's language; 1033 while there is no main window.
LANGID GetLanguage();
// String-table entry `id` in the main window's language; empty when missing.
QString LoadLangString(UINT id);

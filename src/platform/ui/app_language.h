// The user-interface language every window asks for, and its string-table texts.
#pragma once
#include "platform/sys/win_types.h"

#include <QString>

namespace korvi::ui {

// The program's language: the main window chooses it at start-up, every other window reads it.
// One object, built by the composition root and carried in the application's AppServices.
class AppLanguage {
public:
    LANGID Get() const { return language_; }
    void Set(LANGID language) { language_ = language; }

private:
    LANGID language_ = 1033;
};

}  // namespace korvi::ui

// The running application's language; 1033 when there is none.
LANGID GetLanguage();
// String-table entry `id` in that language; empty when missing.
QString LoadLangString(UINT id);

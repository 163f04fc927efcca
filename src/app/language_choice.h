// The user-interface language from the stored `language` value and the system's default.
#pragma once
#include "platform/sys/win_types.h"

#include <string>

namespace korvi::app {

// `stored` is the registry text (empty when absent): read as _wtoi reads it, 0 falls back to the
// system default; 1041, 1042 and 1049 are kept and every other id becomes 1033.
LANGID ChooseLanguage(const std::string& stored, LANGID systemDefault);

// Reads the product key's `language` value and applies ChooseLanguage.
LANGID ReadLanguageChoice();

// The product key's `modeltype` REG_DWORD, 0 when the key or the value is missing.
int ReadStoredModelType();

extern const char* const kProductKey;
extern const char* const kDecoderKey;

}  // namespace korvi::app

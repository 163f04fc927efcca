// The system's default user-interface language as a language id, from the C locale variables.
#pragma once
#include "platform/sys/win_types.h"

namespace korvi::sys {

constexpr LANGID kLangEnglish = 1033;
constexpr LANGID kLangJapanese = 1041;
constexpr LANGID kLangKorean = 1042;
constexpr LANGID kLangRussian = 1049;

// LC_ALL, then LC_MESSAGES, then LANG (the first one set wins, as setlocale does):
// ko -> 1042, ja -> 1041, ru -> 1049, anything else (or nothing) -> 1033.
LANGID GetSystemDefaultLangID();

}  // namespace korvi::sys

/*
 * Maps the first non-empty one of LC_ALL, LC_MESSAGES and LANG to a language id, using the part
 * before any '_', '.', '@' or '-'.
 */
#include "platform/sys/system_language.h"

#include <cstdlib>
#include <string>

namespace korvi::sys {

LANGID GetSystemDefaultLangID()
{
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) {
            locale = v;
            break;
        }
    }
    // For "ja_JP.UTF-8" the language is "ja". An empty locale, or "C", matches no language and so
    // gives English.
    const std::string language = locale.substr(0, locale.find_first_of("_.@-"));
    if (language == "ko")
        return kLangKorean;
    if (language == "ja")
        return kLangJapanese;
    if (language == "ru")
        return kLangRussian;
    return kLangEnglish;
}

}  // namespace korvi::sys

/*
 * Turns the per-user product registry key into two start-up choices: the interface language and
 * the stored camera model. ReadLanguageChoice reads the stored text and hands it, with the system
 * default, to ChooseLanguage. Each reader opens and closes the key itself and returns a fallback
 * when the key is absent.
 */
#include "app/language_choice.h"

#include "platform/sys/c_number_text.h"
#include "platform/sys/registry.h"
#include "platform/sys/system_language.h"

namespace korvi::app {

const char* const kProductKey = "SOFTWARE\\KORVI\\KORVIVigilarentoKX1-KX2";
const char* const kDecoderKey = "Software\\GNU\\ffdshow";

LANGID ChooseLanguage(const std::string& stored, LANGID systemDefault)
{
    int id = sys::ReadCInteger(stored);
    // Zero covers an empty value, so the system default then goes through the same switch: a
    // default of 1049 is kept, while a default of 1036 ends as 1033.
    if (id == 0)
        id = systemDefault;
    switch (id) {
    case sys::kLangJapanese:
    case sys::kLangKorean:
    case sys::kLangRussian: return static_cast<LANGID>(id);
    default: return sys::kLangEnglish;
    }
}

LANGID ReadLanguageChoice()
{
    std::string stored;
    HKEY key = nullptr;
    // When the key cannot be opened, `stored` stays empty and the system default decides the
    // language.
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kProductKey, KEY_READ, &key) == ERROR_SUCCESS) {
        // The value was read into a buffer of 256 bytes: 127 characters and the terminator.
        if (RegQueryStringValue(key, "language", &stored) != ERROR_SUCCESS)
            stored.clear();
        if (stored.size() > 127)
            stored.resize(127);
        RegCloseKey(key);
    }
    return ChooseLanguage(stored, sys::GetSystemDefaultLangID());
}

int ReadStoredModelType()
{
    int model = 0;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kProductKey, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        DWORD value = 0;
        if (RegQueryDwordValue(key, "modeltype", &value) == ERROR_SUCCESS)
            model = static_cast<int>(value);
        RegCloseKey(key);
    }
    return model;
}

}  // namespace korvi::app

/*
 * Checks that GetSystemDefaultLangID maps the locale variables to a Windows language ID. It reads
 * LC_ALL first, then LC_MESSAGES, then LANG, and an empty variable counts as unset. Korean,
 * Japanese and Russian give 1042, 1041 and 1049, and every other language, or no setting at all,
 * gives 1033.
 */
#include "platform/sys/system_language.h"

#include <gtest/gtest.h>
#include <cstdlib>

TEST(SystemLanguage, FromTheLocaleVariablesInTheirOrder)
{
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        LANGID expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "ko_KR.UTF-8", 1042},
        {nullptr, nullptr, "ja_JP.UTF-8", 1041},
        {nullptr, nullptr, "ru_RU.UTF-8", 1049},
        {nullptr, nullptr, "ru", 1049},
        {nullptr, nullptr, "en_GB.UTF-8", 1033},
        {nullptr, nullptr, "de_DE", 1033},
        {nullptr, nullptr, "C", 1033},
        {nullptr, nullptr, nullptr, 1033},
        {nullptr, "ja_JP", "ko_KR", 1041},
        {"ru_RU", "ja_JP", "ko_KR", 1049},
        {"", "", "ko_KR", 1042},
        {nullptr, nullptr, "kok_IN", 1033},  // Konkani is not Korean
    };
    for (const auto& c : cases) {
        // All three variables are set or unset in every case, so nothing is left over from the
        // case before.
        for (auto [name, value] : {std::pair{"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}}) {
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
        EXPECT_EQ(korvi::sys::GetSystemDefaultLangID(), c.expected)
            << (c.lcAll ? c.lcAll : "-") << ' ' << (c.lcMessages ? c.lcMessages : "-") << ' '
            << (c.lang ? c.lang : "-");
    }
}

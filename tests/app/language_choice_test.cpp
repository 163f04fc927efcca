#include "app/language_choice.h"

#include <gtest/gtest.h>

TEST(LanguageChoice, StoredValueThenSystemDefaultReducedToTheFourLanguages)
{
    struct Case {
        const char* stored;
        LANGID system;
        LANGID expected;
    };
    const Case cases[] = {
        {"1042", 1033, 1042},    {"1041", 1033, 1041},
        {"1049", 1033, 1049},    {"2057", 1042, 1033},   // another number is English, not the system's language
        {"1033", 1049, 1033},    {"", 1042, 1042},       // empty: system default, kept when it is one of the four
        {"", 2057, 1033},                                // ... and reduced the same way when it is not
        {"abc", 1041, 1041},                             // non-numeric reads as 0
        {"0", 1049, 1049},       {" 1042", 1033, 1042},  // _wtoi skips leading blanks
        {"1041xyz", 1033, 1041},                         // and stops at the first non-digit
        {"-1042", 1042, 1033},   {"99999999999999999999", 1042, 1033},
    };
    for (const auto& c : cases)
        EXPECT_EQ(korvi::app::ChooseLanguage(c.stored, c.system), c.expected) << '"' << c.stored << "\" " << c.system;
}

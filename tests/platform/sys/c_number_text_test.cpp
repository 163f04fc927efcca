// Numbers read and printed as the camera's C library does, whatever the process locale.
#include "platform/sys/c_number_text.h"

#include "temp_dir.h"

#include <gtest/gtest.h>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace korvi::sys {
namespace {

TEST(CNumberText, IntegersFollowTheCRule)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        std::string text;
        int32_t value;
    };
    // Leading whitespace and one sign are skipped, then decimal digits are read up to the first
    // other character. For example, "12.9" gives 12 and "0099" gives 99, with no octal. A sign not
    // followed by a digit, as in "- 5" or "--5", gives 0. Values out of range clamp: "2147483648"
    // gives kMax and "-2147483649" gives kMin.
    for (const Case& c :
         {Case{"42", 42}, Case{"  -17", -17}, Case{"\t\r\n +5", 5}, Case{"7x", 7}, Case{"x7", 0}, Case{"", 0},
          Case{"-", 0}, Case{"- 5", 0}, Case{"1 2", 1}, Case{"0099", 99}, Case{"12.9", 12}, Case{"2147483647", kMax},
          Case{"2147483648", kMax}, Case{"-2147483648", kMin}, Case{"-2147483649", kMin},
          Case{"99999999999999999999999999", kMax}, Case{"--5", 0}, Case{"03", 3}})
        EXPECT_EQ(ReadCInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(CNumberText, RealsFollowTheCRuleAndTruncateSafely)
{
    struct Case {
        std::string text;
        double value;
    };
    // Hex is accepted ("0x10" is 16), underflow gives 0, and a trailing part such as "V" is
    // ignored.
    for (const Case& c : {Case{"12.74", 12.74}, Case{" 12.7V", 12.7}, Case{"1e1", 10.0}, Case{".5", 0.5},
                          Case{"-1.9", -1.9}, Case{"abc", 0.0}, Case{"", 0.0}, Case{"0x10", 16.0}, Case{"+-1", 0.0},
                          Case{"1e-999", 0.0}, Case{"4134.49795459", 4134.49795459}, Case{"5.", 5.0}})
        EXPECT_DOUBLE_EQ(ReadCReal(c.text), c.value) << '"' << c.text << '"';
    // Overflow gives infinity, not a clamped value; TruncateToInt below maps it to kMax.
    EXPECT_TRUE(std::isinf(ReadCReal("1e999")));
    EXPECT_TRUE(std::isnan(ReadCReal("nan")));

    EXPECT_EQ(TruncateToInt(1.9), 1);
    EXPECT_EQ(TruncateToInt(-1.9), -1);
    // NaN truncates to 0, and out-of-range values clamp to the int32 limits. Truncation is toward
    // zero for both signs.
    EXPECT_EQ(TruncateToInt(std::nan("")), 0);
    EXPECT_EQ(TruncateToInt(1e20), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(TruncateToInt(-1e20), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(TruncateToInt(ReadCReal("inf")), std::numeric_limits<int32_t>::max());
}

TEST(CNumberText, OneDecimalIsPrintedLikePrintf)
{
    struct Case {
        double value;
        std::string text;
    };
    // 11.25 is exact in binary and prints "11.2", the tie rounded to even as printf does. -0.04
    // keeps its sign as "-0.0".
    for (const Case& c : {Case{12.74, "12.7"}, Case{12.76, "12.8"}, Case{12.7, "12.7"}, Case{0.0, "0.0"},
                          Case{-0.04, "-0.0"}, Case{11.25, "11.2"}, Case{1440.0, "1440.0"}}) {
        char printed[64];
        std::snprintf(printed, sizeof printed, "%.1f", c.value);
        EXPECT_EQ(FormatOneDecimal(c.value), c.text);
        // Checked against snprintf itself, under whatever locale the test process runs in.
        EXPECT_EQ(FormatOneDecimal(c.value), printed);
    }
}

// The desktop runs under the user's locale; files always use a decimal point. A German locale is
// compiled into a private folder for the test, so the machine needs none installed.
TEST(CNumberText, DecimalPointDoesNotDependOnTheLocale)
{
    korvi::test::TempDir dir;
    // localedef builds the locale into the temp folder, and LOCPATH makes setlocale search there.
    const std::string compile = "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(compile.c_str()), 0) << "localedef (package locales) could not build de_DE.UTF-8";
    setenv("LOCPATH", dir.path().c_str(), 1);
    // The locale name is copied, since setlocale may overwrite the buffer it returns.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    char printedByC[32];
    std::snprintf(printedByC, sizeof printedByC, "%.1f", 12.74);
    const double read = ReadCReal("12.74");
    const std::string printed = FormatOneDecimal(12.74);
    // Restored before any ASSERT can return, so a failure does not leave the German locale set for
    // later tests.
    std::setlocale(LC_ALL, saved.c_str());
    unsetenv("LOCPATH");
    ASSERT_TRUE(german);
    // The comma shows the German locale really applied while ReadCReal and FormatOneDecimal ran.
    ASSERT_STREQ(printedByC, "12,7");  // the locale is really in force
    EXPECT_DOUBLE_EQ(read, 12.74);
    EXPECT_EQ(printed, "12.7");
}

}  // namespace
}  // namespace korvi::sys

// Reading numbers from sidecar fields as atoi/atof do, locale-free and bounded.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "telemetry/leading_number.h"

using korvi::telemetry::LeadingDouble;
using korvi::telemetry::LeadingInt;

TEST(LeadingNumber, IntegersReadLikeAtoi)
{
    // A sign must be followed directly by a digit, so "- 5" and "--5" read as 0. Leading zeros do
    // not mean octal. Out-of-range values saturate at INT_MAX or INT_MIN.
    const struct {
        std::string text;
        int expected;
    } cases[] = {
        {"2000", 2000},      {"  \t2000", 2000},   {"-5", -5},          {"+7", 7},
        {"12abc", 12},       {"", 0},              {"abc", 0},          {"- 5", 0},
        {"--5", 0},          {"03", 3},            {"-1", -1},          {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN}, {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(LeadingNumber, DecimalsReadLikeAtof)
{
    // The point is read regardless of locale. A value that underflows, such as "1e-999", reads as
    // 0.
    const struct {
        std::string text;
        double expected;
    } cases[] = {
        {"3731.1234", 3731.1234}, {"  12.5xyz", 12.5}, {"-0.75", -0.75}, {"+1e2", 100.0},
        {".5", 0.5},              {"5.", 5.0},         {"", 0.0},        {"N", 0.0},
        {"+-1", 0.0},             {"1e-999", 0.0},     {"4134.49795459", 4134.49795459},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(LeadingDouble(c.text), c.expected) << '"' << c.text << '"';
    // NaN never compares equal, not even to itself, so overflow and "nan" are checked by the kind
    // of value returned.
    EXPECT_TRUE(std::isinf(LeadingDouble("1e999")));
    EXPECT_TRUE(std::isnan(LeadingDouble("nan")));
}

// Locale-independent reading and printing of the integers and voltages in settings files.
#include "platform/sys/c_number_text.h"

#include <locale.h>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace korvi::sys {

namespace {

bool IsCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

locale_t CLocale()
{
    // Made once and kept for the life of the process.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace

int32_t ReadCInteger(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate the magnitude with room for INT32_MIN, and stop growing once past it.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (magnitude <= kLimit)
            magnitude = magnitude * 10 + (text[i] - '0');
    }
    if (negative)
        return magnitude >= kLimit ? std::numeric_limits<int32_t>::min() : static_cast<int32_t>(-magnitude);
    return magnitude >= kLimit ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(magnitude);
}

double ReadCReal(std::string_view text)
{
    const std::string terminated(text);  // strtod needs a terminated string; stops at an inner NUL
    const locale_t locale = CLocale();
    if (locale == static_cast<locale_t>(nullptr))
        return 0.0;
    return strtod_l(terminated.c_str(), nullptr, locale);
}

int32_t TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    const double truncated = std::trunc(value);
    if (truncated >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (truncated <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(truncated);
}

std::string FormatOneDecimal(double value)
{
    char buffer[400];  // the longest double in fixed notation is 309 digits before the point
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    if (result.ec != std::errc{})
        return "nan";
    return std::string(buffer, result.ptr);
}

}  // namespace korvi::sys

// Locale-independent atoi/atof over a bounded view.
#include "telemetry/leading_number.h"

#include <charconv>
#include <climits>
#include <limits>

namespace korvi::telemetry {

namespace {

bool IsCBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Skips blanks and reads one optional sign; returns true for a minus.
bool SkipBlanksAndSign(std::string_view& text)
{
    size_t i = 0;
    while (i < text.size() && IsCBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    text.remove_prefix(i);
    return negative;
}

// from_chars reports overflow and underflow alike; tell them apart by the exponent's sign.
bool HasNegativeExponent(std::string_view number)
{
    for (size_t i = 0; i < number.size(); ++i) {
        if (number[i] == 'e' || number[i] == 'E')
            return i + 1 < number.size() && number[i + 1] == '-';
    }
    return false;
}

}  // namespace

int LeadingInt(std::string_view text)
{
    const bool negative = SkipBlanksAndSign(text);
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            return negative ? INT_MIN : INT_MAX;
    }
    if (negative)
        return static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

double LeadingDouble(std::string_view text)
{
    const bool negative = SkipBlanksAndSign(text);
    // from_chars takes no sign of its own here: a second sign means no number.
    if (text.empty() || text[0] == '+' || text[0] == '-')
        return 0.0;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::invalid_argument)
        return 0.0;
    if (error == std::errc::result_out_of_range) {
        const std::string_view number(text.data(), static_cast<size_t>(end - text.data()));
        value = HasNegativeExponent(number) ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

}  // namespace korvi::telemetry

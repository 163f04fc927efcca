// Locale-independent fixed-point formatting.
#include "telemetry/fixed_decimal.h"

#include <charconv>
#include <cmath>

namespace korvi::telemetry {

std::string FixedDecimal(double value, int decimals)
{
    if (std::isnan(value))
        return "nan";
    // Room for the 309 integer digits of the largest double plus sign, point and decimals.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return "nan";
    return std::string(buffer, result.ptr);
}

}  // namespace korvi::telemetry

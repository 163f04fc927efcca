// Numbers in the camera's text files, read and printed the way its C library does it, but
// independent of the process locale (a desktop program runs under the user's locale, where the
// decimal separator may be a comma; the files always use a point).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace korvi::sys {

// Leading white space, an optional sign, decimal digits up to the first other character; 0 when
// there are none. Values beyond the 32-bit range saturate.
int32_t ReadCInteger(std::string_view text);

// Leading white space, then the longest prefix that is a C floating-point number (decimal,
// hexadecimal, inf, nan); 0.0 when there is none. Overflow gives an infinity.
double ReadCReal(std::string_view text);

// Truncates toward zero; NaN gives 0 and values beyond the 32-bit range saturate.
int32_t TruncateToInt(double value);

// "%.1f" in the C locale.
std::string FormatOneDecimal(double value);

}  // namespace korvi::sys

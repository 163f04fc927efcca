// Reading the number at the start of a piece of sidecar text, the way the C library's atoi and
// atof read it, but bounded by the view and independent of the process locale.
#pragma once
#include <string_view>

namespace korvi::telemetry {

// Leading blanks and one sign are allowed; reading stops at the first non-digit; no digits give 0.
// Values beyond int's range saturate instead of overflowing.
int LeadingInt(std::string_view text);

// Same rules for a decimal number with optional fraction and exponent ("inf" and "nan" included,
// as atof accepts them). A decimal point is always ".", whatever locale the program runs in.
double LeadingDouble(std::string_view text);

}  // namespace korvi::telemetry

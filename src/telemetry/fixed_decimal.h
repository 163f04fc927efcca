// Numbers as text with a fixed count of decimals, like printf's "%.Nf" but never with the
// locale's decimal comma: files we write are read by programs that expect a point.
#pragma once
#include <string>

namespace korvi::telemetry {

std::string FixedDecimal(double value, int decimals);

}  // namespace korvi::telemetry

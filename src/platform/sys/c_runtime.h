// The C runtime's number parsing as the camera's files and the registry values were written for.
#pragma once
#include <string_view>

namespace korvi::sys {

// As _wtoi/atoi: leading blanks, an optional sign, then decimal digits up to the first other
// character; 0 when there are none. Out-of-range values saturate at INT_MIN/INT_MAX.
int WToI(std::string_view text);

}  // namespace korvi::sys

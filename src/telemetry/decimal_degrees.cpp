// Degrees-and-minutes to decimal degrees.
#include "telemetry/decimal_degrees.h"

#include <cmath>

namespace korvi::telemetry {

double DecimalDegrees(double stored)
{
    const double d = stored * 0.01;
    const double whole = std::trunc(d);
    return whole + (d - whole) * 100.0 / 60.0;
}

}  // namespace korvi::telemetry

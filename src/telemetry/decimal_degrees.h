// Stored NMEA coordinates (degrees * 100 + minutes) to decimal degrees, as the map and exports use.
#pragma once

namespace korvi::telemetry {

// 3731.1234 gives 37.518723...; the sign is kept (-3731.1234 gives -37.518723...).
double DecimalDegrees(double stored);

}  // namespace korvi::telemetry

// The clamp of a G-sensor sample.
#include "telemetry/gsensor_data.h"

namespace korvi::telemetry {

CGSensorData::CGSensorData(int x_, int y_, int z_, int offsetMs)
    : x(Clamp(x_)), y(Clamp(y_)), z(Clamp(z_)), offset(offsetMs)
{
}

int CGSensorData::Clamp(int value)
{
    if (value <= -kLimit)
        return -kLimit;
    if (value >= kLimit)
        return kLimit;
    return value;
}

}  // namespace korvi::telemetry

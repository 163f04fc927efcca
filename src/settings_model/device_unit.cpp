// Names of the camera units as the settings files spell them.
#include "device_unit.h"

namespace korvi::settings {

// Every value other than the two KX2 units, including one outside the enum, names KX1.
const char* DeviceUnitName(DeviceUnit unit)
{
    switch (unit) {
    case DeviceUnit::KX2_F: return "KX2-F";
    case DeviceUnit::KX2_R: return "KX2-R";
    case DeviceUnit::KX1: break;
    }
    return "KX1";
}

// Compares case-sensitively against each name in turn, so "kx1" or " KX1" gives nothing.
std::optional<DeviceUnit> ParseDeviceUnitName(std::string_view name)
{
    for (DeviceUnit unit : {DeviceUnit::KX1, DeviceUnit::KX2_F, DeviceUnit::KX2_R}) {
        if (name == DeviceUnitName(unit))
            return unit;
    }
    return std::nullopt;
}

// An empty cw_device line also reads as KX1.
DeviceUnit DeviceUnitFromFile(std::string_view cwDevice)
{
    return ParseDeviceUnitName(cwDevice).value_or(DeviceUnit::KX1);
}

}  // namespace korvi::settings

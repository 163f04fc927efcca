// The camera unit a settings file belongs to, and its name in the file's cw_device line.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace korvi::settings {

enum class DeviceUnit { KX1, KX2_F, KX2_R };

// "KX1", "KX2-F" or "KX2-R".
const char* DeviceUnitName(DeviceUnit unit);

// The unit a settings file describes: any text other than the three names counts as KX1, because
// a camera that wrote something else is treated as the single-camera model.
DeviceUnit DeviceUnitFromFile(std::string_view cwDevice);

// Strict form for user input: nothing unless the text is exactly one of the three names.
std::optional<DeviceUnit> ParseDeviceUnitName(std::string_view name);

}  // namespace korvi::settings

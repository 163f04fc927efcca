// The property that arbitrary bytes given to the settings reader must keep: reading succeeds,
// and the record it gives, once written for a unit, reads back to a record that writes the
// same file again. Shared by the random-input test and the fuzz target.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "device_unit.h"

namespace korvi::settings::test {

// Empty when the property holds, else a description of what broke.
std::string CheckReadWriteProperty(const uint8_t* data, size_t size, DeviceUnit unit);

}  // namespace korvi::settings::test

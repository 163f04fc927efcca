// libFuzzer entry: arbitrary bytes through the settings reader and back through the writer. The
// first byte picks the unit the record is written for.
#include <cstdio>
#include <cstdlib>

#include "settings_read_property.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using korvi::settings::DeviceUnit;
    const DeviceUnit units[] = {DeviceUnit::KX1, DeviceUnit::KX2_F, DeviceUnit::KX2_R};
    const DeviceUnit unit = units[size > 0 ? data[0] % 3 : 0];
    const std::string broken = korvi::settings::test::CheckReadWriteProperty(data, size, unit);
    if (!broken.empty()) {
        std::fprintf(stderr, "%s\n", broken.c_str());
        std::abort();
    }
    return 0;
}

// CGSensorData: one accelerometer sample of a .gsf sidecar, its axes clamped to the graph's range.
#pragma once

namespace korvi::telemetry {

class CGSensorData {
public:
    static constexpr int kLimit = 120;  // |axis| the graph can draw; larger readings are pinned

    CGSensorData() = default;
    CGSensorData(int x, int y, int z, int offsetMs);

    static int Clamp(int value);

    int x = 0;
    int y = 0;
    int z = 0;
    int offset = 0;  // ms from the start of the recording
};

}  // namespace korvi::telemetry

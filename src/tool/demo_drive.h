// A plausible drive for the demo memory card: position, speed, course and accelerations of a car
// in city traffic, sampled every 100 ms. Deterministic for a seed, so the demo card is the same on
// every machine.
#pragma once
#include <cstdint>
#include <vector>

namespace korvi::tool {

struct DriveSample {
    int offsetMs = 0;
    double latitudeDeg = 0;   // + north
    double longitudeDeg = 0;  // + east
    double speedKmh = 0;
    double courseDeg = 0;  // 0 north, clockwise
    double forwardG = 0;   // + accelerating
    double lateralG = 0;   // + turning right
    double verticalG = 0;  // road bumps around 0
};

struct DriveState {
    double latitudeDeg = 37.5172;
    double longitudeDeg = 127.0473;
    double speedMs = 0;
    double courseDeg = 80;
    double turnRateDegS = 0;
};

enum class DrivePattern {
    City,       // accelerate, cruise, slow down, turn
    HardBrake,  // cruising, then an emergency stop in the middle of the clip
    Parked,     // standing still, a knock on the car in the middle of the clip
};

// Continues `state` for `durationMs` and returns a sample every 100 ms from offset 0.
std::vector<DriveSample> SimulateDrive(DriveState& state, int durationMs, DrivePattern pattern, std::uint32_t seed);

}  // namespace korvi::tool

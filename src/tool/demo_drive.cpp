/*
 * Simulates a car in 100 ms steps. Each step moves speed toward a target with limited
 * acceleration, eases the turn rate toward a target turn and advances course and position over a
 * spherical Earth. It then records a sample with the accelerations in g. The caller's DriveState
 * is changed in place, so consecutive calls continue one drive. Random draws come from an mt19937
 * seeded on every call.
 */
#include "demo_drive.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace korvi::tool {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kG = 9.80665;
constexpr double kEarthRadiusM = 6371000.0;
constexpr int kStepMs = 100;

}  // namespace

std::vector<DriveSample> SimulateDrive(DriveState& s, int durationMs, DrivePattern pattern, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> bump(0.0, 0.03);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);

    std::vector<DriveSample> samples;
    double targetMs = pattern == DrivePattern::Parked ? 0.0 : 14.0;  // about 50 km/h
    double targetTurn = 0.0;
    int nextDecisionMs = 0;
    for (int t = 0; t <= durationMs; t += kStepMs) {
        const double step = kStepMs / 1000.0;
        if (pattern == DrivePattern::City && t >= nextDecisionMs) {
            const double r = uniform(random);
            // Each decision picks a target speed: about 15% stop, 40% 13.9 m/s, 30% 16.7 m/s and
            // 15% 19.4 m/s. About 30% of decisions also turn at 12 °/s to either side, and the
            // next decision falls 3 to 7 s later.
            targetMs = r < 0.15 ? 0.0 : (r < 0.55 ? 13.9 : (r < 0.85 ? 16.7 : 19.4));
            targetTurn = uniform(random) < 0.3 ? (uniform(random) < 0.5 ? -12.0 : 12.0) : 0.0;
            nextDecisionMs = t + 3000 + static_cast<int>(uniform(random) * 4000);
        }
        if (pattern == DrivePattern::HardBrake)
            targetMs = t < durationMs / 2 ? 16.7 : 0.0;

        // Limited acceleration; an emergency stop brakes harder than traffic does.
        const double maxBrake = pattern == DrivePattern::HardBrake ? 7.5 : 3.5;
        // Acceleration closes the speed gap over 1.5 s, clamped between −maxBrake and 2.2 m/s².
        // For example, starting at 0 toward 16.7 m/s asks for 11.1 m/s² and gets 2.2, or 0.22 m/s
        // per step.
        double accel = std::clamp((targetMs - s.speedMs) / 1.5, -maxBrake, 2.2);
        if (s.speedMs <= 0.0 && accel < 0)
            accel = 0;
        // Speed never goes below zero, even when one braking step overshoots.
        s.speedMs = std::max(0.0, s.speedMs + accel * step);
        // Turns happen only when moving, and ease in and out.
        const double wanted = s.speedMs > 2.0 ? targetTurn : 0.0;
        // The turn rate changes by at most 6 °/s per second, so reaching 12 °/s takes 2 s.
        s.turnRateDegS += std::clamp(wanted - s.turnRateDegS, -6.0 * step, 6.0 * step);
        // Adding 360 before fmod keeps the course in [0, 360) when a left turn crosses north.
        s.courseDeg = std::fmod(s.courseDeg + s.turnRateDegS * step + 360.0, 360.0);

        const double distance = s.speedMs * step;
        const double course = s.courseDeg * kPi / 180.0;
        // Each step is treated as flat. Northward metres over the Earth's radius give latitude
        // radians, and eastward metres are divided by the parallel's radius R·cos(latitude).
        s.latitudeDeg += (distance * std::cos(course) / kEarthRadiusM) * 180.0 / kPi;
        s.longitudeDeg +=
            (distance * std::sin(course) / (kEarthRadiusM * std::cos(s.latitudeDeg * kPi / 180.0))) * 180.0 / kPi;

        DriveSample sample;
        sample.offsetMs = t;
        sample.latitudeDeg = s.latitudeDeg;
        sample.longitudeDeg = s.longitudeDeg;
        sample.speedKmh = s.speedMs * 3.6;
        sample.courseDeg = s.courseDeg;
        // Noise is added only above 0.5 m/s, so a stopped car reads flat.
        sample.forwardG = accel / kG + (s.speedMs > 0.5 ? bump(random) * 0.5 : 0.0);
        // This is centripetal acceleration v·ω over g: 14 m/s at 12 °/s is about 0.30 g.
        sample.lateralG = s.speedMs * (s.turnRateDegS * kPi / 180.0) / kG;
        sample.verticalG = s.speedMs > 0.5 ? bump(random) * (1.0 + s.speedMs / 10.0) : 0.0;
        // Samples within 300 ms of the midpoint get up to ±0.8 g added.
        if (pattern == DrivePattern::Parked && std::abs(t - durationMs / 2) < 300)
            sample.verticalG += (uniform(random) - 0.5) * 1.6;  // someone bumped the parked car
        samples.push_back(sample);
    }
    return samples;
}

}  // namespace korvi::tool

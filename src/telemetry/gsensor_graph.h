// The G-sensor graph below the video: the X, Y and Z traces of a recording drawn over the whole of
// its length on the graph bitmap (skin bitmap 292). Shared by the main window and korvi-tool.
#pragma once
#include <cstdint>
#include <vector>

#include "telemetry/gsensor_data.h"

class QImage;

namespace korvi::telemetry {

// Geometry of the graph bitmap, in its pixels.
inline constexpr int kGraphBaselineX = 19;
inline constexpr int kGraphBaselineY = 57;
inline constexpr int kGraphBaselineZ = 95;
inline constexpr double kGraphPixelsPerUnit = 0.1484375;     // a larger reading draws higher
inline constexpr double kGraphWidthPixels = 372.0;           // the whole recording; wider than the bitmap
inline constexpr std::uint32_t kGraphLastOffsetMs = 300000;  // later samples are not joined
inline constexpr unsigned kGraphPenRgb = 0xBB2D09;           // RGB(187, 45, 9)

// Draws the three traces on `graph`, the caller's copy of the graph bitmap; nothing else of it
// changes. The recording's length counts in whole seconds (59.9 s draws as 59 s, so late samples
// fall off the right edge). Each trace starts at sample 0 and joins every sample up to 300000 ms,
// offsets read as unsigned; lines are 1-pixel, not anti-aliased, and leave out their end point as
// the camera's original viewer drew them. Under one second there is no scale: no trace is drawn.
// An indexed or monochrome `graph` is converted to RGB32 first, since it cannot take the pen's
// colour. Any thread; `graph` must not be in use elsewhere.
void DrawGSensorTraces(QImage& graph, const std::vector<CGSensorData>& samples, std::uint64_t durationMs);

}  // namespace korvi::telemetry

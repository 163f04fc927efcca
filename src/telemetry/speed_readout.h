// The speed read-out beside the map: which value the playback position shows, and its three-digit
// picture. The main window places the picture; this part holds no window and no state.
#pragma once
#include <array>
#include <optional>

#include <QImage>

#include "telemetry/text_data.h"

namespace korvi::telemetry {

inline constexpr int kSpeedDigitWidth = 10;
inline constexpr int kSpeedDigitHeight = 15;
inline constexpr int kSpeedReadoutWidth = 3 * kSpeedDigitWidth;
inline constexpr int kSpeedReadoutHeight = kSpeedDigitHeight;
inline constexpr unsigned kSpeedKeyRgb = 0x00FF00;  // RGB(0, 255, 0): transparent in the digits

// What the read-out shows at the position (ms): a value in km/h to draw, or none to leave the
// read-out as it is. No track draws 0; a position past the last fix draws nothing; an invalid fix
// draws 0. A fix whose speed equals the one before it (taken as 0.0 for the first two fixes) draws
// nothing, unless both are 0, so a standing car's 000 is redrawn at every tick. The speed is
// truncated; one that no int holds gives a negative value, which draws an empty read-out.
std::optional<int> SpeedToDraw(const CTextData& data, int positionMs);

// The 30 x 15 read-out of `value`: hundreds, tens and ones (leading zeros shown, 1000 and more
// keep their last three digits) from `digits` (the pictures of 0 to 9, 10 x 15 each, their
// RGB(0, 255, 0) pixels transparent). A negative value gives a fully transparent image. ARGB32
// premultiplied, transparent wherever no digit pixel is.
QImage ComposeSpeedDigits(int value, const std::array<QImage, 10>& digits);

}  // namespace korvi::telemetry

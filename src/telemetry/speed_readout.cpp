/*
 * Works out which speed the read-out shows at a playback position and paints it as three digits.
 * SpeedToDraw finds the fix through CTextData::FindGpsSample and returns none when the picture
 * should stay as it is. A value it returns goes to ComposeSpeedDigits with the ten digit pictures;
 * neither function keeps state.
 */
#include "telemetry/speed_readout.h"

#include <algorithm>
#include <climits>

namespace korvi::telemetry {

namespace {

// Truncated toward zero; a speed no int holds (or NaN) becomes INT_MIN, as the processor's own
// conversion gives, and so draws an empty read-out instead of being undefined.
int TruncateSpeed(double speed)
{
    // Both bounds lie one past int's range, so 2147483647.9 truncates to INT_MAX, while
    // 2147483648.0 and NaN give INT_MIN.
    if (!(speed > -2147483649.0 && speed < 2147483648.0))
        return INT_MIN;
    return static_cast<int>(speed);
}

}  // namespace

std::optional<int> SpeedToDraw(const CTextData& data, int positionMs)
{
    const auto& fixes = data.GpsSamples();
    if (fixes.empty())
        return 0;
    const auto index = data.FindGpsSample(positionMs);
    if (!index)
        return std::nullopt;
    const CGPSData& fix = fixes[*index];
    if (!fix.valid)
        return 0;
    const double speed = fix.speed;
    // Speeds 0, 40.7, 40.7: index 0 matches 0.0 and draws 0; index 1 compares with 0.0, not
    // fixes[0], and draws 40; index 2 equals 40.7 and draws nothing.
    const double previous = *index >= 2 ? fixes[*index - 1].speed : 0.0;
    if (speed != previous)
        return TruncateSpeed(speed);
    return speed == 0.0 ? std::optional<int>(0) : std::nullopt;
}

QImage ComposeSpeedDigits(int value, const std::array<QImage, 10>& digits)
{
    QImage readout(kSpeedReadoutWidth, kSpeedReadoutHeight, QImage::Format_ARGB32_Premultiplied);
    readout.fill(Qt::transparent);
    if (value < 0)
        return readout;
    const int places[] = {value / 100 % 10, value / 10 % 10, value % 10};
    for (int place = 0; place < 3; ++place) {
        // Non-premultiplied, so the key colour is compared on raw RGB before the pixel is
        // premultiplied into the target.
        const QImage digit = digits[places[place]].convertToFormat(QImage::Format_ARGB32);
        const int width = std::min(kSpeedDigitWidth, digit.width());
        const int height = std::min(kSpeedDigitHeight, digit.height());
        for (int y = 0; y < height; ++y) {
            const auto* source = reinterpret_cast<const QRgb*>(digit.constScanLine(y));
            auto* target = reinterpret_cast<QRgb*>(readout.scanLine(y)) + place * kSpeedDigitWidth;
            for (int x = 0; x < width; ++x) {
                if (qAlpha(source[x]) == 0 || (source[x] & 0xFFFFFFu) == kSpeedKeyRgb)
                    continue;
                target[x] = qPremultiply(source[x]);
            }
        }
    }
    return readout;
}

}  // namespace korvi::telemetry

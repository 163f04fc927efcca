/*
 * Maps slider positions and millisecond counts to the transport's rates, time text and wave-out
 * volume.
 */
#include "playback/transport_values.h"

namespace korvi::playback {

float RateOfSpeedPosition(int position)
{
    static constexpr float kRates[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f};
    // Position 5 gives 1.0; 0 or 10 falls back to 1.0.
    return position >= 1 && position <= 9 ? kRates[position - 1] : 1.0f;
}

QString TimeText(std::int64_t milliseconds)
{
    const std::int64_t s = milliseconds > 0 ? milliseconds / 1000 : 0;
    return QString::asprintf("%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                             static_cast<long long>(s % 3600 / 60), static_cast<long long>(s % 60));
}

DWORD WaveVolumeOfSlider(int position)
{
    const int clamped = position < 0 ? 0 : (position > 99 ? 99 : position);
    // Position 50: 32767.5 truncates to 32767, giving 0x7FFF7FFF.
    const auto level = static_cast<DWORD>(clamped * 655.35);
    return level << 16 | level;
}

}  // namespace korvi::playback

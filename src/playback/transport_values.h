// The transport's fixed values: the speed slider's rates, the timeline's time text and the wave-out
// volume of a volume slider position.
#pragma once
#include "platform/sys/win_types.h"

#include <QString>
#include <cstdint>

namespace korvi::playback {

// Positions 1-9 of the speed slider; any other plays at 1.0.
float RateOfSpeedPosition(int position);
// "HH:MM:SS" of a millisecond count (hours not wrapped); "00:00:00" for 0 or less.
QString TimeText(std::int64_t milliseconds);
// A volume slider position (0-99) as the wave-out volume: the same level on both channels.
DWORD WaveVolumeOfSlider(int position);

}  // namespace korvi::playback

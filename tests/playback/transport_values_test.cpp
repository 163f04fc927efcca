// The transport's fixed values: the timeline's text, the speed table and the volume of a slider position.
#include "playback/transport_values.h"

#include <gtest/gtest.h>

using namespace korvi::playback;

TEST(TransportValues, TimeTextSpeedTableAndVolume)
{
    struct Time {
        std::int64_t ms;
        const char* text;
    };
    // Negative times read as zero, leftover milliseconds are dropped rather than rounded (999
    // gives 00:00:00), and hours may exceed two digits (360000000 ms gives 100:00:00).
    for (const Time t : {Time{3723500, "01:02:03"}, Time{0, "00:00:00"}, Time{999, "00:00:00"}, Time{-5, "00:00:00"},
                         Time{59999, "00:00:59"}, Time{360000000, "100:00:00"}}) {
        EXPECT_EQ(TimeText(t.ms), QString::fromLatin1(t.text)) << t.ms;
    }

    // Positions 0, 5 and 10 give the normal rate, as does -1 below the table.
    const float rates[] = {1.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 1.0f};
    for (int position = 0; position <= 10; ++position)
        EXPECT_EQ(RateOfSpeedPosition(position), rates[position]) << position;
    EXPECT_EQ(RateOfSpeedPosition(-1), 1.0f);

    struct Volume {
        int position;
        DWORD level;  // of each channel
    };
    // Position 150 gives the same level as 99, 64879.
    for (const Volume v : {Volume{50, 32767}, Volume{99, 64879}, Volume{0, 0}, Volume{1, 655}, Volume{150, 64879}}) {
        // The level fills both 16-bit halves, so 32767 gives 0x7FFF7FFF.
        EXPECT_EQ(WaveVolumeOfSlider(v.position), v.level << 16 | v.level) << v.position;
    }
}

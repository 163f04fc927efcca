// The camera's naming rules: which names each kind, camera and day filter lets through.
#include "catalogue/recording_filter.h"
#include "recording_fixtures.h"

#include <gtest/gtest.h>

using namespace korvi::catalogue;
using korvi::test::SeoulTime;

TEST(RecordingFilter, KindCodesOfTheFourKinds)
{
    EXPECT_EQ(KindCode(kKindAll), "");
    EXPECT_EQ(KindCode(kKindNormal), "NOR");
    EXPECT_EQ(KindCode(kKindEvent), "EVT");
    EXPECT_EQ(KindCode(kKindMotion), "MOT");
    EXPECT_EQ(KindCode(0), "");
    EXPECT_EQ(KindCode(5), "");
}

TEST(RecordingFilter, NamesByExtensionKindCameraAndDay)
{
    const std::optional<std::string> anyDay;
    const struct {
        const char* name;
        const char* kind;
        const char* camera;
        int model;
        std::optional<std::string> day;
        bool listed;
    } cases[] = {
        // Extension: .AVI or .MP4 in any letter case, and nothing else.
        {"20130502_101010_EVT_F.AVI", "", "", kModelKX2, anyDay, true},
        {"20130502_101010_EVT_F.avi", "", "", kModelKX2, anyDay, true},
        {"20130502_101010_EVT_F.Mp4", "", "", kModelKX2, anyDay, true},
        {"20130502_101010_EVT_F.MOV", "", "", kModelKX2, anyDay, false},
        {"20130502_101010_EVT_F.gps", "", "", kModelKX2, anyDay, false},
        {"20130502_101010_EVT_F.AVI.part", "", "", kModelKX2, anyDay, false},
        {"20130502_101010_EVT_FAVI", "", "", kModelKX2, anyDay, false},
        {"MP4", "", "", kModelKX2, anyDay, false},
        // Kind: characters 17-19 in any letter case.
        {"20130502_101010_EVT_F.AVI", "EVT", "", kModelKX2, anyDay, true},
        {"20130502_101010_evt_F.AVI", "EVT", "", kModelKX2, anyDay, true},
        {"20130502_101010_EVT_F.AVI", "NOR", "", kModelKX2, anyDay, false},
        {"20130502_101010_X_EVT_F.AVI", "EVT", "", kModelKX2, anyDay, false},
        {"0123456789ABCDEFMOT.MP4", "MOT", "", kModelKX2, anyDay, true},
        // Shorter than 19 characters: no kind, yet All lists them.
        {"20130502_EVT_F.MP4", "EVT", "", kModelKX2, anyDay, false},
        {"20130502_EVT_F.MP4", "", "", kModelKX2, anyDay, true},
        {"A.MP4", "", "", kModelKX2, anyDay, true},
        // Camera: the suffix's first occurrence from character 18 on, in its letter case.
        {"20130502_101010_EVT_F.AVI", "", "_F", kModelKX2, anyDay, true},
        {"20130502_101010_EVT_F.AVI", "", "_R", kModelKX2, anyDay, false},
        {"20130502_101010_EVT_R.AVI", "", "_R", kModelKX2, anyDay, true},
        {"20130502_101010_E_F.AVI", "", "_F", kModelKX2, anyDay, true},     // at character 18
        {"20130502_101010__F.AVI", "", "_F", kModelKX2, anyDay, false},     // at character 17
        {"2013_F02_101010_EVT_F.AVI", "", "_F", kModelKX2, anyDay, false},  // first seen too early
        {"20130502_101010_EVT_f.AVI", "", "_F", kModelKX2, anyDay, false},
        {"20130502_101010_EVT.AVI", "", "_F", kModelKX2, anyDay, false},
        // A KX1 names no camera, and its files pass any camera filter.
        {"20130502_101010_EVT.AVI", "", "_F", kModelKX1, anyDay, true},
        {"20130502_101010_EVT.AVI", "", "_R", kModelKX1, anyDay, true},
        {"20130502_101010_EVT_R.AVI", "EVT", "_F", kModelKX1, anyDay, true},
        {"20130502_101010_NOR.AVI", "EVT", "_F", kModelKX1, anyDay, false},
        // Day: characters 1-8.
        {"20130502_101010_EVT_F.AVI", "", "", kModelKX2, "20130502", true},
        {"20130502_101010_EVT_F.AVI", "", "", kModelKX2, "20130501", false},
        {"20130502_101010_EVT_F.AVI", "", "", kModelKX2, "20130503", false},
        {"20130502_101010_EVT_F.AVI", "EVT", "_F", kModelKX2, "20130502", true},
        {"2013.MP4", "", "", kModelKX2, "20130502", false},
    };
    for (const auto& c : cases) {
        const RecordingFilter filter{c.kind, c.camera, c.model, c.day};
        EXPECT_EQ(NameMatches(c.name, filter), c.listed) << c.name << " kind=" << c.kind << " camera=" << c.camera
                                                         << " model=" << c.model << " day=" << c.day.value_or("off");
    }
}

TEST(RecordingFilter, DayTextIsTheLocalDay)
{
    const SeoulTime seoul;
    EXPECT_EQ(DayText(korvi::test::kMay2nd2013), "20130502");
    EXPECT_EQ(DayText(1367420400), "20130502");      // 00:00:00 in Seoul, still 1 May in UTC
    EXPECT_EQ(DayText(1367420400 - 1), "20130501");  // 23:59:59 the day before
    EXPECT_EQ(DayText(0), "19700101");
}

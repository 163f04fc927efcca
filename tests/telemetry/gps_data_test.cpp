// One RMC sentence into a CGPSData record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "telemetry/gps_data.h"

using korvi::telemetry::CGPSData;

namespace {

// The offset 1234 is passed through unchanged; the record is returned even when parsing stops
// early.
CGPSData Parse(const std::string& sentence, bool* complete = nullptr)
{
    CGPSData fix;
    const bool result = fix.ParseRMC(1234, sentence);
    if (complete)
        *complete = result;
    return fix;
}

// The stamp is local time; pin the zone so the expected seconds are fixed.
class UtcZone : public testing::Test {
protected:
    // The previous TZ is saved so TearDown can restore or remove it.
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        had_ = tz != nullptr;
        if (had_)
            saved_ = tz;
        setenv("TZ", "UTC", 1);
        // tzset makes the C library reread TZ for the following conversions.
        tzset();
    }
    void TearDown() override
    {
        if (had_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool had_ = false;
    std::string saved_;
};

using GpsDataStamp = UtcZone;

}  // namespace

TEST_F(GpsDataStamp, ExampleSentenceFillsEveryField)
{
    bool complete = false;
    const CGPSData fix = Parse("$GPRMC,031205.000,A,3731.1234,N,12701.5000,E,10.5,87.3,150712,,,A*6C", &complete);
    EXPECT_TRUE(complete);
    EXPECT_EQ(fix.offset, 1234);
    // The sentence's 03 o'clock plus 9 hours.
    EXPECT_EQ(fix.hour, 12);
    EXPECT_EQ(fix.minute, 12);
    EXPECT_EQ(fix.second, 5);
    EXPECT_TRUE(fix.valid);
    EXPECT_DOUBLE_EQ(fix.latitude, 3731.1234);
    EXPECT_DOUBLE_EQ(fix.longitude, 12701.5);
    // Knots times 1.852 is computed in single precision, so the expected value goes through float
    // too.
    EXPECT_DOUBLE_EQ(fix.speed, static_cast<double>(static_cast<float>(10.5 * 1.852)));
    EXPECT_NEAR(fix.speed, 19.446, 1e-5);
    EXPECT_DOUBLE_EQ(fix.course, static_cast<double>(87.3f));
    EXPECT_EQ(fix.day, 15);
    EXPECT_EQ(fix.month, 7);
    EXPECT_EQ(fix.year, 12);
    // 2012-07-15 12:12:05 taken as local time (here UTC): the +9 hour is in the stamp.
    EXPECT_EQ(fix.stamp, 1342354325);
}

TEST_F(GpsDataStamp, TwoDigitYearsSplitAt1970)
{
    // Years 69 and below count as 20xx, 70 and above as 19xx; the 09:00 is midnight plus the 9
    // hours.
    EXPECT_EQ(Parse("$GPRMC,000000,A,0,N,0,E,0,0,010169").stamp, 3124256400);  // 2069-01-01 09:00
    EXPECT_EQ(Parse("$GPRMC,000000,A,0,N,0,E,0,0,010170").stamp, 32400);       // 1970-01-01 09:00
}

TEST(GpsData, HemispheresAndStatus)
{
    const CGPSData southWest = Parse("$GPRMC,203000,A,3345.5000,S,05824.0000,W,0,0,010120");
    EXPECT_DOUBLE_EQ(southWest.latitude, -3345.5);
    EXPECT_DOUBLE_EQ(southWest.longitude, -5824.0);
    EXPECT_EQ(southWest.hour, 29);  // 20 UTC + 9, not wrapped

    EXPECT_FALSE(Parse("$GPRMC,203000,V,3345.5,N,05824.0,E,0,0,010120").valid);
    EXPECT_FALSE(Parse("$GPRMC,203000,,3345.5,N,05824.0,E,0,0,010120").valid);
    // V and an empty status read as invalid; a longer field beginning with A reads as valid.
    EXPECT_TRUE(Parse("$GPRMC,203000,Anything,3345.5,N,05824.0,E,0,0,010120").valid);
    // Only a hemisphere field that begins with N or E keeps the sign.
    const CGPSData lowerCase = Parse("$GPRMC,203000,A,3345.5,n,05824.0,e,0,0,010120");
    EXPECT_LT(lowerCase.latitude, 0);
    EXPECT_LT(lowerCase.longitude, 0);
}

TEST(GpsData, ShortSentencesKeepWhatWasRead)
{
    bool complete = true;
    // A receiver cut off mid-sentence (seen in a real cold-boot log).
    CGPSData fix = Parse("$GPRMC,000344.03,A,4808.9992,N,4,02.3*05", &complete);
    EXPECT_FALSE(complete);
    EXPECT_TRUE(fix.valid);
    // Hour 00 plus 9.
    EXPECT_EQ(fix.hour, 9);
    EXPECT_EQ(fix.second, 44);
    EXPECT_DOUBLE_EQ(fix.latitude, 4808.9992);
    EXPECT_DOUBLE_EQ(fix.longitude, -4.0);  // "02.3*05" is not "E"
    EXPECT_EQ(fix.speed, 0.0);
    EXPECT_EQ(fix.day, 0);
    EXPECT_EQ(fix.stamp, 0);
    EXPECT_EQ(fix.offset, 1234);

    fix = Parse("$GPRMC,1", &complete);
    EXPECT_FALSE(complete);
    EXPECT_EQ(fix.hour, 10);  // "1" is the whole hour pair
    EXPECT_FALSE(fix.valid);

    fix = Parse("$GPRMC,000000,A,4808.5", &complete);  // hemisphere missing: sign kept
    EXPECT_FALSE(complete);
    EXPECT_DOUBLE_EQ(fix.latitude, 4808.5);

    // With no time field at all, the hour stays 0 instead of getting the 9 hours added.
    fix = Parse("$GPRMC", &complete);
    EXPECT_FALSE(complete);
    EXPECT_EQ(fix.hour, 0);
}

TEST(GpsData, FieldsReadByCharacterPairs)
{
    // Time and date are read two characters at a time, each pair as a leading number: "222510.1"
    // gives 22 plus 9, 25 and 10, while ".1" and an empty field give hour 9 and zeros.
    const struct {
        const char* time;
        const char* date;
        int hour, minute, second, day, month, year;
    } cases[] = {
        {"222510.1", "231019", 31, 25, 10, 23, 10, 19},
        {"222509.", "231019", 31, 25, 9, 23, 10, 19},
        {".1", "231019", 9, 0, 0, 23, 10, 19},
        {"", "", 9, 0, 0, 0, 0, 0},
        {"0312", "1507", 12, 12, 0, 15, 7, 0},
        {"031205", "2208-1", 12, 12, 5, 22, 8, -1},  // a week-rollover date as a receiver sent it
    };
    for (const auto& c : cases) {
        const CGPSData fix = Parse(std::string("$GPRMC,") + c.time + ",A,1,N,1,E,1,1," + c.date);
        EXPECT_EQ(fix.hour, c.hour) << c.time;
        EXPECT_EQ(fix.minute, c.minute) << c.time;
        EXPECT_EQ(fix.second, c.second) << c.time;
        EXPECT_EQ(fix.day, c.day) << c.date;
        EXPECT_EQ(fix.month, c.month) << c.date;
        EXPECT_EQ(fix.year, c.year) << c.date;
    }
}

TEST(GpsData, EmptyAndCorruptNumbersReadAsZeroOrTheirLeadingDigits)
{
    const CGPSData fix = Parse("$GPRMC,031205,A,,N,12x,E,,1e999,150712");
    EXPECT_EQ(fix.latitude, 0.0);
    // "12x" keeps its leading digits, 12.
    EXPECT_DOUBLE_EQ(fix.longitude, 12.0);
    EXPECT_EQ(fix.speed, 0.0);
    EXPECT_GT(fix.course, 1e300);  // too large for single precision: saturated, not undefined
}

TEST(GpsData, RecommendedMinimumSentencesOfEveryGnssTalker)
{
    // Any of these talkers followed by RMC is accepted.
    for (const char* talker : {"$GPRMC", "$GNRMC", "$GLRMC", "$GARMC", "$GBRMC", "$BDRMC"})
        EXPECT_TRUE(CGPSData::IsRmcSentence(std::string(talker) + ",031205,A")) << talker;
    // Rejected: another sentence type, an unlisted talker, a missing or displaced $, lower case
    // and a sentence too short.
    for (const char* other : {"$GPRMB,031205,A", "$INRMC,031205,A", "GPRMC,031205,A", " $GPRMC,1,A", "$GPGGA,031205",
                              "$GP", "", "$gprmc,031205,A"})
        EXPECT_FALSE(CGPSData::IsRmcSentence(other)) << other;
}

// The local time comes from the bound clock, else the computer's; the time zone is the C
// library's, read afresh on each call, its bias the standard offset whatever the season.
#include "platform/sys/clock.h"
#include "platform/sys/system_services.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// Points TZ at the given zone for the lifetime of the object, then puts back the earlier value, or
// unsets TZ if there was none.
class ZoneOfTheComputer {
public:
    explicit ZoneOfTheComputer(const char* zone)
    {
        // The pointer from getenv may not survive the setenv below, so the old value is copied
        // into a string first.
        if (const char* was = std::getenv("TZ"))
            previous_ = was;
        setenv("TZ", zone, 1);
    }
    ~ZoneOfTheComputer()
    {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        // tzset makes the C library read TZ again, so that later tests do not keep the zone this
        // object set.
        tzset();
    }

private:
    std::optional<std::string> previous_;
};

}  // namespace

TEST(Clock, LocalTimeIsTheBoundClocksElseTheComputers)
{
    // The fields run year, month, day of week, day, hour, minute, second, milliseconds: a Friday,
    // 31 December 1999, at 23:59:58.
    const korvi::sys::FixedClock fixed(SYSTEMTIME{1999, 12, 5, 31, 23, 59, 58, 0});
    {
        korvi::sys::SystemServices services = korvi::sys::BoundSystemServices();
        services.clock = &fixed;
        // The binding lasts only to the end of this block, so the second half of the test reads
        // the computer's clock again.
        const korvi::sys::SystemServicesBinding binding(services);
        SYSTEMTIME now;
        GetLocalTime(&now);
        EXPECT_EQ(now.wYear, 1999);
        EXPECT_EQ(now.wDay, 31);
        EXPECT_EQ(now.wSecond, 58);
    }
    // Under UTC the local time equals gmtime of the same instant. Time can pass between the two
    // reads, so only year and month are compared and the day is checked only for range.
    const ZoneOfTheComputer utc("UTC");
    const std::time_t before = std::time(nullptr);
    SYSTEMTIME now;
    GetLocalTime(&now);
    std::tm expected{};
    gmtime_r(&before, &expected);
    // tm_year counts from 1900 and tm_mon from 0, so the year 2000 is 100 and January is 0.
    EXPECT_EQ(now.wYear, expected.tm_year + 1900);
    EXPECT_EQ(now.wMonth, expected.tm_mon + 1);
    EXPECT_GE(now.wDay, 1);
}

TEST(Clock, TheZoneIsTheCLibrarysWithItsStandardBias)
{
    // Bias is minutes of UTC minus local time. Kathmandu at UTC+5:45 gives -345, St. John's at
    // UTC-3:30 gives 210, and Berlin's standard UTC+1 gives -60.
    const struct {
        const char* zone;
        LONG bias;
        const char* standardName;
        bool daylightSaving;
    } cases[] = {
        {"Asia/Kathmandu", -345, "+0545", false},
        {"America/St_Johns", 210, "NST", true},
        {"Europe/Berlin", -60, "CET", true},
        {"UTC", 0, "UTC", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        const ZoneOfTheComputer computer(c.zone);
        TIME_ZONE_INFORMATION info;
        const DWORD state = GetTimeZoneInformation(&info);
        EXPECT_EQ(info.Bias, c.bias);
        EXPECT_EQ(info.StandardName, c.standardName);
        // A zone with daylight saving reports standard or daylight time depending on the season,
        // so either is accepted. A zone without it reports unknown.
        if (c.daylightSaving)
            EXPECT_TRUE(state == TIME_ZONE_ID_STANDARD || state == TIME_ZONE_ID_DAYLIGHT) << state;
        else
            EXPECT_EQ(state, TIME_ZONE_ID_UNKNOWN);
    }
    // A null pointer returns the invalid state and sets the last error instead of writing
    // anything.
    EXPECT_EQ(GetTimeZoneInformation(nullptr), TIME_ZONE_ID_INVALID);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

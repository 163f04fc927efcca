// The stderr sink's reading of KORVI_DEBUG and of Qt's logging rules.
#include "platform/sys/log.h"

#include <gtest/gtest.h>

using korvi::sys::LogLevel;
using korvi::sys::LogRules;

namespace {

// Each case builds LogRules from the KORVI_DEBUG switch and a rules string, then asks whether one
// category is enabled at one level.
TEST(LogRules, ReadQtRulesOverTheDefault)
{
    struct Case {
        bool allOn;
        const char* rules;
        const char* category;
        LogLevel level;
        bool expected;
    };
    // A rule is category[.level]=true|false, and a rule without a level covers every level. A star
    // matches any run of characters at either end of the category, but a star in the middle makes
    // the line no rule. A category must match whole, so korvi.media does not cover korvi.mediax. A
    // rule overrides the KORVI_DEBUG default only for the levels it names, as the two debug=false
    // cases show.
    const Case cases[] = {
        {false, "", "korvi.media", LogLevel::Critical, false},  // off by default, every level
        {true, "", "korvi.media", LogLevel::Debug, true},       // KORVI_DEBUG=1
        {false, "korvi.media.debug=true", "korvi.media", LogLevel::Debug, true},
        {false, "korvi.media.debug=true", "korvi.media", LogLevel::Warning, false},
        {false, "korvi.media.debug=true", "korvi.mediax", LogLevel::Debug, false},
        {false, "korvi.media=true", "korvi.media", LogLevel::Info, true},
        {false, "korvi.*=true", "korvi.playback", LogLevel::Warning, true},
        {false, "korvi.*=true", "qt.core", LogLevel::Warning, false},
        {false, "korvi.*.warning=true", "korvi.sys", LogLevel::Warning, true},
        {false, "korvi.*.warning=true", "korvi.sys", LogLevel::Info, false},
        {false, "*.media=true", "korvi.media", LogLevel::Debug, true},
        {false, "*=true", "korvi.telemetry", LogLevel::Debug, true},
        {false, "*play*=true", "korvi.playback", LogLevel::Debug, true},
        {true, "korvi.media.debug=false", "korvi.media", LogLevel::Debug, false},
        {true, "korvi.media.debug=false", "korvi.media", LogLevel::Warning, true},
        // Later rules win, separated by ';' or new lines, with spaces around.
        {false, "korvi.*=true; korvi.sys=false", "korvi.sys", LogLevel::Warning, false},
        {false, "korvi.sys=false\n korvi.* = true ", "korvi.sys", LogLevel::Warning, true},
        // What is not a rule changes nothing.
        {false, "korvi.media", "korvi.media", LogLevel::Warning, false},
        {false, "korvi.media=yes", "korvi.media", LogLevel::Warning, false},
        {false, "korvi.*.media=true", "korvi.x.media", LogLevel::Warning, false},
    };
    for (const auto& c : cases) {
        // The loop offers no other way to tell the cases apart, so a failure prints its inputs.
        // The level is cast to int so that it can be streamed.
        EXPECT_EQ(LogRules(c.allOn, c.rules).Enabled(c.category, c.level), c.expected)
            << (c.allOn ? "KORVI_DEBUG=1 " : "") << '"' << c.rules << "\" " << c.category << " level "
            << static_cast<int>(c.level);
    }
}

}  // namespace

// Diagnostic messages of the layers below the windows (sys, media, playback, settings, telemetry),
// which link no Qt Widgets: one line on stderr, "category: message", as Qt prints its own
// categories. Everything is off unless KORVI_DEBUG=1 turns all of it on or QT_LOGGING_RULES names
// a category, read with Qt's rule syntax so one switch reaches both sides. Any thread may log.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace korvi::sys {

enum class LogLevel { Debug, Info, Warning, Critical };

// The categories of the layers that use this sink.
inline constexpr const char* kLogSys = "korvi.sys";
inline constexpr const char* kLogMedia = "korvi.media";
inline constexpr const char* kLogPlayback = "korvi.playback";
inline constexpr const char* kLogSettings = "korvi.settings";
inline constexpr const char* kLogTelemetry = "korvi.telemetry";

// Rules as QT_LOGGING_RULES writes them: "category[.level]=true|false", separated by ';' or new
// lines, '*' at the start and/or end of the category; a later rule overrides an earlier one.
// Lines that are not rules are ignored.
class LogRules {
public:
    LogRules(bool allOn, std::string_view rules);
    bool Enabled(std::string_view category, LogLevel level) const;

private:
    struct Rule {
        std::string pattern;
        bool prefix = false;  // '*' at the end: the category starts with the pattern
        bool suffix = false;  // '*' at the start: the category ends with the pattern
        int level = -1;       // a LogLevel, or -1 for every level
        bool enabled = false;
    };
    bool allOn_;
    std::vector<Rule> rules_;
};

// Whether KORVI_DEBUG=1 asks for every message of every layer, on both sides.
bool AllMessagesRequested();

// Whether the process's rules (from its environment, read once) let a message through; test it
// first where building the message costs something.
bool LogEnabled(std::string_view category, LogLevel level);
void Log(std::string_view category, LogLevel level, const std::string& message);
// printf-style; the message is built only when the category is on.
void LogF(std::string_view category, LogLevel level, const char* format, ...) __attribute__((format(printf, 3, 4)));

}  // namespace korvi::sys

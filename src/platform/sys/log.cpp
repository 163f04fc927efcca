// The stderr sink of the non-widget layers and its reading of Qt's logging rules.
#include "platform/sys/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace korvi::sys {

namespace {

// An empty or all-blank input gives an empty view; carriage returns are stripped too, so a rule
// ending in "\r\n" still reads as "true".
std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The names are in LogLevel's order, so a rule's index compares directly with
// static_cast<int>(level).
constexpr const char* kLevelNames[] = {"debug", "info", "warning", "critical"};

// The environment is read on the first log call only; a later change to either variable is not
// seen. A function-local static is initialised once even when several threads log first.
const LogRules& ProcessRules()
{
    static const LogRules rules = [] {
        const char* text = std::getenv("QT_LOGGING_RULES");
        return LogRules(AllMessagesRequested(), text ? text : "");
    }();
    return rules;
}

}  // namespace

bool AllMessagesRequested()
{
    const char* debug = std::getenv("KORVI_DEBUG");
    return debug && std::strcmp(debug, "1") == 0;
}

LogRules::LogRules(bool allOn, std::string_view rules) : allOn_(allOn)
{
    while (!rules.empty()) {
        const auto end = rules.find_first_of(";\n");
        const std::string_view line = Trim(rules.substr(0, end));
        // With no separator left the whole remainder was this line, and the loop ends.
        rules = end == std::string_view::npos ? std::string_view() : rules.substr(end + 1);

        const auto equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view value = Trim(line.substr(equals + 1));
        if (value != "true" && value != "false")
            continue;
        Rule rule;
        rule.enabled = value == "true";
        std::string_view pattern = Trim(line.substr(0, equals));
        for (int level = 0; level < 4; ++level) {
            const std::string suffix = std::string(".") + kLevelNames[level];
            // The pattern must be longer than the suffix, so a rule named just ".debug" stays a
            // plain category. "korvi.media.debug=true" gives pattern "korvi.media" with level 0.
            if (pattern.size() > suffix.size() && pattern.ends_with(suffix)) {
                pattern.remove_suffix(suffix.size());
                rule.level = level;
                break;
            }
        }
        // A lone "*" becomes an empty prefix pattern, which every category starts with:
        // "*.warning=false" turns warnings off everywhere.
        if (pattern.ends_with('*')) {
            rule.prefix = true;
            pattern.remove_suffix(1);
        }
        if (pattern.starts_with('*')) {
            rule.suffix = true;
            pattern.remove_prefix(1);
        }
        if (pattern.find('*') != std::string_view::npos)
            continue;  // Qt takes '*' only at the ends
        rule.pattern = pattern;
        rules_.push_back(std::move(rule));
    }
}

bool LogRules::Enabled(std::string_view category, LogLevel level) const
{
    bool enabled = allOn_;
    // No early exit: every rule is checked, so the last one that matches decides, and with none
    // matching allOn_ stands.
    for (const Rule& rule : rules_) {
        if (rule.level >= 0 && rule.level != static_cast<int>(level))
            continue;
        bool matches;
        if (rule.prefix && rule.suffix)
            matches = category.find(rule.pattern) != std::string_view::npos;
        else if (rule.prefix)
            matches = category.starts_with(rule.pattern);
        else if (rule.suffix)
            matches = category.ends_with(rule.pattern);
        else
            matches = category == rule.pattern;
        if (matches)
            enabled = rule.enabled;
    }
    return enabled;
}

bool LogEnabled(std::string_view category, LogLevel level) { return ProcessRules().Enabled(category, level); }

void Log(std::string_view category, LogLevel level, const std::string& message)
{
    if (!LogEnabled(category, level))
        return;
    // One write per line, so that lines from streaming threads do not interleave.
    std::string line;
    line.reserve(category.size() + message.size() + 3);
    line.append(category).append(": ").append(message).push_back('\n');
    // One mutex shared by every Log call; the flush pushes each line out before the lock is
    // released.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void LogF(std::string_view category, LogLevel level, const char* format, ...)
{
    if (!LogEnabled(category, level))
        return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first pass with no buffer only measures; it consumes a copy of the list because args is
    // needed again for the real write.
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A negative size leaves the message empty, and the empty message is still logged.
    std::string message(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    if (size > 0)
        std::vsnprintf(message.data(), message.size() + 1, format, args);
    va_end(args);
    Log(category, level, message);
}

}  // namespace korvi::sys

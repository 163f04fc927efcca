/*
 * Decides whether a file name is listed. NameMatches applies the extension, kind, camera and day
 * tests in turn, and the first test that fails rejects the name. Every test compares bytes, and
 * only ASCII letters are folded to upper case.
 */
#include "catalogue/recording_filter.h"

#include <cstdio>
#include <ctime>

namespace korvi::catalogue {

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsUpper(std::string_view text, std::string_view upper)
{
    if (text.size() != upper.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (Upper(text[i]) != upper[i])
            return false;
    }
    return true;
}

bool HasRecordingExtension(std::string_view name)
{
    if (name.size() < 4)
        return false;
    const std::string_view extension = name.substr(name.size() - 4);
    return EqualsUpper(extension, ".AVI") || EqualsUpper(extension, ".MP4");
}

bool KindMatches(std::string_view name, std::string_view kindCode)
{
    if (kindCode.empty())
        return true;
    // The kind code sits at 0-based offset 16, so a name under 19 bytes fails any kind filter;
    // case is ignored, e.g. "nor" matches "NOR".
    return name.size() >= 19 && EqualsUpper(name.substr(16, 3), kindCode);
}

bool CameraMatches(std::string_view name, std::string_view suffix, int modelType)
{
    if (suffix.empty())
        return true;
    const size_t at = name.find(suffix);
    // The suffix counts only from 0-based offset 17 (character 18). When it is not there, a KX1
    // name still passes.
    if (at != std::string_view::npos && at >= 17)
        return true;
    return modelType == kModelKX1;
}

}  // namespace

std::string_view KindCode(int kind)
{
    switch (kind) {
    case kKindNormal: return "NOR";
    case kKindEvent: return "EVT";
    case kKindMotion: return "MOT";
    default: return "";
    }
}

bool NameMatches(std::string_view name, const RecordingFilter& filter)
{
    if (!HasRecordingExtension(name) || !KindMatches(name, filter.kindCode) ||
        !CameraMatches(name, filter.cameraSuffix, filter.modelType))
        return false;
    // The first eight bytes must equal the day exactly.
    return !filter.day || name.substr(0, 8) == *filter.day;
}

std::string DayText(std::int64_t time)
{
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    // An empty text when the time cannot be converted to local time.
    if (!localtime_r(&t, &local))
        return {};
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

}  // namespace korvi::catalogue

// Which recording files a list shows: the camera's naming rules and the three filters (kind,
// camera, day). Positions count bytes of the file name, from 1; the camera writes ASCII names.
// Plain C++ without Qt: the window and korvi-tool decide alike.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvi::catalogue {

// The device models, with the integers stored as `modeltype`.
constexpr int kModelNone = 0;
constexpr int kModelKX1 = 1;
constexpr int kModelKX2 = 2;

// The kind filters, numbered as the list's commands number them.
constexpr int kKindAll = 1;
constexpr int kKindNormal = 2;
constexpr int kKindEvent = 3;
constexpr int kKindMotion = 4;

// "" for All, else "NOR", "EVT" or "MOT" (characters 17-19 of a name); "" for an unknown kind.
std::string_view KindCode(int kind);

struct RecordingFilter {
    std::string_view kindCode;       // "" lists every kind
    std::string_view cameraSuffix;   // "", "_F" or "_R"
    int modelType = kModelKX2;       // KX1 files carry no camera suffix and pass any camera filter
    std::optional<std::string> day;  // "YYYYMMDD" when the date filter is on
};

// The name rules of a listed recording, apart from its size: extension .AVI or .MP4 (any case),
// kind code, camera suffix from character 18 on, and the day in characters 1-8.
bool NameMatches(std::string_view name, const RecordingFilter& filter);

// A day of the date filter as "YYYYMMDD" in local time.
std::string DayText(std::int64_t time);

// Files shorter than this are never listed: the camera is still writing them or gave up.
constexpr std::uint64_t kMinimumRecordingBytes = 1024;

}  // namespace korvi::catalogue

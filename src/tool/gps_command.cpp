// korvi-tool gps: a recording's GPS fixes as CSV, the fix for a playback position, and whole
// drives of recordings as GPX, KML or GeoJSON tracks.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "settings_model/atomic_file_replace.h"
#include "telemetry/decimal_degrees.h"
#include "telemetry/fixed_decimal.h"
#include "telemetry/geojson_writer.h"
#include "telemetry/gps_sidecar_reader.h"
#include "telemetry/gps_track.h"
#include "telemetry/gpx_writer.h"
#include "telemetry/kml_writer.h"
#include "telemetry/sidecar_names.h"
#include "telemetry/text_data.h"
#include "tool_command.h"

namespace korvi::tool {
namespace {

namespace fs = std::filesystem;
using namespace korvi::telemetry;

// Declared ahead because the handlers above its definition report usage errors through it.
const ToolCommand& GpsCommand();

// Maps only ASCII letters, independent of the locale.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerExtension(const fs::path& file)
{
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), AsciiLower);
    return extension;
}

// FILE names a .gps sidecar, or a recording whose sidecar is found by the naming rule.
std::optional<fs::path> GpsSidecarOf(const fs::path& input) { return ResolveSidecar(input, kGpsExtension); }

// Reads the sidecar of one FILE argument; prints the failure and returns false when there is none.
bool ReadTrackFile(const fs::path& input, CTextData& data)
{
    const auto sidecar = GpsSidecarOf(input);
    if (!sidecar) {
        // Fail prints the message, and the caller returns kExitFailure itself.
        Fail(kExitFailure, "no GPS sidecar for " + input.string());
        return false;
    }
    if (!ReadGpsSidecarFile(*sidecar, data)) {
        Fail(kExitFailure, "cannot read " + sidecar->string());
        return false;
    }
    return true;
}

int RunCsv(const Args& args)
{
    // args[0] is the action, so exactly one FILE follows it.
    if (args.size() != 2)
        return UsageError(GpsCommand(), "gps csv takes one FILE");
    CTextData data;
    if (!ReadTrackFile(args[1], data))
        return kExitFailure;
    std::ostringstream out;
    out << "offset_ms,year,month,day,hour,minute,second,latitude,longitude,latitude_deg,"
           "longitude_deg,speed_kmh,course\n";
    for (const CGPSData& fix : data.GpsSamples()) {
        // Each fix prints its stored coordinates as they are with 4 decimals, then again through
        // DecimalDegrees with 6. The order must match the header line.
        out << fix.offset << ',' << fix.year << ',' << fix.month << ',' << fix.day << ',' << fix.hour << ','
            << fix.minute << ',' << fix.second << ',' << FixedDecimal(fix.latitude, 4) << ','
            << FixedDecimal(fix.longitude, 4) << ',' << FixedDecimal(DecimalDegrees(fix.latitude), 6) << ','
            << FixedDecimal(DecimalDegrees(fix.longitude), 6) << ',' << FixedDecimal(fix.speed, 3) << ','
            << FixedDecimal(fix.course, 1) << '\n';
    }
    std::cout << out.str();
    return kExitOk;
}

std::optional<int> ParsePositionMs(const std::string& text)
{
    // Only digits pass, so signs, spaces and empty text are refused. ERANGE and the INT_MAX check
    // reject values that do not fit, such as 3000000000.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

int RunAt(const Args& args)
{
    if (args.size() != 3)
        return UsageError(GpsCommand(), "gps at takes FILE and POSITION_MS");
    const auto position = ParsePositionMs(args[2]);
    if (!position)
        return UsageError(GpsCommand(), "POSITION_MS must be a whole number of milliseconds, 0 or more");
    CTextData data;
    if (!ReadTrackFile(args[1], data))
        return kExitFailure;
    const auto index = data.FindGpsSample(*position);
    // With no fix for the position, "none" is printed and the exit code is still failure.
    if (!index) {
        std::cout << "none\n";
        return kExitFailure;
    }
    std::cout << *index << '\n';
    return kExitOk;
}

struct TrackSource {
    fs::path input;  // what names the track: the recording, or the sidecar given alone
    fs::path sidecar;
};

bool IsTrackFileInFolder(const fs::path& file)
{
    const std::string extension = LowerExtension(file);
    // The extension is compared lower-cased, so .MP4 and .GPS match as well.
    return extension == ".avi" || extension == ".mp4" || extension == ".gps";
}

// Recordings and loose .gps sidecars of one folder, not recursive; those without a sidecar are
// skipped quietly, since a drive holds recordings made without a fix.
void CollectFolder(const fs::path& folder, std::vector<TrackSource>& sources)
{
    std::error_code ec;
    // An iteration error ends the walk silently and keeps whatever was collected. An entry whose
    // type cannot be read is skipped.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || !IsTrackFileInFolder(it->path()))
            continue;
        if (const auto sidecar = GpsSidecarOf(it->path()))
            sources.push_back({it->path(), *sidecar});
    }
}

// One track per sidecar (a recording and its own sidecar, or an .avi and an .mp4 of the same name,
// are one track), named after the recording, in name order.
std::vector<TrackSource> OrderedUniqueSources(std::vector<TrackSource> sources)
{
    const auto key = [](const TrackSource& s) {
        std::error_code ec;
        // weakly_canonical merges different spellings of the same sidecar path. If it fails, the
        // path as given is the key.
        const fs::path canonical = fs::weakly_canonical(s.sidecar, ec);
        return ec ? s.sidecar : canonical;
    };
    const auto isSidecarItself = [](const TrackSource& s) { return LowerExtension(s.input) == ".gps"; };
    std::map<fs::path, TrackSource> bySidecar;
    for (const TrackSource& source : sources) {
        auto [it, inserted] = bySidecar.emplace(key(source), source);
        // Prefer the recording's name over its sidecar's, then the first in name order.
        if (!inserted && ((isSidecarItself(it->second) && !isSidecarItself(source)) ||
                          (isSidecarItself(it->second) == isSidecarItself(source) &&
                           source.input.filename() < it->second.input.filename())))
            it->second = source;
    }
    std::vector<TrackSource> unique;
    for (auto& [sidecar, source] : bySidecar)
        unique.push_back(source);
    // The map orders by sidecar path, so tracks are sorted again by file name, with the full path
    // breaking ties between folders.
    std::sort(unique.begin(), unique.end(), [](const TrackSource& a, const TrackSource& b) {
        if (a.input.filename() != b.input.filename())
            return a.input.filename() < b.input.filename();
        return a.input < b.input;
    });
    return unique;
}

// A failed export never leaves a half-written file under the name asked for.
bool WriteOutput(const std::string& text, const std::optional<fs::path>& destination)
{
    if (!destination) {
        std::cout << text;
        std::cout.flush();
        // Success is the stream state after the flush, so a failed write to standard output is
        // reported.
        return static_cast<bool>(std::cout);
    }
    return settings::ReplaceFileAtomically(*destination, text);
}

int RunExport(const std::string& format, const Args& args)
{
    std::optional<fs::path> destination;
    std::vector<fs::path> inputs;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "-o") {
            // Only one -o is accepted, and it may stand anywhere among the inputs.
            if (i + 1 >= args.size() || destination)
                return UsageError(GpsCommand(), "-o takes one OUT file");
            destination = args[++i];
        } else {
            inputs.emplace_back(args[i]);
        }
    }
    if (inputs.empty())
        return UsageError(GpsCommand(), "gps " + format + " needs at least one FILE or FOLDER");

    std::vector<TrackSource> sources;
    for (const fs::path& input : inputs) {
        std::error_code ec;
        // A path whose type cannot be read gives false here and is then treated as a file.
        if (fs::is_directory(input, ec)) {
            CollectFolder(input, sources);
            continue;
        }
        const auto sidecar = GpsSidecarOf(input);
        // An explicitly named file without a sidecar fails the whole export, unlike files found in
        // a folder.
        if (!sidecar)
            return Fail(kExitFailure, "no GPS sidecar for " + input.string());
        sources.push_back({input, *sidecar});
    }

    std::vector<GpsTrack> tracks;
    for (const TrackSource& source : OrderedUniqueSources(sources)) {
        CTextData data;
        if (!ReadGpsSidecarFile(source.sidecar, data))
            return Fail(kExitFailure, "cannot read " + source.sidecar.string());
        // Each track is named after its input's stem, so a.avi gives "a".
        tracks.push_back({source.input.stem().string(), data.GpsSamples()});
    }

    std::ostringstream out;
    if (format == "gpx") {
        WriteGpx(out, tracks);
    } else if (format == "kml") {
        WriteKml(out, tracks);
    } else {
        std::error_code ec;
        // A single file argument gives one Feature, while several inputs or any folder give a
        // collection. tracks.front() exists because a lone file either added a source or already
        // failed.
        const bool oneFile = inputs.size() == 1 && !fs::is_directory(inputs.front(), ec);
        if (oneFile)
            WriteGeoJsonFeature(out, tracks.front());
        else
            WriteGeoJsonCollection(out, tracks);
    }
    if (!WriteOutput(out.str(), destination))
        return Fail(kExitFailure, "cannot write " + (destination ? destination->string() : "the output"));
    return kExitOk;
}

int RunGps(const Args& args)
{
    if (args.empty())
        return UsageError(GpsCommand(), "missing what to do");
    const std::string& action = args[0];
    if (action == "csv")
        return RunCsv(args);
    if (action == "at")
        return RunAt(args);
    if (action == "gpx" || action == "kml" || action == "geojson")
        return RunExport(action, args);
    // Any other action is reported with its name quoted.
    return UsageError(GpsCommand(), "unknown gps action \"" + action + "\"");
}

const char* const kUsage =
    "gps csv FILE                  fixes of a .gps sidecar (or of a recording's sidecar) as CSV\n"
    "gps at FILE POSITION_MS       index of the fix shown at that playback position, or none\n"
    "gps gpx|kml|geojson [-o OUT] FILE|FOLDER...   tracks, one per recording, in name order";

const ToolCommand& GpsCommand()
{
    // Built on first use, so it exists whenever a handler reports a usage error.
    static const ToolCommand command{"gps", kUsage, RunGps};
    return command;
}

}  // namespace

KORVI_TOOL_COMMAND("gps", kUsage, RunGps);

}  // namespace korvi::tool

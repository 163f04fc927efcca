// korvi-tool gsensor: a recording's G-sensor samples as CSV, and its graph as the main window
// draws it.
#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>

#include "playback/dshow_player.h"
#include "settings_model/atomic_file_replace.h"
#include "telemetry/gsensor_graph.h"
#include "telemetry/gsf_sidecar_reader.h"
#include "telemetry/sidecar_names.h"
#include "telemetry/text_data.h"
#include "tool_command.h"
#include "video_window_host.h"

namespace korvi::tool {
namespace {

using namespace korvi::telemetry;

// Both lines start without a blank, so PrintCommandUsage shows each as its own synopsis line after
// the program's name.
const char* const kUsage =
    "gsensor csv FILE              samples of a .gsf sidecar (or of a recording's sidecar) as CSV\n"
    "gsensor graph FILE [--duration-ms N] -o OUT.png   the graph as a PNG (a .gsf needs --duration-ms)";

// Number of the skin picture the graph is drawn on; RunGraph loads it as the Qt resource
// ":/skin/292.png".
constexpr int kGraphSkinBitmap = 292;

// Holds only the name and usage that UsageError prints. Its runner is null because dispatch goes
// through the KORVI_TOOL_COMMAND registration of RunGsensor below. The function-local static is
// built on first use.
const ToolCommand& GsensorCommand()
{
    static const ToolCommand command{"gsensor", kUsage, nullptr};
    return command;
}

// Reads the G-sensor sidecar of FILE (a recording, or the .gsf itself); reports a failure and
// returns false when there is none or it cannot be read.
bool ReadSamples(const std::string& file, CTextData& data)
{
    const auto sidecar = ResolveSidecar(file, kGsfExtension);
    if (!sidecar) {
        Fail(kExitFailure, "no G-sensor sidecar for " + file);
        return false;
    }
    if (!ReadGsfSidecarFile(*sidecar, data)) {
        Fail(kExitFailure, "cannot read " + sidecar->string());
        return false;
    }
    return true;
}

// args[0] is "csv" and args[1] the file. The whole table is built in a string stream and written
// to stdout at once: the header first, then one row per sample in the order GSensorSamples gives
// them.
int RunCsv(const Args& args)
{
    if (args.size() != 2)
        return UsageError(GsensorCommand(), "expected: gsensor csv FILE");
    CTextData data;
    if (!ReadSamples(args[1], data))
        return kExitFailure;
    std::ostringstream out;
    out << "offset_ms,x,y,z\n";
    for (const CGSensorData& sample : data.GSensorSamples())
        out << sample.offset << ',' << sample.x << ',' << sample.y << ',' << sample.z << '\n';
    std::cout << out.str();
    return kExitOk;
}

// Accepts only unsigned decimal digits that fill the whole text. "250" gives 250, while "",
// "+250", " 250", "-1" and "250ms" give nullopt. So does a number above 2^64-1, which from_chars
// reports as out of range.
std::optional<std::uint64_t> ParseMs(const std::string& text)
{
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Compares the last extension only, lowering ASCII letters first: "CLIP.GSF" counts,
// "clip.gsf.bak" does not.
bool IsGsfFile(const std::string& file)
{
    std::string extension = std::filesystem::path(file).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return extension == ".gsf";
}

int RunGraph(const Args& args)
{
    std::string file, out;
    std::optional<std::uint64_t> durationMs;
    // Starts after "graph". An option given last, with no value after it, falls to the final
    // branch and is reported as unexpected; so is a second FILE. A repeated -o or --duration-ms
    // keeps the later value.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--duration-ms" && hasValue) {
            if (!(durationMs = ParseMs(args[++i])))
                return UsageError(GsensorCommand(), "--duration-ms takes a whole number of milliseconds");
        } else if (arg == "-o" && hasValue) {
            out = args[++i];
        } else if (!arg.empty() && arg[0] != '-' && file.empty()) {
            file = arg;
        } else {
            return UsageError(GsensorCommand(), "unexpected argument " + arg);
        }
    }
    if (file.empty() || out.empty())
        return UsageError(GsensorCommand(), "gsensor graph needs FILE and -o OUT.png");
    // A sidecar alone says nothing of its recording's length.
    if (IsGsfFile(file) && !durationMs)
        return UsageError(GsensorCommand(), "a .gsf FILE needs --duration-ms");

    CTextData data;
    if (!ReadSamples(file, data))
        return kExitFailure;
    // A recording's length comes from opening it in the player, and an opening failure's exit code
    // is passed on as it is. When --duration-ms is given, the opening is skipped even for a
    // recording.
    if (!durationMs) {
        VideoWindowHost host;
        CDShowPlayer player;
        if (const int failed = host.OpenRecording(player, file))
            return failed;
        durationMs = player.GetDurationMs();
    }
    QImage graph(QStringLiteral(":/skin/%1.png").arg(kGraphSkinBitmap), "PNG");
    if (graph.isNull())
        return Fail(kExitFailure, "skin bitmap " + std::to_string(kGraphSkinBitmap) + " is missing");
    // The traces are drawn straight onto the loaded skin picture, which is then saved as the
    // output.
    DrawGSensorTraces(graph, data.GSensorSamples(), *durationMs);

    // Encoded in memory, then put in place whole: a full disk leaves no part of a picture behind.
    QByteArray png;
    QBuffer buffer(&png);
    // Short-circuit order matters: the file is replaced only after the buffer opened and the PNG
    // encoding succeeded. Any of the three failing gives the same message.
    if (!buffer.open(QIODevice::WriteOnly) || !graph.save(&buffer, "PNG") ||
        !settings::ReplaceFileAtomically(out, std::string_view(png.constData(), static_cast<std::size_t>(png.size()))))
        return Fail(kExitFailure, "cannot write " + out);
    return kExitOk;
}

int RunGsensor(const Args& args)
{
    if (!args.empty() && args[0] == "csv")
        return RunCsv(args);
    if (!args.empty() && args[0] == "graph")
        return RunGraph(args);
    return UsageError(GsensorCommand(), "expected: gsensor csv|graph FILE ...");
}

}  // namespace

KORVI_TOOL_COMMAND("gsensor", kUsage, RunGsensor);

}  // namespace korvi::tool

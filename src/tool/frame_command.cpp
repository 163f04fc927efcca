// korvi-tool frame: saves the frame of a recording at a given time as a JPEG, with the picture
// parameters the player offers (flip, mirror, brightness).
#include "platform/media/filter_parameters.h"
#include "playback/dshow_player.h"
#include "settings_model/atomic_file_replace.h"
#include "tool_command.h"
#include "video_window_host.h"

#include <QBuffer>
#include <QImage>
#include <charconv>
#include <iostream>
#include <optional>

namespace korvi::tool {
namespace {

constexpr const char* kUsage = "frame FILE --at MS [--flip] [--mirror] [--brightness N] -o OUT.jpg";

std::optional<int> ParseInt(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

int RunFrame(const Args& args)
{
    // A local descriptor lets UsageError print this command's usage.
    const ToolCommand self{"frame", kUsage, RunFrame};
    std::string file, out;
    std::optional<int> at, brightness;
    bool flip = false, mirror = false;
    // Options may come in any order. The first bare argument is FILE, while a second bare
    // argument, an unknown option or a value option with nothing after it is an error.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--flip") {
            flip = true;
        } else if (arg == "--mirror") {
            mirror = true;
        } else if (arg == "--at" && hasValue) {
            // Negative positions are refused here, before the recording is opened.
            if (!(at = ParseInt(args[++i])) || *at < 0)
                return UsageError(self, "--at takes a position in milliseconds");
        } else if (arg == "--brightness" && hasValue) {
            if (!(brightness = ParseInt(args[++i])))
                return UsageError(self, "--brightness takes a whole number");
        } else if (arg == "-o" && hasValue) {
            out = args[++i];
        } else if (!arg.empty() && arg[0] != '-' && file.empty()) {
            file = arg;
        } else {
            return UsageError(self, "unexpected argument " + arg);
        }
    }
    if (file.empty() || out.empty() || !at)
        return UsageError(self, "frame needs FILE, --at MS and -o OUT.jpg");

    VideoWindowHost host;
    CDShowPlayer player;
    // OpenRecording's nonzero result is an exit code and is passed back unchanged.
    if (const int failed = host.OpenRecording(player, file))
        return failed;
    CDShowGraph* graph = player.GetGraph();
    // A position equal to the duration is allowed; only a position past it fails.
    if (static_cast<std::uint64_t>(*at) > player.GetDurationMs())
        return Fail(kExitFailure, "--at " + std::to_string(*at) + " is past the end (" +
                                      std::to_string(player.GetDurationMs()) + " ms)");
    // Orientation is switched on whenever flip or mirror is asked, before the individual flags are
    // set.
    if (flip || mirror)
        graph->SetDecoderParam(media::kDecoderOrientationOn, 1);
    if (flip)
        graph->SetDecoderParam(media::kDecoderFlip, 1);
    if (mirror)
        graph->SetDecoderParam(media::kDecoderMirror, 1);
    if (brightness)
        graph->SetDecoderBrightness(*brightness);
    graph->Pause();  // a frame is grabbed from a cued graph
    QImage frame;
    // The position must be set before the grab, and either failure ends the command, with the
    // player's last error added when it has one.
    if (!player.SetPositionMs(*at) || !player.GrabFrame(&frame))
        return Fail(kExitFailure, "cannot grab the frame at " + std::to_string(*at) + " ms of " + file +
                                      (player.LastError().empty() ? "" : " (" + player.LastError() + ")"));
    // Past the last frame a power loss left, the recording's last picture is the one saved.
    REFERENCE_TIME start = 0, length = -1;
    const REFERENCE_TIME asked = static_cast<REFERENCE_TIME>(*at) * kRef100nsPerMs;
    const REFERENCE_TIME duration = static_cast<REFERENCE_TIME>(player.GetDurationMs()) * kRef100nsPerMs;
    // The warning fires when the grabbed frame ends at or before the asked time while more than
    // half a frame still lies before the duration. For example, with 33 ms frames, a last frame at
    // 9000–9033 ms, a duration of 10 000 ms and --at 9500, it warns and still saves that frame.
    if (graph->GetCurrentFrameTime(&start, &length) == S_OK && length > 0 && asked >= start + length &&
        start + length + length / 2 < duration)
        std::cerr << "korvi-tool: " << file << " has no picture at " << *at << " ms; saved its last one, at "
                  << start / kRef100nsPerMs << " ms\n";
    // Encoded in memory, then put in place whole: a full disk leaves no part of a picture behind.
    QByteArray jpeg;
    // QBuffer writes the JPEG into the QByteArray, which is then handed over as one string_view.
    QBuffer buffer(&jpeg);
    if (!buffer.open(QIODevice::WriteOnly) || !frame.save(&buffer, "JPG") ||
        !settings::ReplaceFileAtomically(out,
                                         std::string_view(jpeg.constData(), static_cast<std::size_t>(jpeg.size()))))
        return Fail(kExitFailure, "cannot write " + out);
    return kExitOk;
}

}  // namespace

KORVI_TOOL_COMMAND("frame", kUsage, RunFrame);

}  // namespace korvi::tool

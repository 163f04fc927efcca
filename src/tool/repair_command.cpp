// korvi-tool repair: rebuilds a playable recording from one cut by a power loss, and says what
// was recovered.
#include "repair/recording_repair.h"
#include "tool_command.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace korvi::tool {
namespace {

constexpr const char* kUsage = "repair BROKEN [--reference GOOD] -o OUT [--json]";

std::string JsonString(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\')
            out += '\\', out += char(c);
        else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else
            out += char(c);
    }
    return out + "\"";
}

// Three fixed decimals: 12.5 becomes "12.500" and 0 becomes "0.000".
std::string Seconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

// Failed, and any value outside the listed cases, both fall through to "failed".
const char* OutcomeName(repair::RepairOutcome outcome)
{
    switch (outcome) {
    case repair::RepairOutcome::Repaired: return "repaired";
    case repair::RepairOutcome::Healthy: return "healthy";
    case repair::RepairOutcome::Stopped: return "stopped";
    case repair::RepairOutcome::Failed: break;
    }
    return "failed";
}

// Writes one JSON object on a single line. output is null unless the outcome is Repaired, and the
// byte and frame counts are written as plain numbers.
void PrintJson(const repair::RepairReport& r, const std::string& output)
{
    std::cout << "{\"outcome\":" << JsonString(OutcomeName(r.outcome)) << ",\"container\":" << JsonString(r.container)
              << ",\"output\":" << (r.outcome == repair::RepairOutcome::Repaired ? JsonString(output) : "null")
              << ",\"reason\":" << JsonString(r.reason) << ",\"reference\":" << JsonString(r.reference)
              << ",\"reference_chosen\":" << (r.referenceChosen ? "true" : "false")
              << ",\"original_sha256\":" << JsonString(r.originalSha256) << ",\"original_bytes\":" << r.originalBytes
              << ",\"estimated_seconds\":" << Seconds(r.estimatedSeconds)
              << ",\"video_seconds\":" << Seconds(r.videoSeconds) << ",\"audio_seconds\":" << Seconds(r.audioSeconds)
              << ",\"video_frames\":" << r.videoFrames << ",\"audio_frames\":" << r.audioFrames
              << ",\"bytes_skipped\":" << r.bytesSkipped << ",\"frames_cut_by_decoding\":" << r.framesCutByDecoding
              << "}\n";
}

// RunRepair returns before calling this on a Failed outcome, so Healthy gets the short line and
// every other outcome gets the full report.
void PrintText(const repair::RepairReport& r, const std::string& broken, const std::string& output)
{
    if (r.outcome == repair::RepairOutcome::Healthy) {
        std::cout << broken << " is healthy: " << r.reason << "; nothing was written.\n";
        return;
    }
    std::cout << "repaired " << broken << " into " << output << '\n'
              << "  reference: " << r.reference << (r.referenceChosen ? " (chosen automatically)" : "") << '\n'
              << "  video: " << Seconds(r.videoSeconds) << " s, " << r.videoFrames << " frames\n"
              << "  audio: " << Seconds(r.audioSeconds) << " s\n"
              << "  the original's size suggests about " << Seconds(r.estimatedSeconds) << " s\n"
              << "  bytes skipped: " << r.bytesSkipped << '\n';
    if (r.framesCutByDecoding)
        std::cout << "  frames cut because they did not decode: " << r.framesCutByDecoding << '\n';
    std::cout << "  original: " << r.originalBytes << " bytes, SHA-256 " << r.originalSha256 << '\n';
}

int RunRepair(const Args& args)
{
    const ToolCommand self{"repair", kUsage, RunRepair};
    repair::RepairRequest request;
    bool json = false, haveBroken = false, haveOutput = false;
    // Options may come before or after BROKEN. A repeated -o or --reference keeps the later file,
    // and a lone "-" is taken as an unknown option.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--json") {
            json = true;
        } else if (arg == "--reference" || arg == "-o") {
            if (i + 1 >= args.size())
                return UsageError(self, arg + " needs a file");
            if (arg == "-o") {
                request.output = args[++i];
                haveOutput = true;
            } else {
                request.reference = args[++i];
            }
        } else if (!arg.empty() && arg[0] == '-') {
            return UsageError(self, "unknown option " + arg);
        } else if (!haveBroken) {
            request.broken = arg;
            haveBroken = true;
        } else {
            return UsageError(self, "repair takes one BROKEN file");
        }
    }
    if (!haveBroken || !haveOutput)
        return UsageError(self, "repair needs BROKEN and -o OUT");
    std::error_code error;
    // An OUT that does not exist yet cannot be BROKEN, so equivalent is asked only about an
    // existing OUT. An error from either call counts as false, and the repair goes ahead.
    if (std::filesystem::exists(request.output, error) &&
        std::filesystem::equivalent(request.output, request.broken, error))
        return UsageError(self, "OUT must not be the broken file: the original is never written");

    const repair::RepairReport report = repair::RepairRecording(request);
    // JSON is printed before the failure check, so a Failed outcome still leaves its report on
    // stdout while the message goes to stderr with the failure exit code.
    if (json)
        PrintJson(report, request.output.string());
    if (report.outcome == repair::RepairOutcome::Failed)
        return Fail(kExitFailure, "nothing could be recovered from " + request.broken.string() + ": " + report.reason);
    if (!json)
        PrintText(report, request.broken.string(), request.output.string());
    return kExitOk;
}

}  // namespace

KORVI_TOOL_COMMAND("repair", kUsage, RunRepair);

}  // namespace korvi::tool

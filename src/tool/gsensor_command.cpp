// korvi-tool gsensor: a recording's G-sensor samples as CSV.
#include <iostream>
#include <sstream>

#include "telemetry/gsf_sidecar_reader.h"
#include "telemetry/sidecar_names.h"
#include "telemetry/text_data.h"
#include "tool_command.h"

namespace korvi::tool {
namespace {

using namespace korvi::telemetry;

const char* const kUsage =
    "gsensor csv FILE              samples of a .gsf sidecar (or of a recording's sidecar) as CSV";

const ToolCommand& GsensorCommand()
{
    static const ToolCommand command{"gsensor", kUsage, nullptr};
    return command;
}

int RunGsensor(const Args& args)
{
    if (args.size() != 2 || args[0] != "csv")
        return UsageError(GsensorCommand(), "expected: gsensor csv FILE");
    const auto sidecar = ResolveSidecar(args[1], kGsfExtension);
    if (!sidecar)
        return Fail(kExitFailure, "no G-sensor sidecar for " + args[1]);
    CTextData data;
    if (!ReadGsfSidecarFile(*sidecar, data))
        return Fail(kExitFailure, "cannot read " + sidecar->string());
    std::ostringstream out;
    out << "offset_ms,x,y,z\n";
    for (const CGSensorData& sample : data.GSensorSamples())
        out << sample.offset << ',' << sample.x << ',' << sample.y << ',' << sample.z << '\n';
    std::cout << out.str();
    return kExitOk;
}

}  // namespace

KORVI_TOOL_COMMAND("gsensor", kUsage, RunGsensor);

}  // namespace korvi::tool

// The subcommands of korvi-tool. A command file registers itself with KORVI_TOOL_COMMAND; main()
// dispatches on the first argument. Exit codes: 0 success, 1 a negative answer or a failure
// (message on stderr), 2 a usage error.
#pragma once
#include <string>
#include <vector>

namespace korvi::tool {

enum ExitCode { kExitOk = 0, kExitFailure = 1, kExitUsage = 2 };

using Args = std::vector<std::string>;  // the arguments after the command's name
using CommandFn = int (*)(const Args& args);

struct ToolCommand {
    const char* name;
    const char* usage;  // one or more lines, each starting with the command's name
    CommandFn run;
};

bool RegisterCommand(const ToolCommand& command);
const std::vector<ToolCommand>& Commands();

// Prints "korvi-tool: message" on stderr and returns the code, for `return Fail(...)`.
int Fail(int code, const std::string& message);
int UsageError(const ToolCommand& command, const std::string& message);
// Qt's own messages go to the diagnostic log under their Qt category (KORVI_DEBUG=1 or
// QT_LOGGING_RULES) instead of the user's terminal; fatal ones still reach stderr.
void QtMessagesToDebugLog();

}  // namespace korvi::tool

#define KORVI_TOOL_CONCAT2(a, b) a##b
#define KORVI_TOOL_CONCAT(a, b) KORVI_TOOL_CONCAT2(a, b)
#define KORVI_TOOL_COMMAND(name, usage, fn)                                 \
    static const bool KORVI_TOOL_CONCAT(korvi_tool_registered_, __LINE__) = \
        ::korvi::tool::RegisterCommand(::korvi::tool::ToolCommand{name, usage, fn})

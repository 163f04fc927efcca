// korvi-tool entry point: dispatches to the registered subcommands.
#include "tool_command.h"

#include "platform/sys/log.h"
#include "platform/sys/registry.h"
#include "platform/sys/system_services.h"
#include "platform/sys/wave_out.h"

#include <QString>
#include <algorithm>
#include <cstring>
#include <iostream>

namespace korvi::tool {

// A function-local static is constructed on first use, so commands registered from static
// initializers in other source files find it ready, whatever order those files are initialized in.
static std::vector<ToolCommand>& Registry()
{
    static std::vector<ToolCommand> commands;
    return commands;
}

// There is no check for a repeated name: both entries are kept, and main runs whichever one the
// sort in Commands places first.
bool RegisterCommand(const ToolCommand& command)
{
    Registry().push_back(command);
    return true;
}

// Sorts the registry in place by name with strcmp on every call, so the help listing and the
// dispatch loop both see the commands in alphabetical order.
const std::vector<ToolCommand>& Commands()
{
    auto& commands = Registry();
    std::sort(commands.begin(), commands.end(),
              [](const ToolCommand& a, const ToolCommand& b) { return std::strcmp(a.name, b.name) < 0; });
    return commands;
}

// Returns the code it is given, so callers can report and exit in one return statement.
int Fail(int code, const std::string& message)
{
    std::cerr << "korvi-tool: " << message << '\n';
    return code;
}

// Qt debug and info become Debug, warning stays Warning, and critical and fatal become Critical. A
// fatal message is written to stderr instead of the log, and a message without a category is
// logged as "qt".
void QtMessagesToDebugLog()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        const auto level = type == QtDebugMsg || type == QtInfoMsg ? sys::LogLevel::Debug
                           : type == QtWarningMsg                  ? sys::LogLevel::Warning
                                                                   : sys::LogLevel::Critical;
        const char* category = context.category ? context.category : "qt";
        if (type == QtFatalMsg)
            std::cerr << "korvi-tool: " << category << ": " << message.toStdString() << '\n';
        else
            sys::Log(category, level, message.toStdString());
    });
}

// A command's usage: its synopsis lines after the program's name, its description lines (those
// that start with a blank) indented under them.
void PrintCommandUsage(std::ostream& out, const std::string& usage)
{
    // Lines are split on newlines, and the last piece needs none. "play FILE" prints "  korvi-tool
    // play FILE", and "  plays it" prints "      plays it" with its own leading blanks dropped.
    size_t start = 0;
    while (start < usage.size()) {
        size_t end = usage.find('\n', start);
        if (end == std::string::npos)
            end = usage.size();
        const std::string line = usage.substr(start, end - start);
        if (!line.empty() && line.front() == ' ')
            out << "      " << line.substr(line.find_first_not_of(' ')) << '\n';
        else
            out << "  korvi-tool " << line << '\n';
        start = end + 1;
    }
}

int UsageError(const ToolCommand& command, const std::string& message)
{
    std::cerr << "korvi-tool: " << message << "\nusage:\n";
    PrintCommandUsage(std::cerr, command.usage);
    return kExitUsage;
}

static void PrintUsage(std::ostream& out)
{
    out << "usage: korvi-tool COMMAND [ARGS...]\n       korvi-tool --help | --version\n\ncommands:\n";
    for (const auto& c : Commands())
        PrintCommandUsage(out, c.usage);
}

}  // namespace korvi::tool

int main(int argc, char** argv)
{
    using namespace korvi::tool;
    // What the players' system calls reach: the user's registry files and an output volume of our own.
    const korvi::sys::Registry registry = korvi::sys::Registry::FromEnvironment();
    korvi::sys::WaveOut waveOut;
    // The binding is set up before any argument is looked at and lives until main returns, so
    // every command runs with it in place.
    const korvi::sys::SystemServicesBinding system({&registry, &waveOut});
    if (argc < 2) {
        PrintUsage(std::cerr);
        return kExitUsage;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUsage(std::cout);
        return kExitOk;
    }
    if (name == "--version") {
        std::cout << "korvi-tool " << KORVI_VERSION << '\n';
        return kExitOk;
    }
    // Names are matched exactly, and the rest of argv after the program and command names becomes
    // the command's Args.
    for (const auto& c : Commands()) {
        if (name == c.name)
            return c.run(Args(argv + 2, argv + argc));
    }
    std::cerr << "korvi-tool: unknown command \"" << name << "\"\n";
    PrintUsage(std::cerr);
    return kExitUsage;
}

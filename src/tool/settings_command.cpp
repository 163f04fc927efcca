// korvi-tool settings: show, rewrite and compare the camera's settings files, and encode or
// decode their password fields.
#include <iostream>
#include <optional>
#include <string>

#include "device_unit.h"
#include "password_cipher.h"
#include "settings_info.h"
#include "settings_key_table.h"
#include "tool_command.h"

namespace korvi::tool {

namespace {

using settings::CSettingsInfo;
using settings::CSettingsRecord;
using settings::DeviceUnit;

// Declared ahead because kSettingsCommand names it before its definition.
int RunSettings(const Args& args);

// One synopsis line per subcommand; UsageError prints them all, whichever subcommand went wrong.
const ToolCommand kSettingsCommand{"settings",
                                   "settings show FILE\n"
                                   "settings write --unit KX1|KX2-F|KX2-R IN OUT\n"
                                   "settings diff --unit KX1|KX2-F|KX2-R A B\n"
                                   "settings encode-password TEXT\n"
                                   "settings decode-password HEX",
                                   RunSettings};

KORVI_TOOL_COMMAND(kSettingsCommand.name, kSettingsCommand.usage, kSettingsCommand.run);

// The --unit option and the file arguments of write and diff.
struct UnitAndFiles {
    // Only read after a successful parse, by which point --unit has set it.
    DeviceUnit unit = DeviceUnit::KX1;
    std::vector<std::string> files;
};

// args[0] is the subcommand, so scanning starts at 1. "--unit X" and "--unit=X" both work, and the
// later one wins; substr(7) drops the seven characters of "--unit=". Checks run in order: a
// missing --unit, then an unknown unit, then a file count other than two. So "write --unit=KX2-F
// in out" gives KX2-F with the files in and out.
std::optional<UnitAndFiles> ParseUnitAndFiles(const Args& args, std::string& problem)
{
    UnitAndFiles parsed;
    std::optional<std::string> unitName;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--unit") {
            if (i + 1 == args.size()) {
                problem = "--unit needs a value";
                return std::nullopt;
            }
            unitName = args[++i];
        } else if (arg.rfind("--unit=", 0) == 0) {
            unitName = arg.substr(7);
        } else if (arg.rfind("--", 0) == 0) {
            problem = "unknown option " + arg;
            return std::nullopt;
        } else {
            parsed.files.push_back(arg);
        }
    }
    if (!unitName) {
        problem = "--unit is required";
        return std::nullopt;
    }
    const auto unit = settings::ParseDeviceUnitName(*unitName);
    if (!unit) {
        problem = "unknown unit \"" + *unitName + "\" (KX1, KX2-F or KX2-R)";
        return std::nullopt;
    }
    parsed.unit = *unit;
    if (parsed.files.size() != 2) {
        problem = "expected two files";
        return std::nullopt;
    }
    return parsed;
}

// Reads a file into a record, or explains on stderr why it could not.
bool ReadFileInto(const std::string& path, CSettingsRecord& record)
{
    CSettingsInfo info;
    // The file is read into the kPcmSlot slot, and only m_pcmRecord is copied out. A cannot-open
    // result gets its own message, apart from every other non-OK result.
    const int result = info.Read(path, CSettingsInfo::kPcmSlot);
    if (result == CSettingsInfo::kReadCannotOpen) {
        Fail(kExitFailure, "cannot open settings file " + path);
        return false;
    }
    if (result != CSettingsInfo::kReadOk) {
        Fail(kExitFailure, "cannot read settings file " + path + " (read error, or larger than 1 MiB)");
        return false;
    }
    record = info.m_pcmRecord;
    return true;
}

int Show(const Args& args)
{
    if (args.size() != 2)
        return UsageError(kSettingsCommand, "settings show takes one file");
    CSettingsRecord record;
    if (!ReadFileInto(args[1], record))
        return kExitFailure;
    // Prints one name=value line for each key in SettingsKeys, in that table's order.
    for (const settings::SettingsKey& key : settings::SettingsKeys())
        std::cout << key.name << '=' << settings::FieldText(key, record) << '\n';
    return kExitOk;
}

int Write(const Args& args)
{
    std::string problem;
    const auto parsed = ParseUnitAndFiles(args, problem);
    if (!parsed)
        return UsageError(kSettingsCommand, "settings write: " + problem);
    CSettingsRecord record;
    if (!ReadFileInto(parsed->files[0], record))
        return kExitFailure;
    // The record read from the first file is written to the second for the chosen unit.
    // ReadFileInto has already reported its own failures.
    if (!CSettingsInfo::WriteSettingsFile(parsed->unit, record, parsed->files[1]))
        return Fail(kExitFailure, "cannot write settings file " + parsed->files[1] + " (it is left as it was)");
    return kExitOk;
}

int Diff(const Args& args)
{
    std::string problem;
    const auto parsed = ParseUnitAndFiles(args, problem);
    if (!parsed)
        return UsageError(kSettingsCommand, "settings diff: " + problem);
    CSettingsRecord a, b;
    if (!ReadFileInto(parsed->files[0], a) || !ReadFileInto(parsed->files[1], b))
        return kExitFailure;
    // As with diff, exit 0 means no difference, and a differing key is printed before exiting with
    // failure; only the first differing key is shown. A read failure also exits with failure, told
    // apart by its stderr message.
    if (const char* key = CSettingsInfo::FirstDifferingKey(a, b, parsed->unit)) {
        std::cout << key << '\n';
        return kExitFailure;
    }
    return kExitOk;
}

// args[0] is the subcommand's own name, reused in the usage message. A nullopt result from either
// direction is reported as the cipher being unavailable.
int Cipher(const Args& args, bool encode)
{
    if (args.size() != 2)
        return UsageError(kSettingsCommand, "settings " + args[0] + " takes one argument");
    const auto result = encode ? settings::EncodePassword(args[1]) : settings::DecodePassword(args[1]);
    if (!result)
        return Fail(kExitFailure, "the AES-256 cipher is not available");
    std::cout << *result << '\n';
    return kExitOk;
}

// An empty argument list and an unknown subcommand both end in the usage error with the full
// settings synopsis.
int RunSettings(const Args& args)
{
    if (args.empty())
        return UsageError(kSettingsCommand, "settings needs a subcommand");
    const std::string& sub = args[0];
    if (sub == "show")
        return Show(args);
    if (sub == "write")
        return Write(args);
    if (sub == "diff")
        return Diff(args);
    if (sub == "encode-password")
        return Cipher(args, true);
    if (sub == "decode-password")
        return Cipher(args, false);
    return UsageError(kSettingsCommand, "unknown settings subcommand \"" + sub + "\"");
}

}  // namespace

}  // namespace korvi::tool

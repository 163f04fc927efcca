// korvi-tool list: the rows the recordings list shows for a card (ROOT/Recordings) or, with
// --folder, a folder, in its order and with its filters, for scripts and for checking a card
// without a display. One row a line, tab-separated: name as shown, date, size in KiB, path (its
// bytes as stored), last-write time. Without --model the card's settings files decide, and KX2
// when it has none, as the window's model chooser gives when nobody answers.
#include "catalogue/card_model.h"
#include "catalogue/recording_filter.h"
#include "catalogue/recording_scan.h"
#include "catalogue/recording_texts.h"
#include "tool_command.h"

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace korvi::tool {

namespace {

using namespace korvi::catalogue;

int RunList(const Args& args);

const ToolCommand kListCommand{
    "list",
    "list ROOT [--kind all|normal|event|motion] [--camera all|front|rear] [--date YYYYMMDD] [--model KX1|KX2] "
    "[--folder]",
    RunList};

KORVI_TOOL_COMMAND(kListCommand.name, kListCommand.usage, kListCommand.run);

struct ListOptions {
    std::string root;
    int kind = kKindAll;
    std::string cameraSuffix;
    std::optional<std::string> day;
    int model = kModelNone;  // none: the card's settings files decide
    bool folderMode = false;
};

std::string Lower(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// "YYYYMMDD" of a day that exists.
bool IsDay(const std::string& text)
{
    if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const std::chrono::year_month_day day{std::chrono::year{std::stoi(text.substr(0, 4))},
                                          std::chrono::month{static_cast<unsigned>(std::stoi(text.substr(4, 2)))},
                                          std::chrono::day{static_cast<unsigned>(std::stoi(text.substr(6, 2)))}};
    return day.ok();
}

std::optional<ListOptions> ParseOptions(const Args& args, std::string& problem)
{
    ListOptions options;
    bool haveRoot = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> value;
        if (const size_t equals = arg.find('='); arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = arg.substr(equals + 1);
            arg.resize(equals);
        }
        const bool takesValue = arg == "--kind" || arg == "--camera" || arg == "--date" || arg == "--model";
        if (takesValue && !value) {
            if (i + 1 == args.size()) {
                problem = arg + " needs a value";
                return std::nullopt;
            }
            value = args[++i];
        }
        if (arg == "--kind") {
            const std::string kind = Lower(*value);
            if (kind == "all")
                options.kind = kKindAll;
            else if (kind == "normal")
                options.kind = kKindNormal;
            else if (kind == "event")
                options.kind = kKindEvent;
            else if (kind == "motion")
                options.kind = kKindMotion;
            else
                problem = "unknown kind \"" + *value + "\" (all, normal, event or motion)";
        } else if (arg == "--camera") {
            const std::string camera = Lower(*value);
            if (camera == "all")
                options.cameraSuffix = "";
            else if (camera == "front")
                options.cameraSuffix = "_F";
            else if (camera == "rear")
                options.cameraSuffix = "_R";
            else
                problem = "unknown camera \"" + *value + "\" (all, front or rear)";
        } else if (arg == "--date") {
            if (IsDay(*value))
                options.day = *value;
            else
                problem = "--date takes a day as YYYYMMDD, not \"" + *value + "\"";
        } else if (arg == "--model") {
            const std::string model = Lower(*value);
            if (model == "kx1")
                options.model = kModelKX1;
            else if (model == "kx2")
                options.model = kModelKX2;
            else
                problem = "unknown model \"" + *value + "\" (KX1 or KX2)";
        } else if (arg == "--folder" && !value) {
            options.folderMode = true;
        } else if (arg.rfind("--", 0) == 0) {
            problem = "unknown option " + args[i];
        } else if (haveRoot) {
            problem = "list takes one ROOT";
        } else {
            options.root = arg;
            haveRoot = true;
        }
        if (!problem.empty())
            return std::nullopt;
    }
    if (!haveRoot || options.root.empty()) {
        problem = "list needs ROOT";
        return std::nullopt;
    }
    return options;
}

// An absolute path to the same place: relative to the working folder, without "." and repeated
// '/'. ".." stays, as a link before it would change what it means.
std::string AbsolutePath(const std::string& path)
{
    std::string whole = path;
    if (whole.front() != '/') {
        std::error_code ec;
        whole = std::filesystem::current_path(ec).string() + '/' + whole;
    }
    std::string clean;
    size_t start = 0;
    while (start <= whole.size()) {
        size_t end = whole.find('/', start);
        if (end == std::string::npos)
            end = whole.size();
        const std::string_view part(whole.data() + start, end - start);
        if (!part.empty() && part != ".") {
            clean += '/';
            clean += part;
        }
        start = end + 1;
    }
    return clean.empty() ? "/" : clean;
}

bool IsReadableFolder(const std::string& path)
{
    DIR* dir = opendir(path.c_str());
    if (!dir)
        return false;
    closedir(dir);
    return access(path.c_str(), X_OK) == 0;
}

int RunList(const Args& args)
{
    std::string problem;
    const auto options = ParseOptions(args, problem);
    if (!options)
        return UsageError(kListCommand, problem);
    if (!IsReadableFolder(options->root))
        return Fail(kExitFailure, options->root + " is not a folder that can be read");

    // Paths as the window shows them: absolute, whatever the working folder.
    const std::string root = AbsolutePath(options->root);
    int model = options->model;
    if (model == kModelNone) {
        settings::CSettingsInfo settings;
        model = LoadCardSettings(root, settings);
        if (model == kModelNone)
            model = kModelKX2;  // what the window's model chooser gives when nobody answers
    }
    const RecordingFilter filter{KindCode(options->kind), options->cameraSuffix, model, options->day};
    std::string out;
    for (const Recording& r : ScanRecordingFolder(RecordingsFolder(root, options->folderMode), filter)) {
        out += DisplayName(r.name);
        out += '\t';
        out += DateText(r.modified);
        out += '\t';
        out += SizeText(r.size);
        out += '\t';
        out += r.path;
        out += '\t';
        out += FullDateText(r.modified);
        out += '\n';
    }
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0)
        return Fail(kExitFailure, "cannot write the list");
    return kExitOk;
}

}  // namespace

}  // namespace korvi::tool

// Runs one of our executables (usually korvi-tool) and captures what it printed.
#pragma once
#include <string>
#include <vector>

namespace korvi::test {

struct ProcessResult {
    int exitCode = -1;  // -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// `program` is a path, or a bare name looked up in the build tree's bin folder.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& stdinText = {});

inline ProcessResult RunTool(const std::vector<std::string>& args) { return RunProcess("korvi-tool", args); }

}  // namespace korvi::test

// Checks of exported XML with xmllint (installed with libxml2-utils).
#pragma once
#include <filesystem>
#include <string>

#include "run_process.h"

namespace korvi::test {

inline const char* const kXmllint = "/usr/bin/xmllint";

// Structure of GPX 1.1 for the part of it the exports use.
inline std::filesystem::path GpxStructureSchema()
{
    return std::filesystem::path(KORVI_TELEMETRY_TEST_DATA) / "gpx11_track_structure.xsd";
}

// xmllint's verdict on a file: exit code 0 and its messages.
inline ProcessResult ValidateGpx(const std::filesystem::path& file)
{
    return RunProcess(kXmllint, {"--noout", "--schema", GpxStructureSchema().string(), file.string()});
}

inline ProcessResult CheckWellFormed(const std::filesystem::path& file)
{
    return RunProcess(kXmllint, {"--noout", file.string()});
}

// What an XPath expression gives, as text ("3"), without the line end xmllint adds.
inline std::string XPathValue(const std::filesystem::path& file, const std::string& expression)
{
    std::string value = RunProcess(kXmllint, {"--xpath", expression, file.string()}).out;
    while (!value.empty() && (value.back() == '\n' || value.back() == ' '))
        value.pop_back();
    return value;
}

}  // namespace korvi::test

// The .gps sidecar reader.
#include "telemetry/gps_sidecar_reader.h"

#include <fstream>
#include <string>
#include <string_view>

#include "platform/sys/c_number_text.h"
#include "telemetry/bounded_line_reader.h"

namespace korvi::telemetry {

namespace {

constexpr int kHeaderLines = 3;
// Room for a generous offset in front of the longest sentence; anything longer cannot be a line
// of the format, so it is not kept in memory whole.
constexpr std::size_t kMaxLineBytes = 4096;

}  // namespace

void ReadGpsSidecar(std::istream& in, CTextData& data)
{
    BoundedLineReader lines(in, kMaxLineBytes);
    std::string line;
    for (int i = 0; i < kHeaderLines; ++i) {
        if (!lines.Next(line))
            return;
    }
    while (lines.Next(line)) {
        std::string_view text = line;
        const size_t nul = text.find('\0');
        if (nul != std::string_view::npos)
            text = text.substr(0, nul);
        else if (lines.WasCut())
            continue;

        int offsetMs = 0;
        std::string_view sentence = text;
        const size_t colon = text.find(':');
        if (colon != std::string_view::npos) {
            offsetMs = sys::ReadCInteger(text.substr(0, colon));
            sentence = text.substr(colon + 1);
        }
        if (sentence.size() > kMaxGpsSentenceBytes)
            continue;
        data.AddGpsLine(offsetMs, sentence);
    }
}

bool ReadGpsSidecarFile(const std::filesystem::path& file, CTextData& data)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    ReadGpsSidecar(in, data);
    return true;
}

}  // namespace korvi::telemetry

// Reads text lines from a stream with a cap on what one line may cost in memory, so that a
// corrupt sidecar with no line ends cannot make us hold the whole file as one line.
#pragma once
#include <cstddef>
#include <istream>
#include <string>

namespace korvi::telemetry {

class BoundedLineReader {
public:
    BoundedLineReader(std::istream& in, std::size_t maxLineBytes) : in_(in), max_(maxLineBytes) {}

    // The next line without its "\n" (and without a "\r" just before it). A longer line is cut to
    // maxLineBytes and the rest of it skipped; WasCut() then tells. False at the end of the stream.
    bool Next(std::string& line);
    bool WasCut() const { return cut_; }

private:
    std::istream& in_;
    std::size_t max_;
    bool cut_ = false;
};

}  // namespace korvi::telemetry

// Line reading with a per-line memory cap.
#include "telemetry/bounded_line_reader.h"

namespace korvi::telemetry {

// Reads up to the next newline, keeping at most max_ characters and dropping the rest while
// setting cut_. It returns false only when nothing at all was read, so an empty line still yields
// true.
bool BoundedLineReader::Next(std::string& line)
{
    line.clear();
    cut_ = false;
    std::streambuf* buffer = in_.rdbuf();
    if (!buffer)
        return false;
    bool any = false;
    for (;;) {
        const auto c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof())
            break;
        any = true;
        if (c == '\n')
            break;
        if (line.size() < max_)
            line.push_back(static_cast<char>(c));
        else
            cut_ = true;
    }
    if (!any)
        return false;
    // With max_ 4, "abc\r\n" gives "abc", but a cut line keeps its characters as read.
    if (!cut_ && !line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

}  // namespace korvi::telemetry

// The sidecar naming rule and the case-insensitive look-up.
#include "telemetry/sidecar_names.h"

#include <string>
#include <system_error>

namespace korvi::telemetry {

namespace fs = std::filesystem;

namespace {

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Only ASCII letters are folded; other bytes, including every UTF-8 byte, must match exactly.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    }
    return true;
}

bool IsRegularFile(const fs::path& file)
{
    std::error_code ec;
    // The error_code form turns a missing or unreadable path into false instead of an exception.
    return fs::is_regular_file(file, ec);
}

}  // namespace

std::optional<fs::path> SidecarName(const fs::path& recording, std::string_view extension)
{
    const std::string name = recording.filename().string();
    // Step back over three characters, not bytes, so a UTF-8 name is never cut inside one.
    size_t cut = name.size();
    // For "REC_F.MP4" the three steps cut before "MP4", giving "REC_F.gps"; a trailing two-byte
    // character counts as one step.
    for (int characters = 0; characters < 3; ++characters) {
        if (cut == 0)
            return std::nullopt;
        --cut;
        while (cut > 0 && IsUtf8Continuation(name[cut]))
            --cut;
    }
    return recording.parent_path() / (name.substr(0, cut) + std::string(extension));
}

std::optional<fs::path> FindSidecar(const fs::path& recording, std::string_view extension)
{
    const auto exact = SidecarName(recording, extension);
    if (!exact)
        return std::nullopt;
    if (IsRegularFile(*exact))
        return exact;

    const std::string wanted = exact->filename().string();
    // An empty parent means the current folder is scanned, but the result keeps the input's
    // relative form.
    const fs::path folder = exact->parent_path().empty() ? fs::path(".") : exact->parent_path();
    std::optional<fs::path> found;
    std::error_code ec;
    // An iteration error ends the scan and returns whatever matched so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        if (!EqualIgnoringAsciiCase(candidate, wanted) || !IsRegularFile(it->path()))
            continue;
        // The smallest name in byte order wins, so the choice does not depend on directory order.
        if (!found || candidate < found->filename().string())
            found = exact->parent_path() / candidate;
    }
    return found;
}

std::optional<fs::path> ResolveSidecar(const fs::path& recordingOrSidecar, std::string_view extension)
{
    const std::string dotted = "." + std::string(extension);
    // The extension check ignores ASCII case, so "X.GPS" passed with "gps" is taken as it is when
    // it is a regular file.
    if (EqualIgnoringAsciiCase(recordingOrSidecar.extension().string(), dotted) && IsRegularFile(recordingOrSidecar))
        return recordingOrSidecar;
    return FindSidecar(recordingOrSidecar, extension);
}

}  // namespace korvi::telemetry

/*
 * Reads and writes one registry hive kept as a .reg-style text file, and answers key lookups on
 * the sections held in memory. Load parses the file line by line into sections_. It keeps only
 * sections whose header starts with this hive's name, and merges repeated sections and repeated
 * value names. Save writes sections_ back out and swaps the result in through a temporary file.
 * FindSection, AddSection and KeyExists work on what the last Load read plus whatever callers
 * added since, and compare key paths and value names case-insensitively through
 * RegistryNamesEqual.
 */
#include "platform/sys/registry_file.h"

#include "platform/sys/log.h"

#include <unistd.h>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace korvi::sys {

namespace {

// Strips leading and trailing whitespace. This also drops the carriage return that a CRLF file
// leaves at the end of each line read in binary mode.
std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

// Reads a quoted string starting at s[pos] == '"'; advances pos past the closing quote.
bool ReadQuoted(const std::string& s, size_t& pos, std::string& out)
{
    if (pos >= s.size() || s[pos] != '"')
        return false;
    out.clear();
    for (++pos; pos < s.size(); ++pos) {
        if (s[pos] == '\\' && pos + 1 < s.size()) {
            out += s[++pos];
        } else if (s[pos] == '"') {
            ++pos;
            return true;
        } else {
            out += s[pos];
        }
    }
    // Reaching the end without a closing quote fails, and out then holds the partial text.
    return false;
}

// Inverse of ReadQuoted: quotes and backslashes get a backslash in front, so a"b becomes "a\"b"
// with the surrounding quotes.
std::string Quote(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

// Parses one value line, either "name"="text" or "name"=dword:hex, and fills name, type and the
// matching field. No whitespace is allowed around the equals sign, and anything after the closing
// quote of a text value is ignored.
bool ParseValueLine(const std::string& line, RegistryValue& value)
{
    size_t pos = 0;
    if (!ReadQuoted(line, pos, value.name) || pos >= line.size() || line[pos] != '=')
        return false;
    ++pos;
    if (pos < line.size() && line[pos] == '"') {
        value.type = 1;  // REG_SZ
        return ReadQuoted(line, pos, value.text);
    }
    const std::string rest = line.substr(pos);
    if (rest.rfind("dword:", 0) != 0)
        return false;
    // At most eight hex digits are accepted, so the number fits a DWORD without overflow. For
    // example, dword:0000002a gives 42 and dword:FFFFFFFF gives 4294967295.
    const std::string hex = rest.substr(6);
    if (hex.empty() || hex.size() > 8)
        return false;
    DWORD n = 0;
    for (char c : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
        n = n * 16 +
            static_cast<DWORD>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10);
    }
    value.type = 4;  // REG_DWORD
    value.number = n;
    return true;
}

}  // namespace

// Lengths are compared first. Each byte is widened to unsigned char before tolower, so bytes above
// 0x7F are never passed as negative values.
bool RegistryNamesEqual(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

RegistryFile::RegistryFile(std::string filePath, std::string hiveName)
    : filePath_(std::move(filePath)), hiveName_(std::move(hiveName))
{
}

bool RegistryFile::Load()
{
    // Every Load starts from nothing, so sections added in memory but not saved are dropped.
    sections_.clear();
    std::ifstream in(filePath_, std::ios::binary);
    // A file that exists but cannot be opened is a failure. A file that does not exist leaves an
    // empty hive and succeeds.
    if (!in)
        return !std::filesystem::exists(filePath_);
    std::string line;
    RegistrySection* current = nullptr;
    // With hive HKCU, the header [hkcu\Software\Korvi] matches the prefix "HKCU\"
    // case-insensitively and yields the section path Software\Korvi.
    const std::string prefix = hiveName_ + "\\";
    while (std::getline(in, line)) {
        line = Trim(line);
        // Blank lines and lines beginning with ';' or '#' are skipped as comments.
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            const std::string full = line.substr(1, line.size() - 2);
            current = nullptr;
            // Headers of other hives, or of the bare hive, leave current null, so their value
            // lines are skipped. A repeated header is merged into the section seen first. current
            // is reset at every header because a pointer into sections_ becomes invalid once a
            // later AddSection grows the vector.
            if (full.size() > prefix.size() && RegistryNamesEqual(full.substr(0, prefix.size()), prefix))
                current = &AddSection(full.substr(prefix.size()));
            continue;
        }
        RegistryValue value;
        // Lines that fail to parse, or that come before any matching header, are skipped silently.
        // A value name already present in the section is overwritten in place, so the last
        // occurrence in the file wins. Clearing value.name marks the value as consumed so it is
        // not appended as well.
        if (current && ParseValueLine(line, value)) {
            for (auto& v : current->values) {
                if (RegistryNamesEqual(v.name, value.name)) {
                    v = value;
                    value.name.clear();
                }
            }
            if (!value.name.empty())
                current->values.push_back(value);
        }
    }
    return true;
}

bool RegistryFile::Save() const
{
    // Each section is written as its header, then one line per value, then a blank line. DWORD
    // values come out as eight lowercase hex digits; every other type is written as quoted text.
    std::ostringstream text;
    for (const auto& section : sections_) {
        text << '[' << hiveName_ << '\\' << section.path << "]\n";
        for (const auto& v : section.values) {
            text << Quote(v.name) << '=';
            if (v.type == 4) {
                char hex[16];
                std::snprintf(hex, sizeof hex, "dword:%08x", v.number);
                text << hex;
            } else {
                text << Quote(v.text);
            }
            text << '\n';
        }
        text << '\n';
    }
    std::error_code ec;
    const std::filesystem::path target(filePath_);
    // A failure to create the folder is ignored here; it shows up when the temporary file cannot
    // be opened.
    std::filesystem::create_directories(target.parent_path(), ec);
    // The temporary name carries the process id, so two instances saving at once write separate
    // files, and the last rename wins.
    const std::string temp = filePath_ + ".tmp" + std::to_string(getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            LogF(kLogSys, LogLevel::Warning, "cannot write %s", temp.c_str());
            return false;
        }
        const std::string bytes = text.str();
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        // Checking the stream after flush catches a failed write, and the partial temporary file
        // is then removed.
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            LogF(kLogSys, LogLevel::Warning, "cannot write %s", temp.c_str());
            return false;
        }
    }
    // On POSIX, rename replaces the target in one step, so a reader sees either the old file or
    // the new one, never a half-written one.
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        LogF(kLogSys, LogLevel::Warning, "cannot replace %s: %s", filePath_.c_str(), ec.message().c_str());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

bool RegistryFile::KeyExists(const std::string& path) const
{
    // The path "SOFTWARE" matches a section "SOFTWARE" or "software\Korvi" but not "SOFTWAREX",
    // because a descendant must continue with a backslash right after the prefix.
    for (const auto& s : sections_) {
        if (RegistryNamesEqual(s.path, path))
            return true;
        if (s.path.size() > path.size() && s.path[path.size()] == '\\' &&
            RegistryNamesEqual(s.path.substr(0, path.size()), path))
            return true;
    }
    return false;
}

// The returned pointer stays valid only until AddSection next appends to sections_.
RegistrySection* RegistryFile::FindSection(const std::string& path)
{
    for (auto& s : sections_) {
        if (RegistryNamesEqual(s.path, path))
            return &s;
    }
    return nullptr;
}

// Returns the existing section when the path is already present in any letter case, so each path
// appears only once.
RegistrySection& RegistryFile::AddSection(const std::string& path)
{
    if (auto* s = FindSection(path))
        return *s;
    sections_.push_back(RegistrySection{path, {}});
    return sections_.back();
}

}  // namespace korvi::sys

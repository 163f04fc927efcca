// A buffered text file of UTF-8 lines, as the settings files are stored: lines end in LF or
// CR LF when read and in CR LF when written. Text stays UTF-8 bytes in both directions, so a line
// read in pieces is joined without damaging characters that straddle a piece boundary.
// Errors are results, never exceptions: each operation says whether it worked.
#pragma once
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace korvi::settings {

class CStdioFile_UTF8 {
public:
    enum class ReadStatus { kLine, kEnd, kError };

    static constexpr size_t kPieceBytes = 512;

    CStdioFile_UTF8() = default;
    explicit CStdioFile_UTF8(std::FILE* adopted);  // takes ownership; closed with the object
    ~CStdioFile_UTF8();
    CStdioFile_UTF8(const CStdioFile_UTF8&) = delete;
    CStdioFile_UTF8& operator=(const CStdioFile_UTF8&) = delete;

    // Opens an existing file without blocking: FIFOs, sockets and devices are refused, since
    // a settings path that names one could stall the caller forever.
    bool OpenForReading(const std::filesystem::path& path);
    bool IsOpen() const { return file_ != nullptr; }

    // Once more than `bytes` have been read, further reads fail: the most a caller will hold of
    // a file that is not what it should be.
    void LimitReading(size_t bytes) { readLimit_ = bytes; }

    // Keeps the position after EF BB BF when the file starts with them, else returns to the
    // start. False on a read error.
    bool SkipUtf8Bom();

    // The C fgets rule: at most size - 1 bytes, up to and including the next LF (a CR before
    // an LF is dropped), then a terminating zero. `length` is the number of bytes stored, which
    // may include zero bytes from the file.
    ReadStatus ReadString(char* buffer, size_t size, size_t& length);

    // One whole line without its line end, read in pieces of kPieceBytes. A CR that ends the
    // file counts as a line end too, so a file cut inside its last CR LF loses nothing.
    ReadStatus ReadString(std::string& line);

    // Writes the text with each LF as CR LF.
    bool WriteString(std::string_view text);

    // Writes the bytes as they are.
    bool WriteBytes(std::string_view bytes);

    // Pushes buffered bytes to the file and the file to its device.
    bool Flush();

    // False when any earlier write failed or closing reported an error.
    bool Close();

private:
    int ReadTextChar();  // a byte, CR LF as LF; EOF at the end or on an error

    std::FILE* file_ = nullptr;
    bool failed_ = false;
    size_t bytesRead_ = 0;
    size_t readLimit_ = static_cast<size_t>(-1);
};

}  // namespace korvi::settings

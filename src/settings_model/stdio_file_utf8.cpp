// The UTF-8 line file over C stdio, with CR LF translation and error results.
#include "stdio_file_utf8.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace korvi::settings {

CStdioFile_UTF8::CStdioFile_UTF8(std::FILE* adopted) : file_(adopted) {}

CStdioFile_UTF8::~CStdioFile_UTF8()
{
    if (file_)
        std::fclose(file_);
}

// Opening with O_NONBLOCK keeps open() from hanging on a FIFO that has no writer. FIFOs, sockets
// and devices are then refused, and O_NONBLOCK is cleared for a regular file so later reads block
// normally. Returns false if a file is already open.
bool CStdioFile_UTF8::OpenForReading(const std::filesystem::path& path)
{
    if (file_)
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    // A failed fstat counts as a special file: flags becomes -1 and the refusal path closes the
    // descriptor.
    const bool blocking = fstat(fd, &info) != 0 || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode) ||
                          S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode);
    const int flags = blocking ? -1 : fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return false;
    }
    // On success the FILE owns the descriptor and fclose releases it; only a failed fdopen closes
    // it here.
    file_ = fdopen(fd, "rb");
    if (!file_) {
        ::close(fd);
        return false;
    }
    failed_ = false;
    bytesRead_ = 0;
    return true;
}

// After a BOM, bytesRead_ stays at 3, so those bytes count toward the read limit. Without a BOM
// the count goes back to 0.
bool CStdioFile_UTF8::SkipUtf8Bom()
{
    if (!file_ || std::fseek(file_, 0, SEEK_SET) != 0)
        return false;
    unsigned char head[3] = {};
    const size_t got = std::fread(head, 1, sizeof head, file_);
    if (std::ferror(file_))
        return false;
    bytesRead_ = got;
    if (got == 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF)
        return true;
    // A file shorter than three bytes leaves the end-of-file flag set; clearerr lets the next
    // reads start again from the beginning.
    std::clearerr(file_);
    bytesRead_ = 0;
    return std::fseek(file_, 0, SEEK_SET) == 0;
}

// Every byte counts toward readLimit_; the first byte past it sets failed_, so every later
// ReadString returns kError.
int CStdioFile_UTF8::ReadTextChar()
{
    const int c = std::getc(file_);
    if (c == EOF)
        return EOF;
    if (++bytesRead_ > readLimit_) {
        failed_ = true;
        return EOF;
    }
    if (c != '\r')
        return c;
    const int next = std::getc(file_);
    if (next == '\n') {
        ++bytesRead_;
        return '\n';
    }
    // A CR that is the last byte of the file becomes a line end, unless the stream reported an
    // error.
    if (next == EOF)
        return std::ferror(file_) ? EOF : '\n';
    // A CR followed by any other byte is kept, and that byte is pushed back for the next call.
    std::ungetc(next, file_);
    return '\r';
}

CStdioFile_UTF8::ReadStatus CStdioFile_UTF8::ReadString(char* buffer, size_t size, size_t& length)
{
    length = 0;
    if (!file_ || failed_ || size == 0)
        return ReadStatus::kError;
    while (length + 1 < size) {
        const int c = ReadTextChar();
        if (c == EOF)
            break;
        buffer[length++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    buffer[length] = '\0';
    if (failed_ || std::ferror(file_)) {
        failed_ = true;
        return ReadStatus::kError;
    }
    // kEnd only when nothing was stored and the buffer had room for at least one byte; with size 1
    // the result is kLine with an empty string.
    return length == 0 && size > 1 ? ReadStatus::kEnd : ReadStatus::kLine;
}

CStdioFile_UTF8::ReadStatus CStdioFile_UTF8::ReadString(std::string& line)
{
    line.clear();
    bool anything = false;
    char piece[kPieceBytes + 1];
    for (;;) {
        size_t length = 0;
        const ReadStatus status = ReadString(piece, sizeof piece, length);
        if (status == ReadStatus::kError)
            return status;
        if (status == ReadStatus::kEnd)
            break;
        anything = true;
        line.append(piece, length);
        // A full piece without LF means the line goes on. For example, a 1200-byte line is read as
        // 512 + 512 + 176 bytes.
        if (length < kPieceBytes || piece[length - 1] == '\n')
            break;
    }
    if (!anything)
        return ReadStatus::kEnd;
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    return ReadStatus::kLine;
}

// A CR is added before every LF, so text that already holds CR LF is written as CR CR LF.
bool CStdioFile_UTF8::WriteString(std::string_view text)
{
    if (!file_ || failed_)
        return false;
    std::string translated;
    translated.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n')
            translated += '\r';
        translated += c;
    }
    // A short write sets failed_, after which every write, Flush and Close reports failure.
    if (std::fwrite(translated.data(), 1, translated.size(), file_) != translated.size())
        failed_ = true;
    return !failed_;
}

bool CStdioFile_UTF8::WriteBytes(std::string_view bytes)
{
    if (!file_ || failed_)
        return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        failed_ = true;
    return !failed_;
}

bool CStdioFile_UTF8::Flush()
{
    if (!file_ || failed_)
        return false;
    if (std::fflush(file_) != 0) {
        failed_ = true;
        return false;
    }
    // A stream without a descriptor has no device to reach; a file system without fsync
    // (EINVAL, ENOSYS) offers nothing stronger than what fflush did.
    const int fd = fileno(file_);
    // Any other fsync error marks the file failed, like an fflush error.
    if (fd >= 0 && fsync(fd) != 0 && errno != EINVAL && errno != ENOSYS) {
        failed_ = true;
        return false;
    }
    return true;
}

// fclose always runs and file_ is cleared, so the destructor does not close the stream a second
// time.
bool CStdioFile_UTF8::Close()
{
    if (!file_)
        return false;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return closed && !failed_;
}

}  // namespace korvi::settings

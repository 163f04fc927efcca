// Recording files and a fixed time zone for the catalogue's tests. Files are sparse: a test's
// card of gigabytes costs nothing.
#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace korvi::test {

// 2 May 2013, 10:10:10 in Seoul (UTC+9), when the example event was recorded.
constexpr std::int64_t kMay2nd2013 = 1367457010;

// Creates (or resizes) `folder/name` as a file of `bytes` bytes last written at `modified`.
inline std::filesystem::path MakeRecording(const std::filesystem::path& folder, const std::string& name,
                                           std::uint64_t bytes, std::int64_t modified = kMay2nd2013)
{
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / name;
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot create " + file.string());
    const timespec times[2] = {{static_cast<time_t>(modified), 0}, {static_cast<time_t>(modified), 0}};
    const bool ok = ftruncate(fd, static_cast<off_t>(bytes)) == 0 && futimens(fd, times) == 0;
    close(fd);
    if (!ok)
        throw std::runtime_error("cannot size " + file.string());
    return file;
}

// Local time is Seoul's (UTC+9, no summer time) while the object lives, so the texts made from
// local time are the same on every machine. Child processes inherit it.
class SeoulTime {
public:
    SeoulTime()
    {
        if (const char* tz = std::getenv("TZ"))
            previous_ = tz;
        setenv("TZ", "KST-9", 1);
        tzset();
    }
    ~SeoulTime()
    {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    SeoulTime(const SeoulTime&) = delete;
    SeoulTime& operator=(const SeoulTime&) = delete;

private:
    std::optional<std::string> previous_;
};

}  // namespace korvi::test

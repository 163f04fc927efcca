// A temporary folder for one test, removed with everything in it when the object dies.
#pragma once
#include <filesystem>
#include <string>

namespace korvi::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Writes bytes to a file below the folder, creating parent folders.
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& file);

// Root of the third-party data files shared by the project.
std::filesystem::path RealData(const std::string& relative);

}  // namespace korvi::test

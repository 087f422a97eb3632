#pragma once

#include <filesystem>
#include <string_view>

namespace Testing {

// A fresh directory under the system's temporary folder, unique to this
// process and object, removed with everything in it when the object goes.
class TempFolder {
public:
    explicit TempFolder(std::string_view tag = "test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }
    // Writes the bytes to a file under the folder, making its parent folders.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

}  // namespace Testing

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes. Each one is new (mkdtemp), so tests may run in parallel
// processes; `tag` only makes the name easier to recognise.
class TempFolder {
public:
    explicit TempFolder(std::string_view tag = "test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

    // Writes `text` to path()/relative as it is, making the folders on the way.
    void Write(const std::filesystem::path& relative, std::string_view text) const;
    // The whole file, empty when it is missing.
    std::string Read(const std::filesystem::path& relative) const;
    // The file's lines without their line ends; none when it is missing.
    std::vector<std::string> Lines(const std::filesystem::path& relative) const;
    // Names of the entries directly in the folder that start with `prefix`, sorted.
    std::vector<std::string> Named(std::string_view prefix) const;

private:
    std::filesystem::path path_;
};

}  // namespace test_support

/*
 * Lets storage tests stage files and environment variables and inspect what lands on disk. A test
 * holds an `EnvOverride` in scope, writes raw bytes, runs the code it checks, then reads bytes
 * back or lists entries by prefix.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace engine::storage_test {

// The shared scratch folder and log capture.
using test_support::LogCapture;
using test_support::TempFolder;

// Sets or unsets an environment variable and puts the old value back afterwards.
class EnvOverride {
public:
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied before `Apply`, since `setenv` may invalidate the pointer from
        // `getenv`. A variable that was not set leaves `old_` empty, so the destructor unsets it
        // instead of setting an empty string.
        if (const char* old = std::getenv(name)) old_ = old;
        Apply(value);
    }
    ~EnvOverride() { Apply(old_); }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value)
            ::setenv(name_.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }

    std::string name_;
    std::optional<std::string> old_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every entry of a folder whose name starts with `prefix`.
inline std::vector<std::filesystem::path> EntriesStartingWith(const std::filesystem::path& dir,
                                                              const std::string& prefix) {
    std::vector<std::filesystem::path> out;
    // The iterator gives entries in no specified order, so callers must not rely on their
    // positions.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) out.push_back(entry.path());
    return out;
}

}  // namespace engine::storage_test

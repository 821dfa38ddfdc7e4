#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "engine/assets/JsonValue.h"

namespace engine {
class Clock;
class ContentNode;
}  // namespace engine

namespace sdk {

// One JSON state file of the sdk in the data folder. A file that cannot be read is
// never overwritten: it is moved aside first, so the user keeps a copy to look at.
class DataFile {
public:
    explicit DataFile(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& path() const { return path_; }

    // Hands the file's content to `read`, which throws engine::ContentError for content
    // it cannot use. True when read; false when there is no file, or when the file could
    // not be opened, was not JSON or was refused by `read`: then it is moved to
    // "<name>.damaged-YYYYMMDD-HHMMSS" (local time of `clock`), the move is logged as an
    // error, and the caller starts afresh.
    bool Load(const std::function<void(const engine::ContentNode&)>& read, const engine::Clock& clock);

    // Writes `<name>.tmp`, flushes it to disk and renames it over the file, so the file
    // is always either the old or the new text. Logs and returns false on failure, and
    // refuses while a damaged file could not be moved aside.
    bool Save(const engine::JsonValue& value) const;

    // Where Load moved a damaged file, if it did.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

    // The first free "<file>.damaged-<stamp>" name, "-1", "-2"... added when taken.
    static std::filesystem::path DamagedPath(const std::filesystem::path& file, const engine::Clock& clock);

private:
    void MoveAside(const std::string& reason, const engine::Clock& clock);

    std::filesystem::path path_;
    std::optional<std::filesystem::path> movedAside_;
    // Set when a damaged file could not be moved: it is then never written over.
    bool blocked_ = false;
};

}  // namespace sdk

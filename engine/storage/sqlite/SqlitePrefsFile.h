#pragma once

#include <array>
#include <ctime>
#include <filesystem>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "engine/storage/PrefValue.h"

namespace engine {

// The table prefs(key TEXT PRIMARY KEY, value NOT NULL) in one SQLite file, kept in
// WAL mode with full sync so that every commit survives a crash whole or not at all.
// Strings go in as TEXT, ints as INTEGER, floats as REAL, which is how a read knows
// the type again.
class SqlitePrefsFile {
public:
    // One change of a commit: the value to store, or null to delete the key.
    // Points into the caller's table and is only used during Commit.
    struct Change {
        std::string_view key;
        const PrefValue* value = nullptr;
    };

    // Opens or creates the file and fills `loaded` with every row. A file that is not
    // a usable prefs database (not a database, truncated, corrupt, foreign table
    // layout) is moved aside with its -wal/-shm files under DamagedPath, never
    // deleted, and a fresh file is started; the move is logged as an error naming
    // both paths. Throws StorageError naming the file when it cannot be opened for
    // writing or the damaged file cannot be moved.
    SqlitePrefsFile(std::filesystem::path file, PrefTable& loaded);
    ~SqlitePrefsFile();

    SqlitePrefsFile(const SqlitePrefsFile&) = delete;
    SqlitePrefsFile& operator=(const SqlitePrefsFile&) = delete;

    const std::filesystem::path& path() const { return file_; }

    // Clears the table if `clearAll`, then applies `changes` in order, all in one
    // committed transaction. On failure nothing is applied and `error` says why.
    bool Commit(bool clearAll, std::span<const Change> changes, std::string& error);

    // First free name "<file>.damaged-YYYYMMDD-HHMMSS", then with "-1", "-2"... added;
    // free means no file of that name nor its -wal or -shm exists.
    static std::filesystem::path DamagedPath(const std::filesystem::path& file, const std::tm& localTime);

private:
    struct Connection;
    // Whether prefs.sqlite3-wal and -shm were there before we opened the file.
    using SideFiles = std::array<bool, 2>;

    void OpenAndLoad(PrefTable& loaded);
    std::filesystem::path MoveAside(const SideFiles& found);
    // Copies the row of `key` to the first free "<key>.unreadable[-N]", within the
    // open transaction.
    bool KeepAside(std::string_view key, std::string& aside, std::string& error);

    std::filesystem::path file_;
    std::unique_ptr<Connection> db_;
    // Keys whose stored value is of a type this store does not read (a BLOB, an
    // integer past int): kept aside before the key is first written.
    std::set<std::string, std::less<>> unreadable_;
};

}  // namespace engine

#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/storage/PrefValue.h"
#include "engine/storage/StorageError.h"

namespace engine {

class SqlitePrefsFile;

// The game's key-value preferences, kept in <data folder>/prefs.sqlite3.
//
// Every Set is visible to Gets at once and stays pending until Save(), which writes
// all pending changes in one committed transaction: after a crash the file holds
// either all of a save or none of it. The destructor saves what is still pending, as
// the game saves on quit. A Get of a key stored with another type returns the default.
//
// Opening: the constructor throws StorageError, whose message names the path, when
// the data folder cannot be created or written or the file cannot be opened for
// writing. A file that is not a readable preference database is not an error: it is
// moved aside as prefs.sqlite3.damaged-<YYYYMMDD-HHMMSS> (with its -wal/-shm files),
// logged through Log::Error, and the store starts empty.
//
// Used from one thread; two stores on the same folder do not see each other's
// changes until reopened.
class PlayerPrefs {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    explicit PlayerPrefs(const std::filesystem::path& dataDir);
    ~PlayerPrefs();

    PlayerPrefs(const PlayerPrefs&) = delete;
    PlayerPrefs& operator=(const PlayerPrefs&) = delete;

    // $XDG_DATA_HOME/hidehunt, or ~/.local/share/hidehunt when XDG_DATA_HOME is unset,
    // empty or relative (such values are to be ignored). Throws StorageError when no
    // home folder can be found either.
    static std::filesystem::path DefaultDataDir();

    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    // NaN cannot be stored; it is refused with a warning and the key keeps its value.
    void SetFloat(std::string_view key, float value);

    // The value as it was set, whatever its type; none when the key is not there.
    std::optional<PrefValue> GetValue(std::string_view key) const;
    void SetValue(std::string_view key, PrefValue value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every pending change in one transaction. On failure logs an error, keeps
    // the changes pending for the next Save and returns false.
    bool Save();
    // Why the last Save failed; empty when it succeeded (or none was tried).
    const std::string& lastSaveError() const { return lastSaveError_; }
    bool HasUnsavedChanges() const { return !dirty_.empty() || clearAllPending_; }

    const std::filesystem::path& filePath() const { return file_; }

private:
    void Set(std::string_view key, PrefValue value);

    std::filesystem::path file_;
    std::unique_ptr<SqlitePrefsFile> store_;
    PrefTable values_;
    // Keys changed since the last save; whether each is stored or deleted is read from
    // values_ at save time.
    std::set<std::string, std::less<>> dirty_;
    bool clearAllPending_ = false;
    std::string lastSaveError_;
};

}  // namespace engine

/*
 * Keeps the game's preferences in memory and writes the changed ones to disk on request. The
 * constructor makes the data folder usable, then opens the store, which fills values_ with the
 * saved rows. Gets answer from values_ alone; setters and deletes change it at once and note the
 * key in dirty_ or raise clearAllPending_. Save turns those notes into one Commit and drops them
 * only when it succeeds, so a failed save can be repeated in full.
 */
#include "engine/storage/PlayerPrefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/sqlite/SqlitePrefsFile.h"

namespace engine {
namespace {

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// HOME wins over the account database, and an empty HOME counts as unset. An empty path means
// neither gave a folder, which DefaultDataDir turns into a StorageError.
std::filesystem::path HomeDir() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    // HOME is missing under some service managers; the account database still knows.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 with found left null when the user has no entry, so both are tested.
    // pw_dir points into buffer, so it is copied into the returned path before buffer goes away.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && *found->pw_dir != '\0')
        return found->pw_dir;
    return {};
}

void PrepareFolder(const std::filesystem::path& dataDir) {
    std::error_code ec;
    if (std::filesystem::exists(dataDir, ec) && !std::filesystem::is_directory(dataDir, ec))
        throw StorageError("data folder " + Quoted(dataDir) + " exists but is not a folder");
    std::filesystem::create_directories(dataDir, ec);
    if (ec) throw StorageError("cannot create data folder " + Quoted(dataDir) + ": " + ec.message());
    if (!std::filesystem::is_directory(dataDir, ec))
        throw StorageError("data folder " + Quoted(dataDir) + " exists but is not a folder");
    if (::access(dataDir.c_str(), W_OK | X_OK) != 0)
        throw StorageError("data folder " + Quoted(dataDir) +
                           " is not writable: " + std::error_code(errno, std::generic_category()).message());
}

// Null for a missing key and for one held with another type, so the Gets treat both alike: after
// SetInt(k, 3), GetFloat(k, 1.5f) gives 1.5.
template <typename T>
const T* Find(const PrefTable& values, std::string_view key) {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

PlayerPrefs::PlayerPrefs(const std::filesystem::path& dataDir) : file_(dataDir / kFileName) {
    PrepareFolder(dataDir);
    // Opened in the body, not the initializer list: the folder has to exist first, and values_ is
    // declared after store_, so it is constructed only by now.
    store_ = std::make_unique<SqlitePrefsFile>(file_, values_);
}

PlayerPrefs::~PlayerPrefs() {
    if (HasUnsavedChanges()) {
        if (!Save()) Log::Error("preference changes that could not be saved to " + Quoted(file_) + " are lost");
    }
}

std::filesystem::path PlayerPrefs::DefaultDataDir() {
    // Relative values are to be ignored, so a stray setting cannot scatter saves
    // relative to wherever the game was started.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        const std::filesystem::path base = xdg;
        if (base.is_absolute()) return base / "hidehunt";
    }
    const std::filesystem::path home = HomeDir();
    if (home.empty())
        throw StorageError("cannot find a data folder: neither XDG_DATA_HOME nor HOME is set; pass --data-dir");
    return home / ".local" / "share" / "hidehunt";
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = Find<std::string>(values_, key);
    return v ? *v : std::string(defaultValue);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) const {
    const int* v = Find<int>(values_, key);
    return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) const {
    const float* v = Find<float>(values_, key);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PlayerPrefs::SetInt(std::string_view key, int value) { Set(key, value); }

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    // Refused here because Commit gives up the whole transaction on a NaN, and one left pending
    // would fail each later save as well.
    if (std::isnan(value)) {
        Log::Warning("PlayerPrefs: SetFloat('" + std::string(key) + "') ignored: NaN cannot be stored");
        return;
    }
    Set(key, value);
}

void PlayerPrefs::Set(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    dirty_.emplace(key);
}

std::optional<PrefValue> PlayerPrefs::GetValue(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? std::nullopt : std::optional<PrefValue>(it->second);
}

void PlayerPrefs::SetValue(std::string_view key, PrefValue value) {
    if (const float* f = std::get_if<float>(&value)) {
        SetFloat(key, *f);
        return;
    }
    Set(key, std::move(value));
}

bool PlayerPrefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PlayerPrefs::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_.emplace(key);
}

void PlayerPrefs::DeleteAll() {
    // Earlier marks are dropped because clearing the table covers them. Keys set after this are
    // marked again and written after the clear, in the same commit.
    values_.clear();
    dirty_.clear();
    clearAllPending_ = true;
}

bool PlayerPrefs::Save() {
    if (dirty_.empty() && !clearAllPending_) return true;

    std::vector<SqlitePrefsFile::Change> changes;
    changes.reserve(dirty_.size());
    for (const std::string& key : dirty_) {
        const auto it = values_.find(key);
        // The change points at the strings in dirty_ and the values in values_, so neither may be
        // altered until Commit returns. As dirty_ is a set, a key set to 1 and then 2 is sent
        // once, with 2.
        changes.push_back({key, it == values_.end() ? nullptr : &it->second});
    }
    std::string error;
    if (!store_->Commit(clearAllPending_, changes, error)) {
        lastSaveError_ = error.empty() ? "the file could not be written" : error;
        Log::Error("could not save preferences to " + Quoted(file_) + ": " + error + " (" +
                   std::to_string(changes.size()) + " changes kept for the next save)");
        return false;
    }
    dirty_.clear();
    clearAllPending_ = false;
    lastSaveError_.clear();
    return true;
}

}  // namespace engine

/*
 * Moves the save record between memory and one JSON text in the preference store, and never lets a
 * text it could not fully use vanish. LoadData sorts what it finds into nothing, unreadable,
 * repaired or sound; an unreadable value is moved to a key of its own, and a repaired one is
 * copied there while the original stays. LoadOrCreate builds on this at start-up, adding the
 * repair of counters and the check against the configuration. The store is flushed after each
 * backup and each save.
 */
#include "game/data/Database.h"

#include <cstdio>
#include <string>

#include "engine/assets/JsonParseError.h"
#include "engine/assets/JsonRecordReader.h"
#include "engine/assets/JsonRecordWriter.h"
#include "engine/assets/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/data/GameConfig.h"

namespace game {
namespace {

// Fixed-width fields, largest unit first, make the keys of one kind sort by time as plain text.
std::string Stamp(const engine::DateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year(), t.month(), t.day(), t.hour(), t.minute(),
                  t.second());
    return text;
}

// Keeps an unreadable value, of whatever type, where nothing overwrites it.
std::string KeepDamaged(engine::PlayerPrefs& prefs, engine::PrefValue value, const engine::Clock& clock) {
    const std::string base = std::string(Database::dataKey) + std::string(Database::damagedSuffix) + Stamp(clock.Now());
    std::string key = base;
    // Two backups within one second would share a key, so the second gets "-2", the third "-3",
    // and the earlier ones stay as they are.
    for (int n = 2; prefs.HasKey(key); ++n) key = base + "-" + std::to_string(n);
    // The copy is written before the original is deleted, and one flush then covers both. The
    // value keeps its own type, so a stored number is kept as a number.
    prefs.SetValue(key, std::move(value));
    prefs.DeleteKey(Database::dataKey);
    prefs.Save();
    return key;
}

// One line per repaired field, except that a run of one kind of problem in one
// place (a map full of unknown keys) is told once with its count.
class IssueLog {
public:
    void Add(const engine::JsonReadIssue& issue) {
        ++count_;
        // The kind is the path plus the problem up to its first quotation mark, so two problems
        // that differ only in a quoted name count as one kind. Without a quotation mark the whole
        // problem is compared.
        const std::string kind = issue.path + ": " + issue.problem.substr(0, issue.problem.find('"'));
        if (kind == lastKind_) {
            ++repeats_;
            return;
        }
        // Must run before lastKind_ changes, because the summary of repeats names the old kind.
        // Five issues of one kind give one full line and then "4 more like it".
        Flush();
        lastKind_ = kind;
        engine::Log::Warning("GameData: " + issue.message());
    }
    void Flush() {
        if (repeats_ > 0)
            engine::Log::Warning("GameData: " + lastKind_ + "... " + std::to_string(repeats_) + " more like it");
        repeats_ = 0;
        lastKind_.clear();
    }
    ~IssueLog() { Flush(); }
    int count() const { return count_; }

private:
    int count_ = 0;
    std::string lastKind_;
    int repeats_ = 0;
};

// Keeps a copy of a text that loading changed; the record itself stays.
std::string KeepRepaired(engine::PlayerPrefs& prefs, const std::string& text, const engine::Clock& clock) {
    const std::string base =
        std::string(Database::dataKey) + std::string(Database::repairedSuffix) + Stamp(clock.Now());
    std::string key = base;
    for (int n = 2; prefs.HasKey(key); ++n) key = base + "-" + std::to_string(n);
    prefs.SetString(key, text);
    prefs.Save();
    return key;
}

// A whole part of the record stored as null would silently become its defaults.
int NullParts(const engine::JsonValue& root) {
    int found = 0;
    for (const char* part : {"user", "setting"})
        if (const engine::JsonValue* value = root.Find(part); value && value->isNull()) {
            engine::Log::Warning(std::string("GameData: ") + part +
                                 ": expected an object, got null; its defaults are used");
            ++found;
        }
    return found;
}

}  // namespace

std::string Database::ToJson(const GameData& data, const engine::Clock& clock) {
    return engine::JsonRecordWriter::Write(data, clock);
}

// Works on the text alone: repairs are logged, the last summary by the IssueLog destructor, but no
// copy is kept, and a parse error goes on to the caller.
GameData Database::FromJson(std::string_view text, const engine::Clock& clock) {
    const engine::JsonValue root = engine::JsonValue::Parse(text);
    GameData data(clock);
    IssueLog issues;
    engine::JsonRecordReader::ReadParsed(
        root, data, [&issues](const engine::JsonReadIssue& issue) { issues.Add(issue); }, clock);
    return data;
}

std::optional<GameData> Database::LoadData(engine::PlayerPrefs& prefs, const engine::Clock& clock) {
    const std::optional<engine::PrefValue> stored = prefs.GetValue(dataKey);
    if (!stored) return std::nullopt;
    const std::string* storedText = std::get_if<std::string>(&*stored);
    if (!storedText) {
        const std::string backup = KeepDamaged(prefs, *stored, clock);
        engine::Log::Error("GameData: the stored record is a number, not a text; it is kept under \"" + backup +
                           "\" and a new record is started");
        return std::nullopt;
    }
    const std::string& text = *storedText;
    std::string problem;
    try {
        const engine::JsonValue root = engine::JsonValue::Parse(text);
        if (root.isObject()) {
            GameData data(clock);
            IssueLog issues;
            engine::JsonRecordReader::ReadParsed(
                root, data, [&issues](const engine::JsonReadIssue& issue) { issues.Add(issue); }, clock);
            // Flushed by hand so that the pending summary comes out before the lines about null
            // parts and the kept copy.
            issues.Flush();
            if (issues.count() + NullParts(root) > 0) {
                const std::string kept = KeepRepaired(prefs, text, clock);
                engine::Log::Warning("GameData: the stored text before these repairs is kept under \"" + kept + "\"");
            }
            return data;
        }
        problem = "expected a JSON object, got " + root.Summary();
    } catch (const engine::JsonParseError& error) {
        problem = error.what();
    }
    const std::string backup = KeepDamaged(prefs, text, clock);
    engine::Log::Error("GameData: the stored record cannot be read (" + problem + "); it is kept under \"" + backup +
                       "\" and a new record is started");
    return std::nullopt;
}

bool Database::SaveData(engine::PlayerPrefs& prefs, const GameData& data, const engine::Clock& clock) {
    prefs.SetString(dataKey, ToJson(data, clock));
    return prefs.Save();
}

GameData Database::LoadOrCreate(engine::PlayerPrefs& prefs, const GameConfig& config, const engine::Clock& clock) {
    std::optional<GameData> loaded = LoadData(prefs, clock);
    if (!loaded) {
        loaded.emplace(clock);
        SaveData(prefs, *loaded, clock);
    } else if (loaded->user.RepairCounters() > 0) {
        // The counters were repaired in memory only, so the store still holds the text as it was
        // loaded. If LoadData has just kept a copy in the same second, this one gets the next free
        // number.
        const std::string kept = KeepRepaired(prefs, prefs.GetString(dataKey), clock);
        engine::Log::Warning("GameData: the stored text before these repairs is kept under \"" + kept + "\"");
    }
    // Runs after a new record's first save, so what it changes reaches the store with a later
    // SaveData.
    loaded->user.VerifyData(config);
    return std::move(*loaded);
}

}  // namespace game

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/text/Clock.h"
#include "game/data/GameData.h"

namespace engine {
class PlayerPrefs;
}

namespace game {

class GameConfig;

// Loads and saves the save record: one JSON text under dataKey in the
// preference store.
class Database {
public:
    Database() = delete;

    static constexpr std::string_view dataKey = "GameData";
    // A stored text that cannot be read is moved to dataKey + this + the local
    // time, "GameData.damaged-20250601-120000", and kept there.
    static constexpr std::string_view damagedSuffix = ".damaged-";
    // A stored text that loading had to repair (a field of the wrong type, a
    // counter out of range) is copied to dataKey + this + the local time before
    // the repaired record can overwrite it.
    static constexpr std::string_view repairedSuffix = ".repaired-";

    // The stored record, or nothing when there is none. The record's
    // constructor values stay for every member the text lacks; members of the
    // wrong type are logged and also keep them. A text that is not a JSON object
    // is moved to a backup key (logged as an error) and nothing is returned, so
    // the caller starts afresh without losing it.
    static std::optional<GameData> LoadData(engine::PlayerPrefs& prefs,
                                            const engine::Clock& clock = engine::Clock::System());
    // Writes the record and flushes the store at once; false (logged by the
    // store) when the store could not write.
    static bool SaveData(engine::PlayerPrefs& prefs, const GameData& data,
                         const engine::Clock& clock = engine::Clock::System());

    // The start-up step: the stored record, or a new one saved at once; then
    // VerifyData against the configuration in both cases. Counters out of their
    // range are repaired, and the stored text kept aside, as for a wrong type.
    static GameData LoadOrCreate(engine::PlayerPrefs& prefs, const GameConfig& config,
                                 const engine::Clock& clock = engine::Clock::System());

    // The record's stored text.
    static std::string ToJson(const GameData& data, const engine::Clock& clock = engine::Clock::System());
    // A record read from text as LoadData reads it; throws engine::JsonParseError
    // when the text is not JSON.
    static GameData FromJson(std::string_view text, const engine::Clock& clock = engine::Clock::System());
};

}  // namespace game

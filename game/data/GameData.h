#pragma once

#include "engine/text/Clock.h"
#include "game/data/SettingData.h"
#include "game/data/UserData.h"

namespace game {

// The player's whole persistent state: one record, stored as JSON text under
// "GameData" in the preference store (see Database).
class GameData {
public:
    explicit GameData(const engine::Clock& clock = engine::Clock::System()) : user(clock) {}

    SettingData setting;
    UserData user;

    template <class V>
    void Visit(V& v) {
        v("setting", setting);
        v("user", user);
    }

    friend bool operator==(const GameData&, const GameData&) = default;
};

}  // namespace game

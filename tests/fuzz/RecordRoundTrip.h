#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/JsonParseError.h"
#include "engine/text/DateTime.h"
#include "engine/text/FixedClock.h"
#include "game/data/Database.h"
#include "game/data/GameData.h"

namespace fuzz {

// Whatever text the store holds, the record read from it must save and read
// back to the same text: load, save, load, save agree. Text that is not JSON
// at all is refused with a parse error and proves nothing. False (and `why`)
// when the two saves differ.
inline bool RecordRoundTrips(std::string_view text, std::string& why) {
    static const engine::FixedClock clock = engine::FixedClock::AtLocal(engine::DateTime(2025, 6, 1, 12, 0, 0), 7200);
    game::GameData first;
    try {
        first = game::Database::FromJson(text, clock);
    } catch (const engine::JsonParseError&) {
        return true;
    }
    const std::string saved = game::Database::ToJson(first, clock);
    const std::string again = game::Database::ToJson(game::Database::FromJson(saved, clock), clock);
    if (saved == again) return true;
    why = "first save:\n" + saved + "\nsecond save:\n" + again;
    return false;
}

}  // namespace fuzz

#pragma once

#include "game/core/EnumNames.h"

namespace game {

// How the level being loaded or played is played.
enum class GameMode {
    Hunt = 0,
    Hide = 1,
    Bonus = 2,
};

template <>
struct EnumNames<GameMode> {
    static constexpr EnumEntry<GameMode> entries[] = {
        {GameMode::Hunt, "Hunt"},
        {GameMode::Hide, "Hide"},
        {GameMode::Bonus, "Bonus"},
    };
};

}  // namespace game

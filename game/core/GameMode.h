#pragma once

#include <array>

#include "engine/assets/EnumNames.h"

namespace game {

// How the level being loaded or played is played.
enum class GameMode {
    Hunt = 0,
    Hide = 1,
    Bonus = 2,
};

constexpr auto EnumNames(GameMode) {
    return std::to_array<engine::EnumEntry<GameMode>>({
        {GameMode::Hunt, "Hunt"},
        {GameMode::Hide, "Hide"},
        {GameMode::Bonus, "Bonus"},
    });
}

}  // namespace game

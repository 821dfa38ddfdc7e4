/*
 * Numbers the scenes and pairs each number with its name, so that a scene can be looked up from
 * text.
 */
#pragma once

#include <array>

#include "engine/assets/EnumNames.h"

namespace game {

// The game's scenes by build index.
enum class SceneIndex {
    // Lies below the real indices, which start at 0; a value-initialised SceneIndex is therefore
    // Logo, not None.
    None = -1,
    Logo = 0,
    Splash = 1,
    HuntGameplay = 2,
    HideGameplay = 3,
    BonusGameplay = 4,
};

constexpr auto EnumNames(SceneIndex) {
    return std::to_array<engine::EnumEntry<SceneIndex>>({
        {SceneIndex::None, "None"},
        {SceneIndex::Logo, "Logo"},
        {SceneIndex::Splash, "Splash"},
        {SceneIndex::HuntGameplay, "HuntGameplay"},
        {SceneIndex::HideGameplay, "HideGameplay"},
        {SceneIndex::BonusGameplay, "BonusGameplay"},
    });
}

}  // namespace game

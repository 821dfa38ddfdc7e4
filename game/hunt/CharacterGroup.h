#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace game {

class Character;

// Characters that hide together (a picnic, a queue); a level takes them all or none.
struct CharacterGroup {
    std::vector<engine::Ref<Character>> characters;
};

}  // namespace game

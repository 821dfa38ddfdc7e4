#pragma once

#include <array>

#include "engine/assets/EnumNames.h"

namespace game {

// The named object pools (PoolHelper). A member's name is its pool's name;
// None means "the pool named after the template". New pools are added here as
// the content authors them.
enum class Pool {
    None = 0,
};

constexpr auto EnumNames(Pool) {
    return std::to_array<engine::EnumEntry<Pool>>({
        {Pool::None, "None"},
    });
}

}  // namespace game

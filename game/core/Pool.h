#pragma once

#include "game/core/EnumNames.h"

namespace game {

// The named object pools (PoolHelper). A member's name is its pool's name;
// None means "the pool named after the template". New pools are added here as
// the content authors them.
enum class Pool {
    None = 0,
};

template <>
struct EnumNames<Pool> {
    static constexpr EnumEntry<Pool> entries[] = {
        {Pool::None, "None"},
    };
};

}  // namespace game

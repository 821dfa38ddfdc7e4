#pragma once

#include "game/core/EnumNames.h"

namespace game {

// What AutoDestroy does when its time is up.
enum class TypeDestroy {
    Disable = 0,
    Despawn = 1,
    Destroy = 2,
};

template <>
struct EnumNames<TypeDestroy> {
    static constexpr EnumEntry<TypeDestroy> entries[] = {
        {TypeDestroy::Disable, "Disable"},
        {TypeDestroy::Despawn, "Despawn"},
        {TypeDestroy::Destroy, "Destroy"},
    };
};

}  // namespace game

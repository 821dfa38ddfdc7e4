#pragma once

#include <array>

#include "engine/assets/EnumNames.h"

namespace game {

// What AutoDestroy does when its time is up.
enum class TypeDestroy {
    Disable = 0,
    Despawn = 1,
    Destroy = 2,
};

constexpr auto EnumNames(TypeDestroy) {
    return std::to_array<engine::EnumEntry<TypeDestroy>>({
        {TypeDestroy::Disable, "Disable"},
        {TypeDestroy::Despawn, "Despawn"},
        {TypeDestroy::Destroy, "Destroy"},
    });
}

}  // namespace game

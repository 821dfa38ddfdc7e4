#pragma once

#include <array>

#include "engine/assets/EnumNames.h"

namespace game {

// Gun families; each is one shop tab.
enum class GunType {
    Sniper = 0,
    Rifle = 1,
    SMG = 2,
    Pistol = 3,
};

constexpr auto EnumNames(GunType) {
    return std::to_array<engine::EnumEntry<GunType>>(
        {{GunType::Sniper, "Sniper"}, {GunType::Rifle, "Rifle"}, {GunType::SMG, "SMG"}, {GunType::Pistol, "Pistol"}});
}

}  // namespace game

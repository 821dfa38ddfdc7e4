#pragma once

#include "game/core/EnumNames.h"

namespace game {

// Gun families; each is one shop tab.
enum class GunType {
    Sniper = 0,
    Rifle = 1,
    SMG = 2,
    Pistol = 3,
};

template <>
struct EnumNames<GunType> {
    static constexpr EnumEntry<GunType> entries[] = {
        {GunType::Sniper, "Sniper"}, {GunType::Rifle, "Rifle"}, {GunType::SMG, "SMG"}, {GunType::Pistol, "Pistol"}};
};

}  // namespace game

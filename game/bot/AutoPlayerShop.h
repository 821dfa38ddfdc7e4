#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/data/GunSkin.h"

namespace game {

// The bot's spending: after each won level it buys what a player saving up
// would, the cheapest coin skin it can afford, through the shop's own rules.
class AutoPlayerShop {
public:
    AutoPlayerShop() = delete;

    // The skin bought, told to `print` as "bought=Sniper2 price=500 money=100"
    // (the money left); none when no coin skin is left or affordable.
    static std::optional<GunSkin> BuyAfterWin(const std::function<void(const std::string&)>& print);
};

}  // namespace game

#pragma once

#include "game/core/EnumNames.h"

namespace game {

// The kind of a prize (daily reward, lucky wheel, leaderboard tiers).
enum class RewardType {
    Coin = 0,
    Gift = 1,
};

template <>
struct EnumNames<RewardType> {
    static constexpr EnumEntry<RewardType> entries[] = {{RewardType::Coin, "Coin"}, {RewardType::Gift, "Gift"}};
};

}  // namespace game

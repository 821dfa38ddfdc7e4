#pragma once

#include <array>

#include "engine/assets/EnumNames.h"

namespace game {

// The kind of a prize (daily reward, lucky wheel, leaderboard tiers).
enum class RewardType {
    Coin = 0,
    Gift = 1,
};

constexpr auto EnumNames(RewardType) {
    return std::to_array<engine::EnumEntry<RewardType>>({{RewardType::Coin, "Coin"}, {RewardType::Gift, "Gift"}});
}

}  // namespace game

/*
 * Numbers the ways a skin is obtained and pairs each with its text name.
 */
#pragma once

#include <array>

#include "engine/assets/EnumNames.h"

namespace game {

// How a gun skin is obtained.
enum class UnlockType {
    Money = 0,
    // UserData::VerifyData singles this value out: such skins start unavailable, all others
    // available.
    Ads = 1,
    DailyRewardD3 = 2,
    DailyRewardD7 = 3,
    LuckyWheel = 4,
};

constexpr auto EnumNames(UnlockType) {
    return std::to_array<engine::EnumEntry<UnlockType>>({
        {UnlockType::Money, "Money"},
        {UnlockType::Ads, "Ads"},
        {UnlockType::DailyRewardD3, "DailyRewardD3"},
        {UnlockType::DailyRewardD7, "DailyRewardD7"},
        {UnlockType::LuckyWheel, "LuckyWheel"},
    });
}

}  // namespace game

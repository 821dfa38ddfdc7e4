/*
 * Numbers the ways to obtain a gun skin and pairs each with its name.
 */
#pragma once

#include "game/core/EnumNames.h"

namespace game {

// How a gun skin is obtained.
enum class UnlockType {
    Money = 0,
    // UserData::VerifyData adds skins of this kind as not yet available; the other kinds start
    // available.
    Ads = 1,
    DailyRewardD3 = 2,
    DailyRewardD7 = 3,
    LuckyWheel = 4,
};

template <>
struct EnumNames<UnlockType> {
    static constexpr EnumEntry<UnlockType> entries[] = {
        {UnlockType::Money, "Money"},
        {UnlockType::Ads, "Ads"},
        {UnlockType::DailyRewardD3, "DailyRewardD3"},
        {UnlockType::DailyRewardD7, "DailyRewardD7"},
        {UnlockType::LuckyWheel, "LuckyWheel"},
    };
};

}  // namespace game

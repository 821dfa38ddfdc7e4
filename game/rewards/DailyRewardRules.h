#pragma once

#include <vector>

#include "engine/text/DateTime.h"
#include "game/data/GunSkin.h"
#include "game/data/RewardType.h"
#include "game/rewards/DailyRewardItem.h"

namespace game {

class GunSkinConfigGroup;
class UserData;

// The daily reward's rules, apart from any screen: when a prize waits, how
// long until the next, which day of the cycle it is and what each cell pays.
class DailyRewardRules {
public:
    DailyRewardRules() = delete;

    static constexpr int kCells = 7;
    // Cells 2 and 6 (days 3 and 7) pay a skin while one of their kind is unowned.
    static constexpr int kDay3Cell = 2;
    static constexpr int kDay7Cell = 6;

    struct Cell {
        RewardType type = RewardType::Coin;
        int coinValue = 0;
        GunSkin skin = GunSkin::Sniper1;
    };

    // A prize waits when today's local date is later than the last claim's. A
    // clock set back to before the last claim pays nothing until the date
    // passes the claim's again.
    static bool IsClaimable(engine::DateTime now, engine::DateTime lastClaim);
    // Whole seconds from `now` to the next local midnight.
    static int RemainSeconds(engine::DateTime now);
    // The cell of the next prize: the claimed count modulo 7.
    static int CycleDay(int claimedCount);
    static DailyRewardItem::Status StatusOf(int cell, int day, bool claimable);
    // The seven cells: coin entry i, except days 3 and 7 while the catalogue
    // holds a skin of that kind the player has not unlocked (the first such,
    // in catalogue order).
    static std::vector<Cell> PlanCells(const std::vector<int>& coinValues, const GunSkinConfigGroup& skins,
                                       const UserData& user);
};

}  // namespace game

/*
 * Works out the daily reward from plain values, with no state of its own. The claimed count gives
 * the day through CycleDay, the two dates give claimability, and StatusOf turns both into one
 * cell's status. PlanCells separately decides what each cell pays.
 */
#include "game/rewards/DailyRewardRules.h"

#include <cstddef>
#include <optional>

#include "game/data/GunSkinConfigGroup.h"
#include "game/data/UserData.h"

namespace game {

namespace {

std::optional<GunSkin> FirstUnowned(const GunSkinConfigGroup& skins, const UserData& user, UnlockType kind) {
    for (const GunSkinConfig& config : skins.skinConfigs) {
        if (config.unlockType != kind) continue;
        const auto it = user.gunSkinUnlockedMap.find(config.id);
        // A skin the record does not know yet counts as not owned.
        if (it == user.gunSkinUnlockedMap.end() || !it->second) return config.id;
    }
    return std::nullopt;
}

}  // namespace

bool DailyRewardRules::IsClaimable(engine::DateTime now, engine::DateTime lastClaim) {
    return now.date() > lastClaim.date();
}

int DailyRewardRules::RemainSeconds(engine::DateTime now) {
    // Fractions are dropped: half a second before midnight gives 0, and midnight itself gives
    // 86400.
    const std::int64_t ticks = engine::DateTime::kTicksPerDay - now.timeOfDayTicks();
    return static_cast<int>(ticks / engine::DateTime::kTicksPerSecond);
}

// The second step keeps a negative count in range: -1 gives -1 + 7 = 6, while 7 gives 0.
int DailyRewardRules::CycleDay(int claimedCount) { return ((claimedCount % kCells) + kCells) % kCells; }

DailyRewardItem::Status DailyRewardRules::StatusOf(int cell, int day, bool claimable) {
    if (cell < day) return DailyRewardItem::Status::Claimed;
    // Once a claim has raised the count, the current day is the next prize: with day 2 and nothing
    // claimable, cells 0 and 1 are Claimed and cell 2 is NotClaimable.
    if (cell == day && claimable) return DailyRewardItem::Status::Claimable;
    return DailyRewardItem::Status::NotClaimable;
}

std::vector<DailyRewardRules::Cell> DailyRewardRules::PlanCells(const std::vector<int>& coinValues,
                                                                const GunSkinConfigGroup& skins, const UserData& user) {
    const std::optional<GunSkin> day3 = FirstUnowned(skins, user, UnlockType::DailyRewardD3);
    const std::optional<GunSkin> day7 = FirstUnowned(skins, user, UnlockType::DailyRewardD7);
    std::vector<Cell> cells(kCells);
    for (int i = 0; i < kCells; ++i) {
        Cell& cell = cells[static_cast<std::size_t>(i)];
        const std::optional<GunSkin>& skin = i == kDay3Cell ? day3 : (i == kDay7Cell ? day7 : std::nullopt);
        // A skin cell keeps coinValue 0; once no skin of its kind is left to win, the cell falls
        // back to its coin entry.
        if (skin) {
            cell.type = RewardType::Gift;
            cell.skin = *skin;
            continue;
        }
        // The content check makes sure there are seven; a short list pays nothing rather than crash.
        if (static_cast<std::size_t>(i) < coinValues.size()) cell.coinValue = coinValues[static_cast<std::size_t>(i)];
    }
    return cells;
}

}  // namespace game

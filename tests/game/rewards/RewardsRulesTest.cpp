// The reward features' rules apart from any screen: calendar days, the cycle,
// the cells' prizes, the online gift's rounding and when the offline gift opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/DateTime.h"
#include "game/data/UserData.h"
#include "game/rewards/DailyRewardRules.h"
#include "game/rewards/PopupOfflineReward.h"
#include "game/rewards/PopupOnlineReward.h"
#include "tests/game/flow/FlowTestSupport.h"

namespace {

using engine::DateTime;
using game::DailyRewardItem;
using game::DailyRewardRules;
using game::GunSkin;
using game::RewardType;

// Leaving out the time gives midnight. The kind is local because the daily rules go by the
// player's own calendar.
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return DateTime(y, mo, d, h, mi, s, ms, engine::DateTimeKind::Local);
}

// Only the dates count, not the hours between them: one minute across midnight is enough, while
// nearly 24 hours within one day is not. Year, month and day must be compared together, since 28
// May has a larger day number than 3 June yet comes before it.
TEST(RewardsDailyRules, APrizeWaitsOnceTheCalendarDateIsLaterThanTheLastClaim) {
    struct Case {
        const char* what;
        DateTime last;
        DateTime now;
        bool claimable;
    };
    const Case cases[] = {
        {"new player", DateTime::MinValue(), Local(2025, 6, 1, 12), true},
        {"same day, later", Local(2025, 6, 1, 0, 0, 1), Local(2025, 6, 1, 23, 59, 59), false},
        {"claimed 23:59, checked 00:00", Local(2025, 6, 1, 23, 59), Local(2025, 6, 2, 0, 0), true},
        {"month end", Local(2025, 1, 31, 20), Local(2025, 2, 1, 8), true},
        {"short month end", Local(2024, 2, 29, 22), Local(2024, 3, 1, 1), true},
        {"year end", Local(2025, 12, 31, 23, 30), Local(2026, 1, 1, 0, 5), true},
        {"a month later, smaller day", Local(2025, 5, 20), Local(2025, 6, 3), true},
        // The clock set back: a larger day of an earlier month is no new day.
        {"clock set back a month", Local(2025, 6, 10, 9), Local(2025, 5, 28, 9), false},
        {"clock set back a year", Local(2025, 3, 5), Local(2024, 11, 30), false},
        {"clock set back within the day", Local(2025, 6, 10, 18), Local(2025, 6, 10, 7), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rule takes the current time first and the last claim second, the reverse of the
        // order in the table.
        EXPECT_EQ(DailyRewardRules::IsClaimable(c.now, c.last), c.claimable);
    }
}

TEST(RewardsDailyRules, TheWaitRunsToTheNextLocalMidnightInWholeSeconds) {
    // 14 hours are left, 14 x 3600 = 50400.
    EXPECT_EQ(DailyRewardRules::RemainSeconds(Local(2025, 6, 1, 10, 0, 0)), 50400);
    // Exactly midnight gives a whole day, not zero, because the next midnight is the one meant.
    EXPECT_EQ(DailyRewardRules::RemainSeconds(Local(2025, 6, 1, 0, 0, 0)), 86400);
    // 1.6 seconds are left and the result is 1, cut rather than rounded to 2.
    EXPECT_EQ(DailyRewardRules::RemainSeconds(Local(2025, 6, 1, 23, 59, 58, 400)), 1);  // fractions dropped
}

// Cells before the cycle day are claimed and those after it are not claimable. The cell on the day
// itself is claimable only if a prize waits.
TEST(RewardsDailyRules, CellsFollowTheCycleDay) {
    using S = DailyRewardItem::Status;
    struct Case {
        int count;
        bool claimable;
        std::vector<S> cells;
    };
    // Counts 7 and 14 are full cycles, so the row starts over at the first cell instead of showing
    // seven claimed ones.
    const Case cases[] = {
        {0,
         true,
         {S::Claimable, S::NotClaimable, S::NotClaimable, S::NotClaimable, S::NotClaimable, S::NotClaimable,
          S::NotClaimable}},
        {4, true, {S::Claimed, S::Claimed, S::Claimed, S::Claimed, S::Claimable, S::NotClaimable, S::NotClaimable}},
        {4, false, {S::Claimed, S::Claimed, S::Claimed, S::Claimed, S::NotClaimable, S::NotClaimable, S::NotClaimable}},
        {7,
         true,
         {S::Claimable, S::NotClaimable, S::NotClaimable, S::NotClaimable, S::NotClaimable, S::NotClaimable,
          S::NotClaimable}},
        {14,
         false,
         {S::NotClaimable, S::NotClaimable, S::NotClaimable, S::NotClaimable, S::NotClaimable, S::NotClaimable,
          S::NotClaimable}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + (c.claimable ? " claimable" : " waiting"));
        const int day = DailyRewardRules::CycleDay(c.count);
        std::vector<S> got;
        for (int i = 0; i < 7; ++i) got.push_back(DailyRewardRules::StatusOf(i, day, c.claimable));
        EXPECT_EQ(got, c.cells);
    }
    // 13 is 7 + 6, the last cell of the second cycle.
    EXPECT_EQ(DailyRewardRules::CycleDay(13), 6);
}

// Each skin cell goes through its own candidates in order: Sniper4 then Pistol3 on day three,
// Rifle5 on day seven. When all of them are owned, the cell pays its coin value instead.
TEST(RewardsDailyRules, SkinCellsOfferTheNextUnownedSkinThenFallBackToCoins) {
    const game::GameContent& content = flow_test::RealContent();
    // One value per cell, skin cells included; 300 and 1000 are what days three and seven fall
    // back to.
    const std::vector<int> coins = {100, 200, 300, 400, 500, 750, 1000};
    game::UserData user;
    user.VerifyData(content.gameCfg);
    struct Case {
        const char* what;
        std::vector<GunSkin> owned;
        RewardType day3;
        GunSkin day3Skin;
        RewardType day7;
        GunSkin day7Skin;
    };
    // In the last case both cells pay coins, so the Sniper1 entries only fill the columns and are
    // not compared.
    const Case cases[] = {
        {"none owned", {}, RewardType::Gift, GunSkin::Sniper4, RewardType::Gift, GunSkin::Rifle5},
        {"first day-3 skin owned",
         {GunSkin::Sniper4},
         RewardType::Gift,
         GunSkin::Pistol3,
         RewardType::Gift,
         GunSkin::Rifle5},
        {"all owned",
         {GunSkin::Sniper4, GunSkin::Pistol3, GunSkin::Rifle5},
         RewardType::Coin,
         GunSkin::Sniper1,
         RewardType::Coin,
         GunSkin::Sniper1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy for each case, so skins owned in one do not carry over to the next.
        game::UserData u = user;
        for (GunSkin skin : c.owned) u.gunSkinUnlockedMap[skin] = true;
        const std::vector<DailyRewardRules::Cell> cells =
            DailyRewardRules::PlanCells(coins, content.gameCfg.gunSkinConfigGroup, u);
        ASSERT_EQ(cells.size(), 7u);
        EXPECT_EQ(cells[2].type, c.day3);
        EXPECT_EQ(cells[6].type, c.day7);
        if (c.day3 == RewardType::Gift) {
            EXPECT_EQ(cells[2].skin, c.day3Skin);
        } else {
            EXPECT_EQ(cells[2].coinValue, 300);
        }
        if (c.day7 == RewardType::Gift) {
            EXPECT_EQ(cells[6].skin, c.day7Skin);
        } else {
            EXPECT_EQ(cells[6].coinValue, 1000);
        }
        // Plain coin cells keep their own value whatever skins are owned.
        EXPECT_EQ(cells[0].coinValue, 100);
        EXPECT_EQ(cells[5].coinValue, 750);
    }
}

// The remaining time is the interval minus the elapsed time, rounded to a whole second. 2.5 goes
// down to 2 but 3.5 goes up to 4, and a late gift is not held at zero: -0.6 gives -1.
TEST(RewardsOnlineRules, RemainingTimeRoundsHalvesToTheEvenNeighbour) {
    struct Case {
        float elapsed;
        int remain;
    };
    // The halves are exact in a float, also after 10 is added below, so these cases really test a
    // tie.
    const Case cases[] = {{299.6f, 0}, {300.6f, -1}, {297.5f, 2}, {296.5f, 4}, {0.0f, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        // Starting at 10 instead of 0 shows that only the difference between the two times counts.
        EXPECT_EQ(game::PopupOnlineReward::GetRemainTime(10.0f, 10.0f + c.elapsed, 300), c.remain);
    }
}

TEST(RewardsOfflineRules, OffersTheGiftOnlyAfterAnHourAwayAboveLevelOne) {
    struct Case {
        double away;
        int level;
        bool offered;
    };
    // Exactly 3600 seconds is enough and 3599 is not. A whole day away does not help at level 1,
    // and a negative absence, as when the clock was set back, offers nothing.
    const Case cases[] = {
        {3600.0, 2, true}, {3599.0, 2, false}, {86400.0, 1, false}, {7200.0, 5, true}, {-500.0, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.away) + " s at level " + std::to_string(c.level));
        EXPECT_EQ(game::PopupOfflineReward::ShouldOffer(c.away, 3600, c.level), c.offered);
    }
}

}  // namespace

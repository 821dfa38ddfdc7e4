// The daily reward, online gift and offline gift popups in the running game.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/FixedClock.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/progression/MainScreen.h"
#include "game/progression/PopupGunReward.h"
#include "game/rewards/DailyRewardButton.h"
#include "game/rewards/DailyRewardItem.h"
#include "game/rewards/OnlineRewardButton.h"
#include "game/rewards/PopupDailyReward.h"
#include "game/rewards/PopupOfflineReward.h"
#include "game/rewards/PopupOnlineReward.h"
#include "game/ui/QoButton.h"
#include "tests/game/progression/ProgressionTestSupport.h"

namespace {

using engine::DateTime;
using game::DailyRewardItem;
using game::PopupDailyReward;
using game::PopupOfflineReward;
using game::PopupOnlineReward;
using progression_test::Active;
using progression_test::Game;
using Status = DailyRewardItem::Status;

// Seconds to step after an ad button is pressed; the tests expect the ad to be over and its reward
// given by then.
constexpr float kAdCard = 3.5f;

// The game with its clock under the test's hand (the fixture's clock reads
// 2025-06-01 12:30:05 local).
struct Rewards {
    // The game is already built when its clock is swapped, so the new clock starts at the same
    // moment as the fixture's and time does not jump. Keeping a pointer to it lets a test move the
    // date later.
    Rewards() {
        clock = std::make_shared<engine::FixedClock>(
            engine::FixedClock::AtLocal(DateTime(2025, 6, 1, 12, 30, 5, 0, engine::DateTimeKind::Local), 3600));
        g.launch().env().clock = clock;
    }
    void SetLocal(DateTime local) { clock->SetLocalNow(local); }
    std::optional<game::GameData> Stored() { return g.launch().Stored(); }

    Game g;
    // The same object the game's environment holds, so setting it changes the time the game reads.
    std::shared_ptr<engine::FixedClock> clock;
};

// Collects the cells' states in day order, so a whole row can be compared at once.
std::vector<Status> Statuses(const PopupDailyReward& popup) {
    std::vector<Status> out;
    for (const auto& item : popup.dailyRewardItems) out.push_back(item->status());
    return out;
}

// Follows one prize through its life: claimed and saved, refused for the rest of the day, and
// followed by the next cell after midnight.
TEST(RewardsDaily, ANewPlayerClaimsDayOneOnceEvenWithADoubleTapAndTheClaimIsSaved) {
    Rewards r;
    const int money = r.g.user().money;
    PopupDailyReward* popup = PopupDailyReward::Show();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->dailyRewardItems.size(), 7u);
    EXPECT_EQ(Statuses(*popup),
              (std::vector<Status>{Status::Claimable, Status::NotClaimable, Status::NotClaimable, Status::NotClaimable,
                                   Status::NotClaimable, Status::NotClaimable, Status::NotClaimable}));
    // The two roots are alternatives: one is shown while a prize waits, the other while the player
    // has to wait.
    EXPECT_TRUE(Active(popup->claimable.get()));
    EXPECT_FALSE(Active(popup->notClaimable.get()));
    EXPECT_EQ(popup->dailyRewardItems[0]->coinVal->text(), "100");
    EXPECT_EQ(popup->dailyRewardItems[2]->type, game::RewardType::Gift);

    popup->dailyRewardItems[0]->button->Press();
    // No frame is stepped between the two taps, so the first must mark the prize as taken at once.
    // Otherwise the money would rise by 200 and the count by 2.
    popup->dailyRewardItems[0]->Claim();  // the second tap of the same frame
    EXPECT_EQ(r.g.user().money, money + 100);
    EXPECT_EQ(r.g.user().dailyRewardClaimedCount, 1);
    EXPECT_EQ(r.g.user().lastDailyRewardClaimTime, r.clock->Now());
    EXPECT_FALSE(PopupDailyReward::IsClaimable());
    // Saved with the prize, before any coin lands.
    const std::optional<game::GameData> stored = r.Stored();
    // Stops the test before an empty optional is dereferenced.
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->user.money, money + 100);
    EXPECT_EQ(stored->user.dailyRewardClaimedCount, 1);
    // Time for the coins to land and the popup to close by itself. The money must not change
    // again, because the prize was already paid in full on the tap.
    r.g.StepSeconds(2.5f);
    EXPECT_EQ(r.g.user().money, money + 100);
    EXPECT_FALSE(r.g.ShowingPopup(popup));

    // Opened again the same day: waiting, with the time to midnight (11 h 29 m 55 s).
    popup = PopupDailyReward::Show();
    EXPECT_FALSE(Active(popup->claimable.get()));
    EXPECT_TRUE(Active(popup->notClaimable.get()));
    // The label drops the 55 seconds rather than rounding up to 11h 30m.
    EXPECT_EQ(popup->timer->text(), "11h 29m");
    EXPECT_EQ(Statuses(*popup)[0], Status::Claimed);
    EXPECT_EQ(Statuses(*popup)[1], Status::NotClaimable);

    // Midnight passes while it is open: the next cell lights up within a second.
    r.SetLocal(DateTime(2025, 6, 2, 0, 0, 1, 0, engine::DateTimeKind::Local));
    r.g.StepSeconds(1.1f);
    EXPECT_TRUE(Active(popup->claimable.get()));
    EXPECT_EQ(Statuses(*popup)[1], Status::Claimable);
}

// A claimed count of 2 puts the player on the third cell, index 2, whose prize is a skin instead
// of coins.
TEST(RewardsDaily, DayThreeGivesTheFirstUnownedSkinAndShowsIt) {
    Rewards r;
    r.g.user().dailyRewardClaimedCount = 2;
    // At level 1 the lobby does not open the daily popup by itself, so the one shown below is the
    // test's own.
    r.g.user().level = 1;
    ASSERT_NE(game::MainScreen::Show(), nullptr);  // the lobby under it shows won skins
    const int money = r.g.user().money;
    PopupDailyReward* popup = PopupDailyReward::Show();
    ASSERT_NE(popup, nullptr);
    DailyRewardItem& cell = *popup->dailyRewardItems[2];
    ASSERT_EQ(cell.status(), Status::Claimable);
    ASSERT_EQ(cell.skinGift(), game::GunSkin::Sniper4);
    cell.button->Press();
    // A skin cell pays no coins; the skin is unlocked and also becomes the current one.
    EXPECT_EQ(r.g.user().money, money);
    EXPECT_TRUE(r.g.user().gunSkinUnlockedMap[game::GunSkin::Sniper4]);
    EXPECT_EQ(r.g.user().CurrentGunSkin(), game::GunSkin::Sniper4);
    ASSERT_NE(game::PopupGunReward::Instance.get(), nullptr);
    EXPECT_EQ(game::PopupGunReward::Instance->skin(), game::GunSkin::Sniper4);
    const std::optional<game::GameData> stored = r.Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->user.dailyRewardClaimedCount, 3);
    EXPECT_EQ(stored->user.CurrentGunSkin(), game::GunSkin::Sniper4);
    // The next cycle's day 3 offers the next one.
    r.g.user().dailyRewardClaimedCount = 9;
    r.SetLocal(DateTime(2025, 6, 2, 9, 0, 0, 0, engine::DateTimeKind::Local));
    popup = PopupDailyReward::Show();
    EXPECT_EQ(popup->dailyRewardItems[2]->skinGift(), game::GunSkin::Pistol3);
}

// Skipping opens the next day but claims nothing. The reward must take effect whether or not the
// popup is still there when the ad ends.
TEST(RewardsDaily, SkippingTheWaitWithAnAdCountsOnceEvenAfterThePopupClosed) {
    Rewards r;
    // Claimed today with a count of 1, so the second cell is next but has to wait.
    r.g.user().lastDailyRewardClaimTime = r.clock->Now();
    r.g.user().dailyRewardClaimedCount = 1;
    PopupDailyReward* popup = PopupDailyReward::Show();
    ASSERT_FALSE(Active(popup->claimable.get()));
    popup->skipButton->Press();
    r.g.StepSeconds(kAdCard);
    EXPECT_EQ(r.g.Shows(PopupDailyReward::kSkipPlacement), 1);
    EXPECT_TRUE(Active(popup->claimable.get()));
    EXPECT_EQ(Statuses(*popup)[1], Status::Claimable);
    ASSERT_TRUE(r.Stored());
    // The skip works by putting the last claim back to the minimum date, the value a new player
    // has, and this is saved too.
    EXPECT_EQ(r.Stored()->user.lastDailyRewardClaimTime, DateTime::MinValue());

    // Claimed, then skipped again with the popup closed before the ad ends.
    popup->dailyRewardItems[1]->button->Press();
    popup = PopupDailyReward::Show();
    popup->SkipDay();
    // Closed while the ad is still running, so its result arrives with no popup on screen.
    popup->Close();
    r.g.StepSeconds(kAdCard);
    EXPECT_TRUE(PopupDailyReward::IsClaimable());
    // Still 2: the skip made a prize available without counting it as claimed.
    EXPECT_EQ(r.g.user().dailyRewardClaimedCount, 2);
}

TEST(RewardsDaily, MainScreenButtonShowsItsBadgeWhileAPrizeWaits) {
    Rewards r;
    r.g.user().level = 1;  // no popup by itself at level 1, the badge all the same
    game::MainScreen* screen = game::MainScreen::Show();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(PopupDailyReward::Instance.get(), nullptr);
    game::DailyRewardButton& button = *screen->dailyRewardButton;
    EXPECT_TRUE(Active(button.notif.get()));
    // The date is changed directly in the user data and the button is not told. It has to notice
    // by itself, which the 1.1 second step gives it time to do.
    r.g.user().lastDailyRewardClaimTime = r.clock->Now();
    r.g.StepSeconds(1.1f);
    EXPECT_FALSE(Active(button.notif.get()));
}

TEST(RewardsOnline, TheGiftComesDueClaimsOncePlainOrTripledWithAnAd) {
    Rewards r;
    // Starts the five-minute countdown from a known point before the lobby shows it.
    PopupOnlineReward::ResetGiftTimer();
    game::MainScreen* screen = game::MainScreen::Show();
    ASSERT_NE(screen, nullptr);
    game::OnlineRewardButton& button = *screen->onlineRewardButton;
    r.g.StepSeconds(2.6f);
    EXPECT_FALSE(Active(button.notif.get()));
    // About 297 seconds are left, which reads 04:57. Only the start is compared, so a refresh a
    // little earlier or later still passes.
    EXPECT_EQ(button.timer->text().substr(0, 4), "04:5");
    // Left alone, the lobby would ask for an idle interstitial.
    screen->Close();

    // Waiting: nothing to claim.
    PopupOnlineReward* popup = PopupOnlineReward::Show();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->claimable());
    EXPECT_TRUE(Active(popup->notClaimableRoot.get()));
    EXPECT_FALSE(Active(popup->claimableRoot.get()));
    EXPECT_EQ(popup->rewardValueTxt->text(), "200");
    const int money = r.g.user().money;
    // Called directly, past the hidden button, so Claim itself has to refuse a gift that is not
    // due.
    popup->Claim();
    EXPECT_EQ(r.g.user().money, money);

    // Due with the popup open: the countdown shrinks away, the claim grows in.
    r.g.StepSeconds(300.0f);
    EXPECT_TRUE(popup->claimable());
    r.g.StepSeconds(0.7f);
    EXPECT_TRUE(Active(popup->claimableRoot.get()));
    EXPECT_FALSE(Active(popup->notClaimableRoot.get()));
    screen = game::MainScreen::Show();
    EXPECT_TRUE(Active(screen->onlineRewardButton->notif.get()));
    EXPECT_EQ(screen->onlineRewardButton->timer->text(), "Claim");
    screen->Close();
    popup->claimButton->Press();
    // The second claim comes in the same frame and must add nothing: 200 in all, not 400.
    popup->Claim();
    EXPECT_EQ(r.g.user().money, money + 200);
    EXPECT_FALSE(r.g.ShowingPopup(popup));
    // Claiming restarts the countdown, so the full interval is left straight away.
    EXPECT_EQ(PopupOnlineReward::GetRemainTime(), 300);

    // Next gift, tripled; the ad's answer comes after the popup closed and pays once.
    r.g.StepSeconds(301.0f);
    popup = PopupOnlineReward::Show();
    ASSERT_TRUE(popup->claimable());
    popup->claimAdsButton->Press();
    // The popup closes before the ad ends, so the payment must not depend on it being open.
    popup->Close();
    r.g.StepSeconds(kAdCard);
    EXPECT_EQ(r.g.Shows(PopupOnlineReward::kClaimAdsPlacement), 1);
    r.g.StepSeconds(2.0f);
    // 200 for the plain gift plus 3 x 200 for the tripled one, 800 together.
    EXPECT_EQ(r.g.user().money, money + 200 + 600);
    ASSERT_TRUE(r.Stored());
    EXPECT_EQ(r.Stored()->user.money, money + 800);
}

// No time is stepped between ClaimAds and the checks, so the 3 x 200 coins must be paid within the
// call itself.
TEST(RewardsOnline, WithAdsSwitchedOffTheTripleGiftIsPaidAtOnce) {
    Rewards r;
    r.g.SetAdsEnabled(false);
    r.g.StepSeconds(301.0f);
    PopupOnlineReward* popup = PopupOnlineReward::Show();
    ASSERT_TRUE(popup->claimable());
    const int money = r.g.user().money;
    popup->ClaimAds();
    EXPECT_EQ(r.g.user().money, money + 600);
    EXPECT_FALSE(r.g.ShowingPopup(popup));
}

// Two hours away at level 3 meets both conditions for the gift, and the daily prize is unclaimed
// as well, so both popups want to open.
TEST(RewardsOffline, OpensOnceAfterTheDailyRewardForAPlayerAwayAnHour) {
    Rewards r;
    r.g.user().level = 3;
    r.g.user().lastTimeLogOut = r.clock->Now().AddHours(-2.0);
    const int money = r.g.user().money;
    game::MainScreen* screen = game::MainScreen::Show();
    ASSERT_NE(screen, nullptr);
    // The daily reward first; the offline gift waits for it.
    ASSERT_NE(PopupDailyReward::Instance.get(), nullptr);
    EXPECT_EQ(PopupOfflineReward::Instance.get(), nullptr);
    PopupDailyReward::Instance->Close();
    // One frame lets the offline gift open once the daily popup is gone.
    r.g.Step();
    PopupOfflineReward* popup = PopupOfflineReward::Instance.get();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->rewardValueTxt->text(), "1,000");
    EXPECT_EQ(popup->awayTxt->text(), "You were away for 2h 00m");
    popup->claimButton->Press();
    // A repeated claim must not pay again; the total stays at 1000.
    popup->Claim();
    EXPECT_EQ(r.g.user().money, money + 1000);
    EXPECT_FALSE(r.g.ShowingPopup(popup));
    ASSERT_TRUE(r.Stored());
    EXPECT_EQ(r.Stored()->user.money, money + 1000);
    // Not again in this run.
    screen->Close();
    game::MainScreen::Show();
    r.g.Step();
    EXPECT_EQ(PopupOfflineReward::Instance.get(), nullptr);
}

// The braces end the first game before the loop builds a new one for each refused case.
TEST(RewardsOffline, TheAdDoublesTheGiftAndABriefAbsenceOrLevelOneGetsNothing) {
    {
        Rewards r;
        r.g.user().level = 2;
        r.g.user().lastTimeLogOut = r.clock->Now().AddHours(-5.0);
        // Today's daily prize counts as taken, so the offline gift has nothing to wait for and is
        // already open when Show returns.
        r.g.user().lastDailyRewardClaimTime = r.clock->Now();
        const int money = r.g.user().money;
        game::MainScreen::Show();
        PopupOfflineReward* popup = PopupOfflineReward::Instance.get();
        ASSERT_NE(popup, nullptr);
        popup->claimAdsButton->Press();
        // A second request while the first ad is pending must start no other: one show is counted
        // and 2000 is paid once.
        popup->ClaimAds();
        r.g.StepSeconds(kAdCard);
        EXPECT_EQ(r.g.Shows(PopupOfflineReward::kClaimAdsPlacement), 1);
        EXPECT_EQ(r.g.user().money, money + 2000);
        EXPECT_FALSE(r.g.ShowingPopup(popup));
    }
    struct Case {
        int level;
        double hoursAway;
    };
    // Each case fails one condition only. Level 1 is too low despite five hours away, and 0.9
    // hours is 3240 seconds, short of the 3600 needed at level 4.
    for (const Case c : {Case{1, 5.0}, Case{4, 0.9}}) {
        SCOPED_TRACE(c.level);
        Rewards r;
        r.g.user().level = c.level;
        r.g.user().lastTimeLogOut = r.clock->Now().AddHours(-c.hoursAway);
        r.g.user().lastDailyRewardClaimTime = r.clock->Now();
        game::MainScreen::Show();
        // One more frame, so a popup opening late would be caught too.
        r.g.Step();
        EXPECT_EQ(PopupOfflineReward::Instance.get(), nullptr);
    }
}

}  // namespace

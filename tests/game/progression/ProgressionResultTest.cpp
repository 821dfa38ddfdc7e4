// The victory and lose screens over a running game: map progress, claims and
// their ads, the hand-over to the next level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"
#include "game/progression/LevelProgress.h"
#include "game/progression/LoseScreen.h"
#include "game/progression/MultiplierBar.h"
#include "game/progression/PopupUnlockMap.h"
#include "game/progression/UnlockGunScreen.h"
#include "game/progression/VictoryScreen.h"
#include "game/ui/QoButton.h"
#include "tests/game/progression/ProgressionTestSupport.h"

namespace {

using game::GunSkin;
using game::LoseScreen;
using game::VictoryScreen;
using progression_test::Active;
using progression_test::Game;
using progression_test::Options;

// From the last frame of the progress highlight, with some room.
constexpr float kAfterHighlight = 3.7f;
// From a claim to the next level, with some room.
constexpr float kAfterClaim = 2.7f;

// A player who has no gun skin in progress, so victories go straight on.
void NoGunInProgress(Game& g) { g.user().currentUnlockProgressGunSkin = GunSkin::Sniper1; }

std::string Text(const engine::Ref<engine::Text>& text) { return text ? text->text() : std::string("<none>"); }

TEST(ProgressionVictory, MapProgressTextUnlockPopupAndBonusFollowUp) {
    // The real plan: Farm holds levels 1-4, TownSquare 5-9, Park 10-14.
    struct Case {
        int level;
        const char* description;
        const char* unlockedMap;  // null: no map opens
        bool bonusNext;
    };
    // The text counts the wins left after this one. Level 5 is the first of TownSquare's five, so
    // 5 - 1 = 4 remain; level 8 is the fourth and leaves 1; level 2 is the second of Farm's four
    // and leaves 2. Levels 4 and 9 are the last of their maps and open the next one.
    const Case cases[] = {
        {5, "Win 4 more times to unlock next map!", nullptr, false},  // first win of a 5-level map
        {8, "Win 1 more times to unlock next map!", nullptr, false},
        {9, "Next map unlocked!", "Park", true},  // the fifth win opens Park; a bonus level follows
        {4, "Next map unlocked!", "TownSquare", true},
        {2, "Win 2 more times to unlock next map!", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Each case gets a fresh game, because the claim at the end changes the level, the bonus
        // flag and the recorded level events.
        Game g;
        NoGunInProgress(g);
        g.user().level = c.level;
        VictoryScreen* screen = VictoryScreen::Show(120);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(VictoryScreen::Instance.get(), screen);
        EXPECT_EQ(Text(screen->progressDescription), c.description);
        EXPECT_EQ(Text(screen->rewardValue), "120");
        game::LevelProgress& bar = *screen->levelProgress;
        // The number of levels in the current map: the bar is cut into n parts, which takes n - 1
        // lines, so 4 for TownSquare.
        const int n = bar.currentNextMapInterval();
        // The bar opens without the win just made and fills up to it during the highlight. On
        // level 8 it starts at 3/5 = 0.6 and ends at 4/5 = 0.8.
        const float before = screen->levelProgress->fill->fillAmount();
        EXPECT_FLOAT_EQ(before, static_cast<float>(bar.currentProgress()) / static_cast<float>(n));
        EXPECT_EQ(bar.splitLineCount(), n - 1);

        // The popup waits for the fill (0.5 + 0.5 + 0.5 + 1 s).
        g.StepSeconds(2.3f);
        EXPECT_EQ(game::PopupUnlockMap::Instance.get(), nullptr);
        g.StepSeconds(kAfterHighlight - 2.3f);
        EXPECT_FLOAT_EQ(screen->levelProgress->fill->fillAmount(),
                        static_cast<float>(bar.currentProgress() + 1) / static_cast<float>(n));
        EXPECT_FALSE(Active(screen->bgFade.get())) << "the dimming ends with the highlight";
        EXPECT_EQ(screen->isNextMapUnlocked(), c.unlockedMap != nullptr);
        if (c.unlockedMap) {
            ASSERT_NE(game::PopupUnlockMap::Instance.get(), nullptr);
            EXPECT_TRUE(g.ShowingPopup(game::PopupUnlockMap::Instance.get()));
            EXPECT_EQ(game::PopupUnlockMap::Instance->shownMap(), c.unlockedMap);
        } else {
            EXPECT_EQ(game::PopupUnlockMap::Instance.get(), nullptr);
        }

        screen->Claim(nullptr);
        g.StepSeconds(kAfterClaim);
        EXPECT_EQ(VictoryScreen::Instance.get(), nullptr) << "the screen closes on leaving";
        EXPECT_EQ(g.gm()->isBonusLevel, c.bonusNext);
        // When a bonus level follows, the number stays: after level 9 the game is still on 9 with
        // the bonus flag set, and only the bonus victory moves it to 10. Otherwise the level goes
        // up at once.
        EXPECT_EQ(g.user().level, c.bonusNext ? c.level : c.level + 1);
        // The event carries the level that was played, not the one that comes next, and it is sent
        // once.
        EXPECT_EQ(g.LevelEvents("LevelPass"), std::vector<std::string>{std::to_string(c.level)});
    }
}

TEST(ProgressionVictory, OpeningAMapOnLevelOneHasNoBonusLevelAfterIt) {
    game::GameContent content = flow_test::RealContent();
    // A reference into the local copy, so the cut is made before the content is handed to the
    // game. With one level left in the first map, level 1 is both its first and its last, and
    // winning it opens the next map.
    auto& levels = content.gameCfg.mapCfgGroup.mapConfigs.at(0).levelConfigs;
    levels.resize(1);
    Game g(Options::WithContent(content));
    NoGunInProgress(g);
    ASSERT_EQ(g.user().level, 1);
    VictoryScreen* screen = VictoryScreen::Show(130);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Text(screen->progressDescription), "Next map unlocked!");
    g.StepSeconds(kAfterHighlight);
    EXPECT_TRUE(screen->isNextMapUnlocked());
    EXPECT_NE(game::PopupUnlockMap::Instance.get(), nullptr);
    // Level 1 never offers the plain claim, so the way on is the multiplied one.
    screen->ClaimAds(nullptr);  // the first multiplied claim: free
    g.StepSeconds(kAfterClaim);
    // Opening a map brings a bonus level after levels 4 and 9. From level 1 the number goes
    // straight on to 2 instead.
    EXPECT_FALSE(g.gm()->isBonusLevel);
    EXPECT_EQ(g.user().level, 2);
}

TEST(ProgressionVictory, ABonusVictoryLeavesTheBarAndMovesTheLevelOn) {
    Game g;
    NoGunInProgress(g);
    g.user().level = 9;
    g.gm()->isBonusLevel = true;
    VictoryScreen* screen = VictoryScreen::Show(75);
    ASSERT_NE(screen, nullptr);
    // Played before the number moves on: the bar shows level 10, the first of Park.
    EXPECT_EQ(screen->levelProgress->CurrentMapConfig().name, "Park");
    EXPECT_EQ(screen->levelProgress->currentProgress(), 0);
    // The range win is not one of Park's five.
    EXPECT_EQ(Text(screen->progressDescription), "Win 5 more times to unlock next map!");
    g.StepSeconds(kAfterHighlight);
    // The fill is still 0 of 5 after the highlight: a bonus win adds nothing to the new map's bar
    // and opens no map.
    EXPECT_FLOAT_EQ(screen->levelProgress->fill->fillAmount(), 0.0f);
    EXPECT_FALSE(Active(screen->bgFade.get()));
    EXPECT_FALSE(screen->isNextMapUnlocked());
    screen->Claim(nullptr);
    g.StepSeconds(kAfterClaim);
    // Leaving a bonus victory clears the flag and moves the number from 9 to 10 in the same claim.
    // The event still names the level played, 9, with the bonus suffix.
    EXPECT_FALSE(g.gm()->isBonusLevel);
    EXPECT_EQ(g.user().level, 10);
    EXPECT_EQ(g.LevelEvents("LevelPass"), std::vector<std::string>{"9_Bonus"});
}

TEST(ProgressionVictory, ThePlainClaimWaitsThreeSecondsAndIsNeverOfferedOnLevelOne) {
    for (int level : {1, 2, 7}) {
        SCOPED_TRACE(level);
        Game g;
        NoGunInProgress(g);
        g.user().level = level;
        VictoryScreen* screen = VictoryScreen::Show(100);
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(Active(screen->claimButton.get()));
        // The multiplied claim is there from the start, so on level 1, where the plain one never
        // comes, the player still has a way on.
        EXPECT_TRUE(Active(screen->claimAdsButton.get()));
        // 2.8 s is just under the 3 s wait and 2.8 + 0.4 = 3.2 s just over it. The 5 s after that
        // show that on level 1 the button is not merely late.
        g.StepSeconds(2.8f);
        EXPECT_FALSE(Active(screen->claimButton.get()));
        g.StepSeconds(0.4f);
        EXPECT_EQ(Active(screen->claimButton.get()), level > 1);
        g.StepSeconds(5.0f);
        EXPECT_EQ(Active(screen->claimButton.get()), level > 1);
    }
}

TEST(ProgressionVictory, PlainClaimPaysOnceWithCoinsSoundAndWinInterstitial) {
    Game g;
    NoGunInProgress(g);
    g.user().level = 3;
    g.StepSeconds(16.0f);  // past the interstitial cooldown since start
    // The balance is taken before the screen opens, so the checks below would also notice money
    // paid by showing it.
    const int money = g.user().money;
    VictoryScreen* screen = VictoryScreen::Show(95);
    ASSERT_NE(screen, nullptr);
    g.StepSeconds(3.2f);
    ASSERT_TRUE(Active(screen->claimButton.get()));
    const int rewardSounds = g.Sounds().CountPlays("Reward");
    // The press starts the payout, sound and ad. The second claim calls the screen directly, so it
    // is the claimed state that has to stop it, whatever the button does.
    screen->claimButton->Press();
    screen->Claim(nullptr);  // a second tap is ignored
    EXPECT_TRUE(screen->isClaimed());
    EXPECT_EQ(g.Sounds().CountPlays("Reward"), rewardSounds + 1);
    EXPECT_EQ(g.Shows("WinLevel"), 1);
    EXPECT_EQ(g.user().money, money + 95) << "paid at once, before the coins land";
    g.StepPastAds();  // the game stands still under the interstitial
    g.StepSeconds(2.0f);
    // The coins have landed by now and the balance has not moved again: they are only shown, since
    // the amount was paid when the claim was made.
    EXPECT_EQ(g.user().money, money + 95);
    EXPECT_EQ(g.user().level, 3) << "2.5 s before moving on";
    // 2.0 + 0.7 = 2.7 s of game time since the claim, just past the 2.5 s delay.
    g.StepSeconds(0.7f);
    EXPECT_EQ(g.user().level, 4);
    EXPECT_EQ(g.user().money, money + 95);
}

// The win interstitial goes through the cooldown: none in the run's first 15 s, none within 15 s of another one.
TEST(ProgressionVictory, APlainClaimWithinTheInterstitialCooldownShowsNoAd) {
    struct Case {
        const char* name;
        bool interstitialBefore;
    };
    const Case cases[] = {{"early in the run", false}, {"soon after another interstitial", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        NoGunInProgress(g);
        g.user().level = 3;
        if (c.interstitialBefore) {
            // The first ad has to get past the cooldown at the start of the run, or the second
            // case would only repeat the first.
            g.StepSeconds(16.0f);
            ASSERT_TRUE(g.ads().ShowInterstitialAd("LoseLevel", false));
            g.StepSeconds(8.0f);  // the card closed, the next one loaded
        }
        VictoryScreen* screen = VictoryScreen::Show(95);
        ASSERT_NE(screen, nullptr);
        // This is enough for the claim button (3 s) but not for the cooldown: 3.2 s into the run
        // in the first case, 8 + 3.2 = 11.2 s after the other ad in the second, both under 15 s.
        g.StepSeconds(3.2f);
        ASSERT_TRUE(Active(screen->claimButton.get()));
        ASSERT_TRUE(g.ads().IsInterstitialAdReady()) << "only the cooldown holds it back";
        screen->claimButton->Press();
        EXPECT_TRUE(screen->isClaimed());
        EXPECT_EQ(g.Shows("WinLevel"), 0);
        g.StepSeconds(2.7f);
        EXPECT_EQ(g.user().level, 4) << "the level moves on without the ad";
    }
}

TEST(ProgressionVictory, FirstMultipliedClaimIsFreeThenNeedsAnAd) {
    Game g;
    NoGunInProgress(g);
    g.user().level = 3;
    ASSERT_TRUE(g.user().freeWinRewardClaimAds);
    const int money = g.user().money;

    VictoryScreen* screen = VictoryScreen::Show(100);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(Active(screen->adsIcon.get())) << "no ad marker on the free claim";
    // The bar swings for a moment before the claim. The multiplier is then read with no frame
    // stepped before ClaimAds, so it is the value the claim has to pay.
    g.StepSeconds(0.9f);
    game::MultiplierBar& bar = *screen->multiplierBar;
    const int multiplier = bar.Multiplier();
    EXPECT_EQ(Text(screen->multipliedRewardValue), game::Utils::ToFormatString(100 * multiplier));
    screen->ClaimAds(nullptr);
    EXPECT_EQ(g.AllShows(), 0) << "no ad";
    // The free claim is used up by the claim itself, not by the later move to the next level.
    EXPECT_FALSE(g.user().freeWinRewardClaimAds);
    EXPECT_TRUE(screen->isClaimed());
    // A speed of 0 freezes the pointer, so the multiplier on show stays the one being paid.
    EXPECT_FLOAT_EQ(bar.animator->speed(), 0.0f);
    g.StepSeconds(kAfterClaim);
    EXPECT_EQ(g.user().money, money + 100 * multiplier);
    EXPECT_EQ(g.user().level, 4);

    // From the next victory on the ad is needed, and the marker says so.
    g.StepSeconds(1.0f);
    const int before = g.user().money;
    screen = VictoryScreen::Show(100);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Active(screen->adsIcon.get()));
    // The previous claim left the bar stopped at speed 0, so showing the screen has to start it
    // again.
    EXPECT_FLOAT_EQ(screen->multiplierBar->animator->speed(), 1.0f) << "the bar swings again";
    g.StepSeconds(0.5f);
    // The text is kept from just before the press. It must not change while the ad is up, and it
    // is compared with the payout at the end.
    const std::string shown = Text(screen->multipliedRewardValue);
    screen->ClaimAds(nullptr);
    EXPECT_EQ(g.Shows("ClaimMoneyAds"), 1);
    EXPECT_TRUE(screen->isClaimed()) << "the bar stops while the ad shows";
    g.StepSeconds(1.0f);
    EXPECT_EQ(Text(screen->multipliedRewardValue), shown) << "the pointer stays where it was pressed";
    // Both claims are tried again while the ad's claim is still open. Neither may show a second ad
    // or pay, or the sum at the end would no longer match the amount on show.
    screen->ClaimAds(nullptr);
    screen->Claim(nullptr);
    EXPECT_EQ(g.Shows("ClaimMoneyAds"), 1);
    g.StepSeconds(3.0f + 2.0f);  // the ad's card, then the coins
    // Compared as formatted text: the money gained since the screen opened has to read exactly
    // like the amount shown when the button was pressed.
    EXPECT_EQ(game::Utils::ToFormatString(g.user().money - before), shown);
}

TEST(ProgressionVictory, WithAdsOffTheMultipliedClaimPaysAtOnceAndStopsTheBar) {
    Game g;
    NoGunInProgress(g);
    g.user().level = 6;
    // With the free claim already used, ads being switched off is the only reason left for paying
    // without one.
    g.user().freeWinRewardClaimAds = false;
    g.SetAdsEnabled(false);
    const int money = g.user().money;
    VictoryScreen* screen = VictoryScreen::Show(60);
    ASSERT_NE(screen, nullptr);
    g.StepSeconds(0.7f);
    // Read before the claim, as the expected payout is worked out from it: 60 times the
    // multiplier.
    const int multiplier = screen->multiplierBar->Multiplier();
    screen->ClaimAds(nullptr);
    EXPECT_TRUE(screen->isClaimed());
    EXPECT_FLOAT_EQ(screen->multiplierBar->animator->speed(), 0.0f);
    EXPECT_EQ(g.AllShows(), 0);
    g.StepSeconds(2.0f);
    EXPECT_EQ(g.user().money, money + 60 * multiplier);
}

TEST(ProgressionVictory, WithoutAnAdTheScreenStaysClaimable) {
    Game g(Options::NoServices());
    NoGunInProgress(g);
    g.user().level = 6;
    g.user().freeWinRewardClaimAds = false;
    const int money = g.user().money;
    VictoryScreen* screen = VictoryScreen::Show(60);
    ASSERT_NE(screen, nullptr);
    screen->ClaimAds(nullptr);
    // A claim whose ad cannot show has to be let go: the screen is not marked as claimed and the
    // bar keeps swinging, so the player can still use either claim.
    EXPECT_FALSE(screen->isClaimed());
    EXPECT_FLOAT_EQ(screen->multiplierBar->animator->speed(), 1.0f);
    // Past the 3 s after which the plain claim is offered.
    g.StepSeconds(3.2f);
    screen->Claim(nullptr);
    g.StepSeconds(kAfterClaim);
    // Only the plain 60 is paid, so nothing is left over from the multiplied claim that failed.
    // Level 6 lies inside TownSquare's 5-9, so no map opens and the number moves straight on to 7.
    EXPECT_EQ(g.user().money, money + 60);
    EXPECT_EQ(g.user().level, 7);
}

TEST(ProgressionVictory, AnAdClosedBeforeItsRewardOpensTheClaimsAgain) {
    Game g(Options::RewardedClosedEarly());
    NoGunInProgress(g);
    g.user().level = 6;
    g.user().freeWinRewardClaimAds = false;
    const int money = g.user().money;
    VictoryScreen* screen = VictoryScreen::Show(60);
    ASSERT_NE(screen, nullptr);
    screen->ClaimAds(nullptr);
    ASSERT_EQ(g.Shows("ClaimMoneyAds"), 1);
    // The screen counts as claimed from the moment the ad opens, which keeps other claims out
    // while it shows. When the ad closes without a reward, that has to be undone and the bar
    // started again, or the player would be stuck here.
    EXPECT_TRUE(screen->isClaimed());
    g.StepSeconds(2.5f);
    EXPECT_FALSE(screen->isClaimed());
    EXPECT_FLOAT_EQ(screen->multiplierBar->animator->speed(), 1.0f);
    EXPECT_EQ(g.user().money, money);
    EXPECT_EQ(g.user().level, 6) << "no reward, no next level";
    g.StepSeconds(1.0f);
    screen->Claim(nullptr);
    g.StepSeconds(kAfterClaim);
    // The abandoned ad pays nothing, then or later: the balance grows by the plain 60 alone.
    EXPECT_EQ(g.user().money, money + 60);
    EXPECT_EQ(g.user().level, 7);
}

TEST(ProgressionVictory, AGunSkinInProgressGetsItsStepBeforeTheNextLevel) {
    Game g;
    g.user().level = 3;
    // A new player already has a gun skin in progress. NoGunInProgress is left out here on
    // purpose, because that skin is what sends the victory to the gun screen.
    ASSERT_EQ(g.user().currentUnlockProgressGunSkin, GunSkin::Sniper3);
    VictoryScreen* screen = VictoryScreen::Show(100);
    ASSERT_NE(screen, nullptr);
    screen->ClaimAds(nullptr);
    g.StepSeconds(kAfterClaim);
    ASSERT_NE(game::UnlockGunScreen::Instance.get(), nullptr);
    EXPECT_EQ(game::UnlockGunScreen::Instance->gunSkinConfig().id, GunSkin::Sniper3);
    EXPECT_EQ(VictoryScreen::Instance.get(), nullptr);
    EXPECT_EQ(g.user().level, 3) << "the next level waits for the gun step";
    // The pass is reported together with the move to the next level, so it has to wait for the gun
    // screen too. Once that closes, the event appears exactly once, with the level played.
    EXPECT_TRUE(g.LevelEvents("LevelPass").empty());
    g.StepSeconds(2.6f);  // fill, then it closes by itself
    EXPECT_EQ(game::UnlockGunScreen::Instance.get(), nullptr);
    EXPECT_EQ(g.user().level, 4);
    EXPECT_EQ(g.user().gunSkinLvRequireMap[GunSkin::Sniper3], 2);
    EXPECT_EQ(g.LevelEvents("LevelPass"), std::vector<std::string>{"3"});
}

TEST(ProgressionLose, ShowsTheWinsStillNeededAndOffersRetryAfterTwoSeconds) {
    struct Case {
        int level;
        const char* description;
    };
    // Unlike a victory, a loss leaves the current level among those still to win. On level 5 none
    // of TownSquare's five is won, so 5 remain, where a victory would say 4. On level 9 four are
    // won and 1 remains; on level 1 all four of Farm's remain.
    const Case cases[] = {
        {5, "Win 5 more times to unlock next map!"},  // the lost level still counts
        {9, "Win 1 more times to unlock next map!"},
        {1, "Win 4 more times to unlock next map!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Game g;
        g.user().level = c.level;
        LoseScreen* screen = LoseScreen::Show();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(LoseScreen::Instance.get(), screen);
        EXPECT_EQ(Text(screen->progressDescription), c.description);
        // The game has only just started, a time at which the cooldown would hold back the win
        // interstitial. The lose interstitial shows all the same.
        EXPECT_EQ(g.Shows("LoseLevel"), 1) << "no cooldown";
        EXPECT_FALSE(Active(screen->retryButton.get()));
        g.StepPastAds();  // the game stands still under the interstitial
        // The wait for the retry button runs on game time, so it must not run out behind the ad.
        // It starts to count only now: 1.8 s is under the 2 s and 1.8 + 0.4 = 2.2 s is over.
        EXPECT_FALSE(Active(screen->retryButton.get()));
        g.StepSeconds(1.8f);
        EXPECT_FALSE(Active(screen->retryButton.get()));
        g.StepSeconds(0.4f);
        EXPECT_TRUE(Active(screen->retryButton.get()));
        EXPECT_EQ(g.LevelEvents("LevelLose"), std::vector<std::string>{std::to_string(c.level)});
    }
}

TEST(ProgressionLose, RetryReplaysTheSameLevelInTheSameMode) {
    for (bool bonus : {false, true}) {
        SCOPED_TRACE(bonus);
        Game g;
        g.user().level = 6;
        g.gm()->isBonusLevel = bonus;
        LoseScreen* screen = LoseScreen::Show();
        ASSERT_NE(screen, nullptr);
        g.StepPastAds();  // the game stands still under the interstitial
        g.StepSeconds(2.2f);
        screen->retryButton->Press();
        EXPECT_EQ(LoseScreen::Instance.get(), nullptr);
        EXPECT_EQ(g.user().level, 6);
        EXPECT_EQ(g.gm()->isBonusLevel, bonus);
        // The mode follows the bonus flag and is set as soon as the button is pressed. The scene
        // that goes with it is checked only after the load has had time to finish.
        EXPECT_EQ(g.gm()->currentGameMode, bonus ? game::GameMode::Bonus : game::GameMode::Hunt);
        g.StepSeconds(7.0f);  // the first load may wait for the opening ad
        EXPECT_EQ(g.launch().activeScene(),
                  static_cast<int>(bonus ? game::SceneIndex::BonusGameplay : game::SceneIndex::HuntGameplay));
    }
}

TEST(ProgressionLose, SkipForAnAdMovesToTheNextNumberedLevelOnce) {
    for (bool bonus : {false, true}) {
        SCOPED_TRACE(bonus);
        Game g;
        g.user().level = 6;
        g.gm()->isBonusLevel = bonus;
        LoseScreen* screen = LoseScreen::Show();
        ASSERT_NE(screen, nullptr);
        g.StepSeconds(4.0f);  // past the lose interstitial
        screen->Skip();
        // The second skip comes while the first one's ad is still open. It must not show another
        // ad or add a second step, which would end on level 8 instead of 7.
        screen->Skip();
        EXPECT_TRUE(screen->isClaimed());
        EXPECT_EQ(g.Shows("SkipLv"), 1);
        EXPECT_EQ(g.user().level, 6) << "not before the reward";
        // Enough time for the ad to finish and give its reward, which is what moves the level on.
        g.StepSeconds(3.5f);
        EXPECT_EQ(g.user().level, 7);
        // A skip always leads to a numbered level: from 6 or from the bonus level after it, the
        // next is 7 with the flag cleared.
        EXPECT_FALSE(g.gm()->isBonusLevel);
        // A skipped level is reported both as lost, when the screen opens, and as passed, when the
        // reward comes. Both events name the level played, so the pass has to use the number and
        // flag from before they change.
        const std::string level = bonus ? "6_Bonus" : "6";
        EXPECT_EQ(g.LevelEvents("LevelPass"), std::vector<std::string>{level});
        EXPECT_EQ(g.LevelEvents("LevelLose"), std::vector<std::string>{level});
    }
}

TEST(ProgressionLose, SkipWithAdsOffIsGrantedAtOnceAndWithoutAnAdWaits) {
    {
        Game g;
        g.user().level = 6;
        g.SetAdsEnabled(false);
        LoseScreen* screen = LoseScreen::Show();
        ASSERT_NE(screen, nullptr);
        // No frame is stepped after the skip: with ads switched off the level has to move on
        // within the call.
        screen->Skip();
        EXPECT_TRUE(screen->isClaimed());
        EXPECT_EQ(g.user().level, 7);
        EXPECT_EQ(g.AllShows(), 0);
    }
    {
        // Here ads are not switched off, there is just none to show. That must not count as a
        // grant: the level stays at 6 and the claim stays open.
        Game g(Options::NoServices());
        g.user().level = 6;
        LoseScreen* screen = LoseScreen::Show();
        ASSERT_NE(screen, nullptr);
        screen->Skip();
        EXPECT_FALSE(screen->isClaimed()) << "the player may try again";
        EXPECT_EQ(g.user().level, 6);
    }
}

}  // namespace

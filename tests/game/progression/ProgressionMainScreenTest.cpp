// The lobby over a loaded level, and the role screen that opens a round.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/cosmetics/PopupShop.h"
#include "game/popups/PopupNotification.h"
#include "game/popups/PopupSetting.h"
#include "game/progression/LevelProgress.h"
#include "game/progression/MainScreen.h"
#include "game/progression/ProgressionLink.h"
#include "game/progression/RoleScreen.h"
#include "game/progression/VictoryScreen.h"
#include "game/ui/MoneyClaimFx.h"
#include "game/ui/QoButton.h"
#include "tests/game/progression/ProgressionTestSupport.h"
#include "tests/support/Showing.h"

namespace {

using game::MainScreen;
using game::RoleScreen;
using progression_test::Active;
using progression_test::Game;
using progression_test::Options;

// One game serves all three cases, so each pass closes its lobby and checks that it is gone before
// the next one opens. What a case shows can then only come from its own Show.
TEST(ProgressionMainScreen, LevelLabelAndProgressFollowTheLevelAndTheBonusFlag) {
    struct Case {
        int level;
        bool bonus;
        const char* label;
        const char* map;
        int progress;
    };
    // Progress counts the levels of the current map that are already behind the player. TownSquare
    // starts at level 5, so level 7 gives 7 - 5 = 2 and level 9 gives 9 - 5 = 4; level 1 opens
    // Farm and gives 0.
    const Case cases[] = {
        {1, false, "Level 1", "Farm", 0},
        {7, false, "Level 7", "TownSquare", 2},
        // A bonus level: the label says so, the bar shows the numbered level.
        {9, true, "Level Bonus", "TownSquare", 4},
    };
    Game g;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Level and flag are set before Show because the label and the bar are read right after
        // it, with no frame stepped in between.
        g.user().level = c.level;
        g.gm()->isBonusLevel = c.bonus;
        MainScreen* screen = MainScreen::Show();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(MainScreen::Instance.get(), screen);
        EXPECT_EQ(screen->levelLabel->text(), c.label);
        EXPECT_EQ(screen->levelProgress->CurrentMapConfig().name, c.map);
        EXPECT_EQ(screen->levelProgress->currentProgress(), c.progress);
        screen->Close();
        g.StepSeconds(0.5f);
        EXPECT_EQ(MainScreen::Instance.get(), nullptr);
    }
}

// Going back from the last screen opens the lobby as its own Show does: live and set up for the level.
TEST(ProgressionMainScreen, GoingBackToTheLobbyShowsItSetUp) {
    // The lobby is shown first so that there is a screen to go back to once the victory screen has
    // taken its place.
    Game g;
    g.user().level = 2;
    ASSERT_NE(MainScreen::Show(), nullptr);
    game::VictoryScreen* victory = game::VictoryScreen::Show(100);
    ASSERT_NE(victory, nullptr);
    g.StepSeconds(0.5f);
    ASSERT_EQ(MainScreen::Instance.get(), nullptr) << "the victory screen replaced it";

    // The level changes while the lobby is away. A lobby that was only made visible again would
    // still say "Level 2", so "Level 7" and progress 2 (7 - 5) prove that going back runs the
    // setup again.
    g.user().level = 7;
    g.gui().GoBackLastScreen();
    g.StepSeconds(0.5f);
    MainScreen* screen = test_support::Showing(MainScreen::Instance);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(g.gui().GetCurrentScreen(), screen);
    EXPECT_EQ(screen->levelLabel->text(), "Level 7");
    EXPECT_EQ(screen->levelProgress->currentProgress(), 2);
}

TEST(ProgressionMainScreen, StartDispatchesGameStartOnceAndCloses) {
    Game g;
    int starts = 0;
    // The counter's address is the key under which the listener is removed at the end. The
    // listener holds a reference to a local that is destroyed before the game is, so it has to be
    // taken off before the test returns.
    g.hub().OnGameStart.AddListener(&starts, [&starts] { ++starts; });
    MainScreen* screen = MainScreen::Show();
    ASSERT_NE(screen, nullptr);
    screen->startButton->Press();
    EXPECT_EQ(starts, 1);
    // No frame is stepped after the press: the lobby has to give up its instance and its place as
    // current screen before the press returns.
    EXPECT_EQ(MainScreen::Instance.get(), nullptr);
    EXPECT_EQ(g.gui().GetCurrentScreen(), nullptr);

    // A round that answers with its own screen closes the lobby itself: still once.
    screen = MainScreen::Show();
    ASSERT_NE(screen, nullptr);
    // This listener shows the role screen from inside the dispatch, so the lobby is already
    // replaced when control returns to StartGame. Whatever StartGame still does to close itself
    // must neither dispatch again (the count goes from 1 to 2, not 3) nor take down the role
    // screen that is now current.
    g.hub().OnGameStart.AddListener(&g, [] { RoleScreen::Show("hunter", {1, 0, 0, 0.4f}, {}); });
    screen->StartGame();
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(g.gui().GetCurrentScreen(), RoleScreen::Instance.get());
    g.hub().OnGameStart.RemoveListener(&starts);
    g.hub().OnGameStart.RemoveListener(&g);
}

TEST(ProgressionMainScreen, TheNameFieldShowsAndStoresThePlayersName) {
    Game g;
    int changes = 0;
    g.hub().OnChangeName.AddListener(&changes, [&changes] { ++changes; });
    // The stored name is in place before Show, and the listener is already counting, so filling
    // the field at setup would be caught if it were treated as an edit.
    g.user().name = "Robin";
    MainScreen* screen = MainScreen::Show();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->nameInput->text(), "Robin");
    EXPECT_EQ(changes, 0) << "showing the name is no edit";
    screen->nameInput->set_text("Sam");
    EXPECT_EQ(g.user().name, std::optional<std::string>("Sam"));
    EXPECT_EQ(changes, 1);
    screen->nameInput->set_text("");
    EXPECT_EQ(g.user().name, std::optional<std::string>(""));
    EXPECT_EQ(changes, 2);
    g.hub().OnChangeName.RemoveListener(&changes);
}

TEST(ProgressionMainScreen, ANewNameIsSavedAsItIsTyped) {
    Game g;
    MainScreen* screen = MainScreen::Show();
    ASSERT_NE(screen, nullptr);
    screen->nameInput->set_text("Sam");
    // The store is read straight after the edit, with no frame stepped and the lobby still open. A
    // save put off to a later frame or to closing would not be there yet.
    const std::optional<game::GameData> stored = g.launch().Stored();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->user.name, std::optional<std::string>("Sam"));
}

TEST(ProgressionMainScreen, SettingsOpenAndTheShopButtonOpensTheShopUnlessLinked) {
    Game g;
    MainScreen* screen = MainScreen::Show();
    ASSERT_NE(screen, nullptr);
    screen->settingButton->Press();
    ASSERT_NE(game::PopupSetting::Instance.get(), nullptr);
    EXPECT_TRUE(g.ShowingPopup(game::PopupSetting::Instance.get()));
    game::PopupSetting::Instance->Close();

    screen->shopButton->Press();
    ASSERT_NE(game::PopupShop::Instance.get(), nullptr);
    EXPECT_TRUE(g.ShowingPopup(game::PopupShop::Instance.get()));
    game::PopupShop::Instance->Close();

    int shops = 0;
    // With a handler set on the link, OpenShop has to call it, once. It is set last because it
    // stays in place and would also answer the shop button tested above.
    g.engine().Subsystem<game::ProgressionLink>().openShop = [&shops] { ++shops; };
    screen->OpenShop();
    EXPECT_EQ(shops, 1);
}

TEST(ProgressionMainScreen, DailyRewardOpensByItselfOnlyAboveLevelOne) {
    struct Case {
        int level;
        bool claimable;
        int shown;
    };
    // Both conditions are needed: level 1 stays quiet although the reward is claimable, and level
    // 2 stays quiet when it is not.
    const Case cases[] = {{1, true, 0}, {2, true, 1}, {2, false, 0}, {12, true, 1}};
    Game g;
    game::ProgressionLink& link = g.engine().Subsystem<game::ProgressionLink>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        int shown = 0;
        // The hooks capture this pass's case and counter by reference, so they are set anew on
        // each pass, and before Show, since the count is read as soon as Show returns.
        link.dailyRewardClaimable = [&c] { return c.claimable; };
        link.showDailyReward = [&shown] { ++shown; };
        g.user().level = c.level;
        // The lobby of the previous case is not closed first, so a Show that follows another Show
        // has to ask about the reward again.
        ASSERT_NE(MainScreen::Show(), nullptr);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(ProgressionMainScreen, CoinsOfAFeatureRewardLandOnTheCounter) {
    Game g;
    MainScreen* screen = MainScreen::Show();
    ASSERT_NE(screen, nullptr);
    const int money = g.user().money;
    // A claim of 95 sends one coin. It has to be gone from the count of coins in flight after 2 s,
    // with the balance up by the full 95.
    screen->ClaimMoney(nullptr, 95);
    EXPECT_EQ(screen->moneyClaimFx->coinsInFlight(), 1);
    g.StepSeconds(2.0f);
    EXPECT_EQ(g.user().money, money + 95);
    EXPECT_EQ(screen->moneyClaimFx->coinsInFlight(), 0);
}

TEST(ProgressionMainScreen, IdleInterstitialComesAfterTheIntervalAndTouchesPutItOff) {
    Game g;
    // The steps below are built around these 5 s: 4.5 s stays under the interval, 3 + 2.5 = 5.5 s
    // goes past it.
    game::RemoteConfigManager::Instance()->idleInterAdsShowInterval = 5.0f;
    MainScreen* screen = MainScreen::Show();
    ASSERT_NE(screen, nullptr);
    // A touch at least every interval: never.
    for (int i = 0; i < 8; ++i) {
        // Eight rounds of 4.5 s make 36 s, far more than one interval, so an idle time that
        // touches failed to reset would have brought the ad by now.
        g.StepSeconds(4.5f);
        g.Press();
        EXPECT_LT(screen->idleTime(), 0.1f);
    }
    g.StepSeconds(3.0f);  // long enough for a countdown notice and its ad
    EXPECT_EQ(g.Shows("IdleInter"), 0);

    // Left alone: the notice counts down, then the ad; the idle time starts over.
    g.StepSeconds(2.5f);
    // By now 5.5 s have passed since the last touch. The wait started over at 5 s, which leaves
    // about 0.5 s on the clock while the notice is still counting.
    EXPECT_LT(screen->idleTime(), 1.0f);
    g.StepSeconds(2.5f);
    EXPECT_EQ(g.Shows("IdleInter"), 1);
}

// When no ad can show the wait still starts over, or the lobby would ask for
// an ad on every frame from then on.
TEST(ProgressionMainScreen, WithNoAdToShowTheIdleWaitStartsOverAfterTheInterval) {
    Game g;
    game::RemoteConfigManager::Instance()->idleInterAdsShowInterval = 5.0f;
    g.SetAdsEnabled(false);
    MainScreen* screen = MainScreen::Show();
    ASSERT_NE(screen, nullptr);
    g.StepSeconds(4.5f);
    EXPECT_GT(screen->idleTime(), 4.0f);
    // 4.5 + 1 = 5.5 s: the interval ran out at 5 s and about 0.5 s of the next wait has passed.
    g.StepSeconds(1.0f);
    EXPECT_LT(screen->idleTime(), 1.0f);
    // The idle time is now near 3.5 s. A wait that was reset on each frame after the first
    // interval would still be close to zero.
    g.StepSeconds(3.0f);
    EXPECT_GT(screen->idleTime(), 2.5f) << "the next wait runs its whole length";
    EXPECT_EQ(g.Shows("IdleInter"), 0);
}

TEST(ProgressionRoleScreen, AnnouncesTheRoleAndClosesByItselfThenHandsOver) {
    struct Case {
        const char* role;
        engine::Color glow;
        const char* text;
    };
    const Case cases[] = {
        {"hunter", {1.0f, 0.0f, 0.0f, 0.4f}, "You are hunter!"},
        {"hider", {0.0f, 1.0f, 0.0f, 0.4f}, "You are hider!"},
    };
    Game g;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        int handed = 0;
        // The plays add up over both cases of the same game, so only the difference is checked.
        const int sounds = g.Sounds().CountPlays("RoleSelect");
        RoleScreen* screen = RoleScreen::Show(c.role, c.glow, [&handed] { ++handed; });
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(RoleScreen::Instance.get(), screen);
        EXPECT_EQ(screen->roleText->text(), c.text);
        EXPECT_EQ(screen->bgGlow->color(), c.glow);
        EXPECT_EQ(g.Sounds().CountPlays("RoleSelect"), sounds + 1);
        // The times sit on either side of the 1.75 s timer: 1.6 s is before it, 1.6 + 0.3 = 1.9 s
        // after it. The instance is cleared when closing starts, the hand-over comes when closing
        // ends, and the last 2 s show that it does not repeat.
        g.StepSeconds(1.6f);
        EXPECT_EQ(RoleScreen::Instance.get(), screen);
        EXPECT_EQ(handed, 0);
        g.StepSeconds(0.3f);
        EXPECT_EQ(RoleScreen::Instance.get(), nullptr) << "closing after 1.75 s";
        g.StepSeconds(0.4f);
        EXPECT_EQ(handed, 1) << "once the closing has finished";
        EXPECT_FALSE(Active(screen));
        g.StepSeconds(2.0f);
        EXPECT_EQ(handed, 1);
    }
}

TEST(ProgressionRoleScreen, ReplacedEarlyItStillHandsOverOnceAndLeavesTheNewScreenAlone) {
    Game g;
    int handed = 0;
    RoleScreen::Show("hunter", {1, 0, 0, 0.4f}, [&handed] { ++handed; });
    g.StepSeconds(0.5f);
    // The lobby replaces the role screen 0.5 s in. The hand-over is checked at 1.0 s, before the
    // 1.75 s timer could have caused it, so it must come from the replacement. The next 2 s then
    // carry the test past the moment when the timer would have fired.
    MainScreen* main = MainScreen::Show();
    ASSERT_NE(main, nullptr);
    g.StepSeconds(0.5f);
    EXPECT_EQ(handed, 1);
    g.StepSeconds(2.0f);
    EXPECT_EQ(MainScreen::Instance.get(), main) << "the role screen's timer closes nothing else";
    EXPECT_EQ(handed, 1);
}

}  // namespace

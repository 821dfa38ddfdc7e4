/*
 * Follows the game manager from level to level: which mode and scene a load picks, how finishing a
 * level changes the number and the bonus flag, when the rating popup is offered, and how money
 * changes are announced and saved. Tests work on a Started, which launches the game over an empty
 * folder and lets the first level come up; they then set the level, flags or service callbacks and
 * call the manager directly. The mode is settled as soon as a load begins, but the scene and the
 * round set-up are checked only after two seconds of frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/EventGlobalManager.h"
#include "tests/game/flow/FlowTestSupport.h"

namespace {

using flow_test::Launch;
using flow_test::TempDir;
using game::GameMode;
using game::SceneIndex;

// A plan whose first three levels are hider, hider, hunter: level 1 must
// still be a hunt.
game::GameContent HiderFirstContent() {
    // Takes a copy, because RealContent hands out one object shared by the whole test run and the
    // edits below must not reach other tests.
    game::GameContent content = flow_test::RealContent();
    auto& levels = content.gameCfg.mapCfgGroup.mapConfigs.at(0).levelConfigs;
    // Levels are numbered from 1 and the list from 0, so entry 0 is level 1 and entry 2 is level
    // 3.
    levels.at(0).isHider = true;
    levels.at(1).isHider = true;
    levels.at(2).isHider = false;
    return content;
}

// The order of the members matters: launch is built from the path of dir, so dir has to be
// declared first, and it is destroyed after launch.
struct Started {
    TempDir dir;
    Launch launch{dir.path(), HiderFirstContent()};
    std::vector<GameMode> inits;

    Started() {
        // Set before the splash loads, so the first round is recorded too. The callback holds
        // this, so a Started has to stay where it was built.
        launch.services().initRoundController = [this](GameMode mode, const game::MapConfigGroup&) {
            inits.push_back(mode);
        };
        launch.LoadSplash();
        // About 120 frames of 1/60 second, time for the splash to give way to the first level.
        launch.StepSeconds(2.0f);
    }
    game::GameManager& gm() { return *launch.gm(); }
};

TEST(GameFlowLevel, LoadLevelPicksModeAndSceneFromLevelAndBonusFlag) {
    struct Case {
        int level;
        bool bonus;
        GameMode mode;
        SceneIndex scene;
    };
    const Case cases[] = {
        {1, false, GameMode::Hunt, SceneIndex::HuntGameplay},  // level 1 says hider: still a hunt
        {0, false, GameMode::Hunt, SceneIndex::HuntGameplay},  // below 1 as well
        {2, false, GameMode::Hide, SceneIndex::HideGameplay},  {3, false, GameMode::Hunt, SceneIndex::HuntGameplay},
        {2, true, GameMode::Bonus, SceneIndex::BonusGameplay},  // bonus whatever the plan says
        {1, true, GameMode::Bonus, SceneIndex::BonusGameplay},
    };
    for (const Case& c : cases) {
        Started s;
        // A new record begins at level 1, which the plan marks as hider, so this one Hunt already
        // shows the exception for level 1.
        ASSERT_EQ(s.inits, std::vector<GameMode>{GameMode::Hunt});
        s.gm().data.user.level = c.level;
        s.gm().isBonusLevel = c.bonus;
        std::vector<std::string> order;
        // Replaces the recorder set by Started, so that the round set-up and the caller's callback
        // land in one list and their order can be compared.
        s.launch.services().initRoundController = [&](GameMode mode, const game::MapConfigGroup&) {
            order.push_back(std::string("init ") + std::string(engine::EnumName(mode)));
        };
        s.gm().LoadLevel([&] { order.push_back("done"); });
        // The mode is known as soon as the load starts.
        EXPECT_EQ(s.gm().currentGameMode, c.mode) << c.level << " " << c.bonus;
        s.launch.StepSeconds(2.0f);
        EXPECT_EQ(s.launch.activeScene(), static_cast<int>(c.scene)) << c.level << " " << c.bonus;
        // The callback comes last, so the caller is told only once the round has been set up.
        EXPECT_EQ(order, (std::vector<std::string>{"init " + std::string(engine::EnumName(c.mode)), "done"}))
            << c.level << " " << c.bonus;
    }
}

TEST(GameFlowLevel, NextLevelKeepsTheNumberForABonusAndAddsOneAfter) {
    Started s;
    s.gm().data.user.level = 2;
    s.gm().NextLevel(true);
    EXPECT_TRUE(s.gm().isBonusLevel);
    EXPECT_EQ(s.gm().data.user.level, 2);
    EXPECT_EQ(s.gm().currentGameMode, GameMode::Bonus);
    s.launch.StepSeconds(2.0f);
    EXPECT_EQ(s.launch.activeScene(), static_cast<int>(SceneIndex::BonusGameplay));

    // A retry of the bonus level stays a bonus.
    s.gm().LoadLevel();
    EXPECT_EQ(s.gm().currentGameMode, GameMode::Bonus);
    s.launch.StepSeconds(2.0f);

    // Ends the bonus, which clears the flag and raises the level from 2 to 3. The plan marks level
    // 3 as a hunter level, so the mode becomes Hunt.
    s.gm().NextLevel(false);
    EXPECT_FALSE(s.gm().isBonusLevel);
    EXPECT_EQ(s.gm().data.user.level, 3);
    EXPECT_EQ(s.launch.Stored()->user.level, 3) << "a finished level is saved before the next one loads";
    EXPECT_EQ(s.gm().currentGameMode, GameMode::Hunt);
    s.launch.StepSeconds(2.0f);
    EXPECT_EQ(s.launch.activeScene(), static_cast<int>(SceneIndex::HuntGameplay));
}

TEST(GameFlowLevel, RatingIsOfferedOnReachingLevelFourWhenNotRated) {
    struct Case {
        int from;
        bool isBonus;
        bool rated;
        bool offered;
    };
    // What counts is the level after the call: 3 becomes 4 and offers, 2 becomes 3 and 4 becomes 5
    // without an offer, and 4 followed by a bonus is still 4 and offers. A player who has rated
    // isn't asked.
    const Case cases[] = {
        {3, false, false, true},  {3, false, true, false}, {2, false, false, false},
        {4, false, false, false}, {4, true, false, true},  // a bonus between levels 4 and 5 leaves the level at 4
    };
    for (const Case& c : cases) {
        Started s;
        int offers = 0;
        int loadsStarted = 0;
        game::EventGlobalManager& hub = *game::EventGlobalManager::Instance();
        hub.OnStartLoadScene.AddListener(&loadsStarted, [&] { ++loadsStarted; });
        s.launch.services().showRatePopup = [&] {
            // Asked right after the next load has started, so the popup stays over the loading overlay.
            EXPECT_EQ(s.gm().data.user.level, 4);
            EXPECT_EQ(loadsStarted, 1);
            ++offers;
        };
        s.gm().data.user.level = c.from;
        s.gm().data.user.rated = c.rated;
        s.gm().NextLevel(c.isBonus);
        // No frame is stepped since NextLevel, so the offer has to be made before that call
        // returns.
        EXPECT_EQ(offers, c.offered ? 1 : 0) << c.from << " " << c.isBonus << " " << c.rated;
        // The listener refers to a counter local to this pass, so it is taken off, by the same
        // address it was added under, before the counter goes out of scope.
        hub.OnStartLoadScene.RemoveListenersOf(&loadsStarted);
    }
}

TEST(GameFlowLevel, MoneyAddsAndSpendsWithEvents) {
    Started s;
    std::vector<bool> events;
    game::EventGlobalManager::Instance()->OnMoneyChange.AddListener(&events, [&](bool b) { events.push_back(b); });

    s.gm().AddMoney(250);
    EXPECT_EQ(s.gm().data.user.money, 250);
    EXPECT_FALSE(s.gm().SpendMoney(251));
    EXPECT_EQ(s.gm().data.user.money, 250);
    EXPECT_TRUE(s.gm().SpendMoney(250));
    EXPECT_EQ(s.gm().data.user.money, 0);
    EXPECT_FALSE(s.gm().SpendMoney(1));
    EXPECT_EQ(s.gm().data.user.money, 0);
    EXPECT_TRUE(s.gm().SpendMoney(0));
    // A refused spend is announced as false and a change that went through as true: 250 added, 251
    // refused, 250 spent, 1 refused with nothing left, and 0 spent, which succeeds even on an
    // empty balance.
    EXPECT_EQ(events, (std::vector<bool>{true, false, true, false, true}));

    // Money is kept the moment it changes, not at the next quit.
    ASSERT_TRUE(s.launch.Stored().has_value());
    s.gm().AddMoney(40);
    EXPECT_EQ(s.launch.Stored()->user.money, 40);
    EXPECT_TRUE(s.gm().SpendMoney(15));
    EXPECT_EQ(s.launch.Stored()->user.money, 25);

    // At the limit of the counter money stays there instead of wrapping negative.
    s.gm().data.user.money = 2147483600;
    // The plain sum, 2147483800, is 153 above the largest signed 32-bit value, so it has to be cut
    // to that value.
    s.gm().AddMoney(200);
    EXPECT_EQ(s.gm().data.user.money, 2147483647);
}

}  // namespace

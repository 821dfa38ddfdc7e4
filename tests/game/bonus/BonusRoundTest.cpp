// The range's round: its set-up from the level's configuration, the money of the
// targets hit, the play screen it opens, shots through the hunter, the finishing
// shot and the victory, and the controller's lifetime with its scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/assets/EnumNames.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bonus/BonusGameController.h"
#include "game/bonus/BonusScene.h"
#include "game/bonus/ShootingRangeTarget.h"
#include "game/core/EventGlobalManager.h"
#include "game/data/ConfigManager.h"
#include "game/data/GunSkin.h"
#include "game/hunt/Bullet.h"
#include "game/hunt/CameraManager.h"
#include "game/hunt/Hunter.h"
#include "game/hunt/HunterCameraControl.h"
#include "game/hunt/PlayScreen.h"
#include "game/hunt/Target.h"
#include "game/progression/MainScreen.h"
#include "game/progression/RoleScreen.h"
#include "game/progression/VictoryScreen.h"
#include "game/ui/QoButton.h"
#include "tests/game/bonus/BonusTestSupport.h"

namespace {

using bonus_test::BonusRound;
using game::BonusGameController;
using game::Target;

// Compares addresses, not names, so it tells apart targets that look alike. It does not care about
// the order of the list.
bool Contains(const std::vector<Target*>& list, const Target* t) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

TEST(BonusRound, LoadingTheBonusLevelBuildsThePlansRangeAndShowsTheMainScreen) {
    // With true the game's own initialiser stays in place, so loading the scene builds the map and
    // this test never calls Build.
    BonusRound r(true);
    // Fetched as a pointer and asserted first, because round() and map() of the support struct
    // dereference the same instance unchecked.
    BonusGameController* round = BonusGameController::Instance.get();
    ASSERT_NE(round, nullptr);
    ASSERT_NE(round->CurrentMap(), nullptr);
    const game::BonusLevelConfig& cfg = flow_test::RealContent().gameCfg.mapCfgGroup.bonusLevelConfig;
    // Counts the spots on the map, switched off ones included, while the round's Targets() holds
    // just the ones in play.
    const int available = static_cast<int>(r.map().Targets().size());
    EXPECT_GE(available, 14);
    // The smaller number wins: a plan asking for 8 of 14 spots gets 8, one asking for 20 of 14
    // gets 14.
    EXPECT_EQ(static_cast<int>(round->Targets().size()), std::min(cfg.targetCount, available));
    EXPECT_EQ(round->TotalReward(), 0);
    // All() lists the map's targets and Chosen() the round's. A target must be active exactly when
    // it is in both, so a stray active one fails as much as a missing one.
    for (Target* t : r.All())
        EXPECT_EQ(t->gameObject().activeSelf(), Contains(r.Chosen(), t)) << t->gameObject().name();
    EXPECT_NE(game::MainScreen::Instance.get(), nullptr);
    // The scene's camera rig and the controller with its hunter.
    ASSERT_NE(game::CameraManager::Instance(), nullptr);
    EXPECT_EQ(game::CameraManager::Instance()->gameObject().tag(), "MainCamera");
    EXPECT_EQ(round->gameObject().name(), game::BonusScene::kControllerName);
    EXPECT_TRUE(round->hunterPrefab);

    // The hunter stands on the range's stand, its view bounded by the map's.
    game::HunterCameraControl* control = game::HunterCameraControl::Instance.get();
    ASSERT_NE(control, nullptr);
    ASSERT_NE(game::Hunter::Instance(), nullptr);
    EXPECT_TRUE(game::Hunter::Instance()->transform().IsChildOf(*r.map().HunterSpawnPoint()));
    // The map gives its bounds relative to its initial view, the camera control holds them as
    // absolute angles. An initial yaw of 10 with a minimum of -70 would give -60.
    EXPECT_FLOAT_EQ(control->MinYRot(), r.map().InitRot().y + r.map().MinYRot());
    EXPECT_FLOAT_EQ(control->MaxXRot(), r.map().InitRot().x + r.map().MaxXRot());
}

TEST(BonusRound, SetUpPicksDistinctTargetsUpToTheCountAndSwitchesTheOthersOff) {
    struct Case {
        int available;
        int targetCount;
        int chosen;
    };
    // More spots than wanted, fewer, exactly as many, and a single one. With 3 spots and 5 wanted
    // the round settles for 3.
    const Case cases[] = {{6, 3, 3}, {3, 5, 3}, {4, 4, 4}, {5, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.targetCount) + " of " + std::to_string(c.available));
        // A new game for each case, so no map or chosen target of the case before is counted.
        BonusRound r;
        r.Build(c.available, c.targetCount);
        const std::vector<Target*> chosen = r.Chosen();
        EXPECT_EQ(static_cast<int>(chosen.size()), c.chosen);
        // A set drops repeats, so picking one target twice would make it smaller than the list.
        EXPECT_EQ(std::set<Target*>(chosen.begin(), chosen.end()).size(), chosen.size()) << "no target twice";
        EXPECT_EQ(r.round().TotalReward(), 0);
        for (Target* t : r.All()) {
            EXPECT_EQ(t->gameObject().activeSelf(), Contains(chosen, t)) << t->gameObject().name();
            if (Contains(chosen, t)) {
                // Woken by the activation: its reward is drawn.
                EXPECT_GE(t->rewardValue, 12);
                EXPECT_LE(t->rewardValue, 18);
            }
        }
    }
}

TEST(BonusRound, HitsAddTheMoneyOfStandingTargetsOnceAndTheLastBringsVictoryFourSecondsLater) {
    BonusRound r;
    r.Build(4, 3);
    // Replaces the drawn rewards with a known one. Without it the running totals of 15, 30 and 45
    // below would change from run to run.
    r.Settle(1.0f);  // 15 each
    // A copy taken before the first hit. The round drops targets from its own list as they are
    // hit, so asking it again by index would give other ones.
    std::vector<Target*> chosen = r.Chosen();
    ASSERT_EQ(chosen.size(), 3u);
    // Three of the four spots are chosen, which leaves exactly one that stands on the map but is
    // not in play.
    Target* outsider = nullptr;
    for (Target* t : r.All())
        if (!Contains(chosen, t)) outsider = t;
    ASSERT_NE(outsider, nullptr);

    struct Hit {
        Target* target;
        bool head;
        bool last;
        int total;
    };
    // The totals are running sums, so a hit that pays nothing repeats the total before it. The
    // second hit on the first target stays at 15 even though it is a head shot.
    const Hit hits[] = {
        {outsider, true, false, 0},                                   // not in play: no money
        {chosen[0], false, false, 15}, {chosen[0], true, false, 15},  // counted already
        {chosen[1], true, false, 30},  {chosen[2], false, true, 45},
    };
    int n = 0;
    for (const Hit& h : hits) {
        SCOPED_TRACE(n);
        // Starts as the opposite of what is expected, so the check passes only if KillTarget
        // really writes the flag.
        bool isLast = !h.last;
        // Emptied before each hit, so the comparison below sees the events of this hit alone, in
        // their order.
        r.events.clear();
        r.round().KillTarget(*h.target, h.head, isLast);
        ++n;
        EXPECT_EQ(isLast, h.last);
        EXPECT_EQ(r.round().TotalReward(), h.total);
        // Every hit is reported, the head shot first so its notice shows for targets too.
        const std::vector<std::string> expected =
            h.head ? std::vector<std::string>{"head", "kill"} : std::vector<std::string>{"kill"};
        EXPECT_EQ(r.events, expected);
    }
    EXPECT_TRUE(r.round().Targets().empty());

    // The two steps bracket the four seconds: nothing yet at 3.8, the screen there at 4.2. The
    // margin on both sides absorbs the rounding to whole frames.
    r.launch.StepSeconds(3.8f);
    EXPECT_EQ(game::VictoryScreen::Instance.get(), nullptr);
    r.launch.StepSeconds(0.4f);
    ASSERT_NE(game::VictoryScreen::Instance.get(), nullptr);
    EXPECT_EQ(game::VictoryScreen::Instance->reward(), 45);
}

TEST(BonusRound, WithoutTheLastHitThereIsNoVictory) {
    BonusRound r;
    r.Build(3, 2);
    // Starts true, so the call has to clear it: one of the two chosen targets is still standing.
    bool isLast = true;
    r.round().KillTarget(*r.Chosen()[0], false, isLast);
    EXPECT_FALSE(isLast);
    // Well past the four seconds after which a finished round would show its victory.
    r.launch.StepSeconds(6.0f);
    EXPECT_EQ(game::VictoryScreen::Instance.get(), nullptr);
}

TEST(BonusRound, GameStartOpensThePlayScreenForTheTargetsWithTheBonusBullets) {
    struct Case {
        game::GunSkin skin;
        int targets;
    };
    // The first two cases differ in the gun alone and the last two in the number of targets alone,
    // so a wrong term in the bullet sum shows by itself.
    const Case cases[] = {{game::GunSkin::Sniper1, 3}, {game::GunSkin::Sniper2, 3}, {game::GunSkin::Sniper2, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.skin)) + " " + std::to_string(c.targets));
        BonusRound r;
        // Set before the game starts, because the play screen opened by the start has to count
        // this gun's bonus.
        r.gm().data.user.SetCurrentGunSkin(c.skin);
        const std::optional<game::GunSkinConfig> skin =
            game::ConfigManager::Instance()->gameCfg.gunSkinConfigGroup.GetSkinConfig(c.skin);
        ASSERT_TRUE(skin.has_value());
        // One spot more than the round plays, so the numbers on the screen must follow the chosen
        // targets and not all those on the map.
        r.Build(c.targets + 1, c.targets);

        game::EventGlobalManager::Instance()->OnGameStart.Dispatch();
        // No role screen: the play screen comes at once.
        game::PlayScreen* screen = game::PlayScreen::Instance.get();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(game::RoleScreen::Instance.get(), nullptr);
        // One bullet per target, the gun's bonus and three to spare: 3 targets with a bonus of 2
        // would give 3 + 2 + 3 = 8.
        const int bullets = c.targets + skin->bulletBonus + 3;
        EXPECT_EQ(screen->totalBulletCount(), bullets);
        EXPECT_EQ(screen->bulletText->text(), "x" + std::to_string(bullets));
        EXPECT_EQ(screen->hiderAliveCount(), c.targets);
        EXPECT_EQ(static_cast<int>(screen->hiderStatuses().size()), c.targets);
        EXPECT_TRUE(screen->bonusMapTut->activeInHierarchy());
        EXPECT_FALSE(screen->scanButton->gameObject().activeInHierarchy());

        // The screen hears the range's hits.
        bool isLast = false;
        // Reported as a head shot, so that one call tests both the count of those left and the
        // head shot notice.
        r.round().KillTarget(*r.Chosen()[0], true, isLast);
        EXPECT_EQ(screen->hiderAliveCount(), c.targets - 1);
        EXPECT_TRUE(screen->headShotNotif->gameObject().activeSelf());
        screen->Close();
        r.launch.StepSeconds(0.5f);
    }
}

TEST(BonusRound, AShotThroughTheHunterPaysForTheTargetItHitsOnlyOnce) {
    BonusRound r;
    r.Build(3, 3);
    r.Settle(1.0f);
    game::HunterCameraControl& control = *game::HunterCameraControl::Instance;
    // Held by reference from before the shot. After the hit the round no longer lists this target,
    // and Chosen()[0] means the next one.
    Target& first = *r.Chosen()[0];
    game::ShootingRangeTarget& range = BonusRound::RangeOf(first);

    bonus_test::LookAt(control, bonus_test::CentreOf(first));
    r.launch.Step(2);
    // Starts true, and the shot has to turn it to false since two more targets remain.
    bool isLastShot = true;
    int completed = 0;
    // The callback only counts. It is checked after the half second and more stepped below, where
    // it must have run exactly once.
    game::Hunter::Instance()->Shot([&] { ++completed; }, isLastShot);
    EXPECT_FALSE(isLastShot);
    EXPECT_EQ(r.round().TotalReward(), 15);
    EXPECT_EQ(r.events, (std::vector<std::string>{"head", "kill"}));
    EXPECT_TRUE(range.IsHit());

    // Still nearly upright a frame later, but down already: another shot is a shot at scenery.
    r.launch.Step();
    // Given an empty callback, so the count of completed shots can come from the first shot alone.
    game::Hunter::Instance()->Shot({}, isLastShot);
    EXPECT_EQ(r.round().TotalReward(), 15);
    EXPECT_EQ(r.events.size(), 2u);
    r.launch.StepSeconds(0.6f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(r.round().Targets().size(), 2u);

    // A body shot at the next one: money, no head shot.
    Target& second = *r.Chosen()[0];
    // Aimed 0.3 m under the bull's centre, low enough to miss the part tagged as head and still
    // strike the board. The total goes from 15 to 30 while the head shots stay at one.
    bonus_test::LookAt(control, bonus_test::CentreOf(second) + engine::Vector3(0.0f, -0.3f, 0.0f));
    r.launch.Step(2);
    game::Hunter::Instance()->Shot({}, isLastShot);
    EXPECT_EQ(r.round().TotalReward(), 30);
    EXPECT_EQ(r.Count("kill"), 2);
    EXPECT_EQ(r.Count("head"), 1);
}

TEST(BonusRound, TheFinishingShotFreezesTheRangeWhileTheBulletFliesThenPaysAndWins) {
    BonusRound r;
    r.Build(2, 2);
    r.Settle(1.0f);
    std::vector<Target*> chosen = r.Chosen();
    // The first one falls now, the second is the last.
    bool isLast = false;
    // KillTarget does the round's accounts, GetHit makes the board react. A real shot brings about
    // both, so here both are called by hand to leave a fallen board beside the last one.
    r.round().KillTarget(*chosen[0], false, isLast);
    BonusRound::RangeOf(*chosen[0]).GetHit();
    Target& last = *chosen[1];
    game::ShootingRangeTarget& lastRange = BonusRound::RangeOf(last);
    game::ShootingRangeTarget& fallen = BonusRound::RangeOf(*chosen[0]);
    game::HunterCameraControl& control = *game::HunterCameraControl::Instance;
    bonus_test::LookAt(control, bonus_test::CentreOf(last));
    r.launch.Step(2);

    bool isLastShot = false;
    game::Hunter::Instance()->Shot({}, isLastShot);
    EXPECT_TRUE(isLastShot);
    // The money, 15 + 15, is counted at the moment of the shot, although the board itself is not
    // hit until the bullet arrives.
    EXPECT_EQ(r.round().TotalReward(), 30);
    ASSERT_NE(r.launch.engine.FindObjectOfType<game::Bullet>(), nullptr);
    // Both boards stop, the fallen one included: the freeze covers targets that are no longer in
    // play.
    EXPECT_FLOAT_EQ(lastRange.soloAnimation->speed(), 0.0f);
    EXPECT_FLOAT_EQ(fallen.soloAnimation->speed(), 0.0f);
    // The target's own reaction waits for the bullet: three seconds.
    r.launch.StepSeconds(2.8f);
    EXPECT_FALSE(lastRange.IsHit());
    // 2.8 + 0.4 = 3.2 seconds after the shot, just past the bullet's three.
    r.launch.StepSeconds(0.4f);
    EXPECT_TRUE(lastRange.IsHit());
    EXPECT_FLOAT_EQ(fallen.soloAnimation->speed(), 1.0f);
    EXPECT_FLOAT_EQ(lastRange.soloAnimation->speed(), 1.0f);
    EXPECT_EQ(game::VictoryScreen::Instance.get(), nullptr);
    // Victory counts its four seconds from the shot, not from the bullet's arrival: still absent
    // at 3.2 seconds, there at 4.2.
    r.launch.StepSeconds(1.0f);
    ASSERT_NE(game::VictoryScreen::Instance.get(), nullptr);
    EXPECT_EQ(game::VictoryScreen::Instance->reward(), 30);
}

TEST(BonusRound, TheControllerIsGoneOnceTheBonusSceneUnloads) {
    BonusRound r;
    r.Build(3, 2);
    ASSERT_NE(BonusGameController::Instance.get(), nullptr);
    // LoadLevel goes by this flag, so clearing it sends the game to the hunt scene and unloads the
    // range.
    r.gm().isBonusLevel = false;
    r.gm().LoadLevel();
    r.launch.StepSeconds(3.0f);
    // Asserted before looking at the controller, since its absence says something only if the
    // scene has really changed.
    ASSERT_EQ(r.launch.activeScene(), static_cast<int>(game::SceneIndex::HuntGameplay));
    EXPECT_EQ(BonusGameController::Instance.get(), nullptr);
    // The hub no longer reaches it: a game start opens no bonus play screen.
    game::EventGlobalManager::Instance()->OnGameStart.Dispatch();
    r.launch.Step();
    EXPECT_EQ(game::PlayScreen::Instance.get(), nullptr);

    // Coming back must make a new controller, which shows that the first one's end did not block
    // the instance for good.
    r.EnterBonus();
    EXPECT_NE(BonusGameController::Instance.get(), nullptr);
}

}  // namespace

/*
 * Tests a hide round from set-up to the start of the hunt: who hides, how they are dressed, where
 * the hunter aims and which screens and cameras appear. Each test makes a Round, which starts the
 * game and loads the hide scene, then builds a test map through Build or a planned level through
 * Init. After that it drives the round by stepping the engine, dispatching the game start event or
 * calling the controller, and reads the results from the round, the hunter and the screens. Tests
 * that need the laser or the cameras pass an empty hunter to get the scene's own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventGlobalManager.h"
#include "game/data/ConfigManager.h"
#include "game/hide/CharacterPoseSelectScreen.h"
#include "game/hide/FadeObstruction.h"
#include "game/hunt/GunLaser.h"
#include "game/progression/MainScreen.h"
#include "game/progression/RoleScreen.h"
#include "tests/game/hide/HideRoundTestSupport.h"

namespace {

using namespace hide_round_test;

// Compares addresses, so it asks for the very same character and not for one that looks alike.
bool Contains(const std::vector<Character*>& list, const Character* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

// The tolerance applies to the distance between the points as a whole, not to each axis.
bool Near(const engine::Vector3& a, const engine::Vector3& b, float eps = 1e-3f) { return (a - b).magnitude() <= eps; }

TEST(HideRound, LoadingAHideLevelOfThePlanBuildsItOnItsContentMap) {
    Round r;
    // The first hide level of the plan.
    const game::MapConfigGroup& plan = flow_test::RealContent().gameCfg.mapCfgGroup;
    int level = 0;
    game::LevelConfig config;
    // The loop ends as soon as a level is found, so config still holds that level's settings
    // afterwards. Level 0 stands for none found.
    for (int lv = 1; lv <= 40 && level == 0; ++lv) {
        int before = 0;
        plan.GetMapConfig(lv, before, config);
        if (config.isHider) level = lv;
    }
    ASSERT_NE(level, 0) << "the plan has a hide level";
    // Init without arguments takes its level from the saved user data, so the level must be set
    // first.
    r.gm().data.user.level = level;
    r.round().Init();
    r.launch.Step();

    EXPECT_EQ(r.round().MapName(), config.mapPrefab);
    ASSERT_NE(r.round().CurrentMap(), nullptr);
    ASSERT_NE(r.round().PlayerCharacter(), nullptr);
    // The hider count includes the player, hence one bot fewer.
    EXPECT_EQ(static_cast<int>(r.round().BotCharacters().size()), config.hiderCount - 1);
    EXPECT_NE(game::MainScreen::Instance.get(), nullptr);

    // The scene's own hunter stands under the spawn point, and the scenery
    // fades between the camera and where it aims.
    game::BotHunter* hunter = r.round().Hunter();
    ASSERT_NE(hunter, nullptr);
    EXPECT_TRUE(hunter->transform().IsChildOf(*r.map().HunterSpawnPoint()));
    ASSERT_NE(r.round().fadeObstruction.get(), nullptr);
    ASSERT_NE(hunter->AimTarget(), nullptr);
    EXPECT_EQ(r.round().fadeObstruction->target.get(), hunter->AimTarget());
    // Raised and aiming a moment after set-up.
    r.launch.StepSeconds(0.5f);
    ASSERT_NE(hunter->gunLaser.get(), nullptr);
    EXPECT_TRUE(hunter->gunLaser->gameObject().activeSelf());
}

TEST(HideRound, SetUpPicksThePlayerAndTheBotsAndSwitchesEveryoneElseOff) {
    struct Case {
        const char* name;
        MapLayout layout;
        int hiderCount;
        bool tutorial;
        // Bots expected: the hider count less the player, capped by the solo spots left. With 1 +
        // 2 solo spots and 6 hiders asked for, the player takes one and 2 bots remain; the group
        // of 3 does not fill the gap.
        int bots;
    };
    const Case cases[] = {
        {"three player spots, bots from the rest", {3, 5, {2, 3}}, 4, false, 3},
        {"in the tutorial", {3, 5, {2}}, 4, true, 3},
        {"one hider: no bots", {2, 4, {}}, 1, false, 0},
        {"fewer spots than asked: all of them", {1, 2, {3}}, 6, true, 2},
        {"the other player spots may hide as bots", {4, 0, {}}, 4, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Round r(c.tutorial);
        r.Build(c.layout, c.hiderCount);
        Character* player = r.round().PlayerCharacter();
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(player->CanBePlayer());
        const std::vector<Character*> bots = r.Bots();
        EXPECT_EQ(static_cast<int>(bots.size()), c.bots);
        // A set drops repeats, so it is smaller than the list if a bot was picked twice.
        EXPECT_EQ(std::set<Character*>(bots.begin(), bots.end()).size(), bots.size()) << "no bot twice";
        EXPECT_FALSE(Contains(bots, player));
        // Characters() lists the solo spots and leaves out the groups, so a bot drawn from a group
        // fails here.
        std::vector<Character*> solo;
        for (const auto& s : r.map().Characters()) solo.push_back(s.get());
        for (Character* b : bots) EXPECT_TRUE(Contains(solo, b)) << "bots come from the solo spots";

        // Everyone() includes the groups, whose members must be off in every case.
        for (Character* ch : r.Everyone()) {
            const bool hiding = ch == player || Contains(bots, ch);
            EXPECT_EQ(ch->gameObject().activeSelf(), hiding) << ch->gameObject().name();
        }

        const game::GameConfig& cfg = game::ConfigManager::Instance()->gameCfg;
        ASSERT_NE(cfg.defaultPose, nullptr);
        ASSERT_NE(cfg.terrifyPose, nullptr);
        EXPECT_EQ(player->PoseConfig(), c.tutorial ? cfg.terrifyPose : cfg.defaultPose);
        EXPECT_EQ(player->MaterialConfig(), cfg.defaultMat);
        // These layouts leave dressed off, so an untouched bot has no pose config. Giving the
        // default pose to all hiders instead of just the player would show up here.
        for (Character* b : bots) EXPECT_EQ(b->PoseConfig(), nullptr) << "bots keep their authored look";

        EXPECT_FALSE(r.round().IsPlayerKilled());
        EXPECT_FALSE(r.round().IsHunting());
        EXPECT_EQ(r.round().MapName(), kMapName);
        EXPECT_TRUE(r.hunter().transform().IsChildOf(*r.map().HunterSpawnPoint()));
        EXPECT_NE(game::MainScreen::Instance.get(), nullptr);
    }
}

// The suspicion roll decides the aim point: the chest when found, else a
// miss point turned by the map's random aim.
TEST(HideRound, TheAimPointFollowsTheSuspicionRoll) {
    enum class Look { Fit, Other, None };
    struct Case {
        const char* name;
        bool canBePlayer;
        Look pose, mat;
        // The expected share of rolls that aim at the chest. An unsuitable pose or colour alone
        // gives 0.5 and both give 1, while a colour not chosen yet gives 0.75, so it does not
        // count as a wrong one.
        float found;
    };
    const Case cases[] = {
        {"pose and colour suit: never found", true, Look::Fit, Look::Fit, 0.0f},
        {"pose suits, colour not", true, Look::Fit, Look::Other, 0.5f},
        {"colour suits, pose not", true, Look::Other, Look::Fit, 0.5f},
        {"neither suits: always found", true, Look::Other, Look::Other, 1.0f},
        {"no colour yet", true, Look::Fit, Look::None, 0.75f},
        {"a computer spot, however dressed", false, Look::Fit, Look::Fit, 0.75f},
    };
    Round r;
    MapLayout layout{1, 1, {}};
    layout.spawnYaw = 30.0f;  // the miss point is in the hunter's own frame
    layout.minRandomXRot = -6.0f;
    layout.maxRandomXRot = 6.0f;
    layout.minRandomYRot = -30.0f;
    layout.maxRandomYRot = 30.0f;
    r.Build(layout, 2);
    engine::Random& random = r.launch.engine.random();
    // Taken through the hunter's transform, so the 30 degree spawn yaw is part of the expected
    // miss point. With a yaw of 0 a mix-up of local and world axes could go unnoticed.
    const engine::Vector3 ahead = r.hunter().transform().TransformPoint({0.0f, 2.0f, 5.0f});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh spot per case, so that no look is left over from the last one.
        Character& ch = game::CharacterTemplate::Build(r.launch.engine, &r.map().transform());
        ch.transform().set_position({3.0f, 0.0f, 12.0f});
        ch.canBePlayer = c.canBePlayer;
        // Fills the lists of offered and fitting looks before one is chosen, so that the choice
        // can be judged against them.
        r.looks->Offer(ch);
        if (c.pose != Look::None) ch.SetPose(c.pose == Look::Fit ? r.looks->fitPose : r.looks->otherPose);
        if (c.mat != Look::None) ch.SetMaterial(c.mat == Look::Fit ? r.looks->fitMat : r.looks->otherMat);
        // Read after dressing, so that it is the chest as posed.
        const engine::Vector3 chest = ChestOf(ch);

        constexpr int kRolls = 600;
        // The same seed for each case makes the count repeatable from run to run.
        random.InitState(1234u);
        int found = 0;
        for (int i = 0; i < kRolls; ++i) {
            if (Near(r.round().GetCharacterAimPoint(ch), chest)) ++found;
        }
        // A certain outcome allows no stray roll at all. Otherwise 0.06 of 600 is 36 rolls either
        // way, so an expected 0.5 passes from about 264 to 336 hits; the standard deviation there
        // is about 12.
        EXPECT_NEAR(static_cast<float>(found) / kRolls, c.found, c.found == 0.0f || c.found == 1.0f ? 0.0f : 0.06f);

        // A miss: the roll first, then the map's turn (X, then Y) about the world origin.
        if (c.found < 1.0f) {
            // Tries seeds until one gives a miss, then replays that seed to work out the same
            // point by hand. The draws must match in number and order: one for the roll, one for
            // X, one for Y. An extra draw in the aim code would shift the angles and fail the
            // comparison.
            for (std::uint32_t seed = 1; seed < 200; ++seed) {
                random.InitState(seed);
                const engine::Vector3 got = r.round().GetCharacterAimPoint(ch);
                if (Near(got, chest)) continue;
                random.InitState(seed);
                (void)random.Range(0.0f, 1.0f);
                const float x = random.Range(-6.0f, 6.0f);
                const float y = random.Range(-30.0f, 30.0f);
                // Multiplying a world position by the rotation swings it about the world origin,
                // not about the hunter.
                const engine::Vector3 want = engine::Quaternion::Euler(x, y, 0.0f) * ahead;
                EXPECT_TRUE(Near(got, want)) << "seed " << seed;
                break;
            }
        }
        // Switches the used spot off so that it does not stay active beside the next one.
        ch.gameObject().SetActive(false);
    }
}

TEST(HideRound, TheTutorialSweepsTheLaserAcrossThePlayersChestUntilTheHunt) {
    Round r(true);
    // The scene's own hunter is needed here, as the bare one has no laser.
    r.Build(MapLayout{1, 2, {}}, 2, std::nullopt);
    game::BotHunter& hunter = r.hunter();
    engine::Transform& aim = *hunter.AimTarget();
    // Shown at once, before the 0.3 s raise of the gun.
    ASSERT_NE(hunter.gunLaser.get(), nullptr);
    EXPECT_TRUE(hunter.gunLaser->gameObject().activeSelf());

    const engine::Vector3 chest = ChestOf(r.player());
    constexpr float kStep = flow_test::Launch::kStep;
    engine::Vector3 last = aim.position();
    float lastDx = 0.0f;
    std::vector<engine::Vector3> turns;
    bool sawLeft = false, sawRight = false;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        r.launch.Step();
        const engine::Vector3 p = aim.position();
        const engine::Vector3 off = p - chest;
        // The aim stays within a window around the chest: 4 to either side, 3 below to 2 above,
        // and at the chest's own depth.
        ASSERT_LE(std::abs(off.x), 4.0f + 1e-3f) << frame;
        ASSERT_GE(off.y, -3.0f - 1e-3f) << frame;
        ASSERT_LE(off.y, 2.0f + 1e-3f) << frame;
        ASSERT_NEAR(off.z, 0.0f, 1e-3f) << frame;
        // Constant speed: never more than 5 units per second of game time.
        EXPECT_LE((p - last).magnitude(), 5.0f * kStep + 1e-3f) << frame;
        const float dx = p.x - last.x;
        // A turn is a change of sign between two sideways moves, and the position before the
        // change is the end of the leg. Frames without sideways movement are skipped and keep the
        // earlier direction, so a pause is not taken for a turn.
        if (lastDx != 0.0f && dx != 0.0f && (dx > 0.0f) != (lastDx > 0.0f)) turns.push_back(last);
        if (dx != 0.0f) lastDx = dx;
        // The 3.9 leaves a margin below the full 4; the exact reach is checked on the turning
        // points.
        sawLeft = sawLeft || off.x < -3.9f;
        sawRight = sawRight || off.x > 3.9f;
        last = p;
    }
    EXPECT_TRUE(sawLeft);
    EXPECT_TRUE(sawRight);
    ASSERT_GE(turns.size(), 2u) << "it goes on back and forth";
    for (const engine::Vector3& t : turns) {
        // Each leg ends 4 to a side of the chest, a whole number of units up or down.
        const engine::Vector3 off = t - chest;
        // Since turns holds positions sampled once a frame, the aim has to be on the end point
        // itself at a frame, not just pass it between two.
        EXPECT_NEAR(std::abs(off.x), 4.0f, 1e-3f);
        EXPECT_NEAR(off.y, std::round(off.y), 1e-3f);
    }

    // The hunt stops the sweep and puts the aim back where it started.
    const engine::Vector3 home = hunter.AimTargetInitPos();
    r.round().HunterStartHunt();
    EXPECT_TRUE(r.round().IsHunting());
    EXPECT_TRUE(Near(aim.position(), home));
    // Kept under the one second the hunter waits before its first shot, so the aim has no other
    // reason to move yet.
    r.launch.StepSeconds(0.8f);
    EXPECT_TRUE(Near(aim.position(), home)) << "the sweep is over";
}

TEST(HideRound, WithoutTheTutorialTheAimWaitsWhereItStarted) {
    Round r(false);
    r.Build(MapLayout{1, 2, {}}, 2);
    engine::Transform& aim = *r.hunter().AimTarget();
    const engine::Vector3 home = aim.position();
    // Calls the sweep directly, so the test covers the refusal itself and not just that set-up
    // leaves it out.
    r.round().HideTut();  // refused: no tutorial is due
    r.launch.StepSeconds(3.0f);
    EXPECT_TRUE(Near(aim.position(), home));
}

TEST(HideRound, GameStartShowsTheHiderRoleThenDressesThePlayer) {
    Round r;
    r.Build(MapLayout{2, 3, {}}, 3, std::nullopt);
    Character& player = r.player();
    // Handlers run within the dispatch, so the role screen and the look camera are checked before
    // any step.
    game::EventGlobalManager::Instance()->OnGameStart.Dispatch();

    game::RoleScreen* role = game::RoleScreen::Instance.get();
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->roleText->text(), "You are hider!");
    const engine::Color glow = role->bgGlow->color();
    EXPECT_FLOAT_EQ(glow.r, 0.0f);
    EXPECT_FLOAT_EQ(glow.g, 1.0f);
    EXPECT_FLOAT_EQ(glow.b, 0.0f);
    EXPECT_FLOAT_EQ(glow.a, 0.4f);
    // The hunter's look camera is on the player's hider at once.
    engine::VirtualCamera* look = r.hunter().characterLookVCam.get();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->enabled());
    EXPECT_EQ(look->lookAt(), &player.transform());
    // The pose screen must wait its turn: absent while the role screen is up, present 3 s later.
    EXPECT_EQ(game::CharacterPoseSelectScreen::Instance.get(), nullptr);

    r.launch.StepSeconds(3.0f);
    game::CharacterPoseSelectScreen* select = game::CharacterPoseSelectScreen::Instance.get();
    ASSERT_NE(select, nullptr) << "shown once the role screen has closed";
    EXPECT_EQ(select->CurrentCharacter(), &player);
}

// The spectator camera frames the player's hider 2 s after set-up, unless play
// was pressed before.
TEST(HideRound, PlayPressedWithinTwoSecondsCancelsTheSpectatorSwitch) {
    struct Case {
        const char* name;
        bool press;
    };
    const Case cases[] = {{"left alone", false}, {"play pressed after 1 s", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Round r;
        r.Build(MapLayout{1, 2, {}}, 2, std::nullopt);
        // The switch is a pending delayed call, so it can be seen waiting here and seen cancelled
        // right after the press.
        EXPECT_TRUE(r.round().IsInvoking(HideGameController::kSpecInvokeId));
        engine::VirtualCamera* spectator = r.hunter().characterSpecVCam.get();
        ASSERT_NE(spectator, nullptr);
        r.launch.StepSeconds(1.0f);
        EXPECT_FALSE(spectator->enabled());
        if (c.press) game::EventGlobalManager::Instance()->OnGameStart.Dispatch();
        EXPECT_EQ(r.round().IsInvoking(HideGameController::kSpecInvokeId), !c.press);
        // With the first second this makes 2.5 s, past the 2 s mark, so a switch that was not
        // cancelled would have happened by now.
        r.launch.StepSeconds(1.5f);
        EXPECT_EQ(spectator->enabled(), !c.press);
        if (!c.press) {
            EXPECT_EQ(spectator->lookAt(), &r.player().transform());
        }
        // Exactly one of the two cameras ends up on: the look camera after a press, the spectator
        // camera otherwise.
        EXPECT_EQ(r.hunter().characterLookVCam->enabled(), c.press);
    }
}

}  // namespace

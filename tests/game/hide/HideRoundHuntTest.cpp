#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AimRig.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/hide/HidePlayScreen.h"
#include "game/hunt/GunLaser.h"
#include "game/progression/LoseScreen.h"
#include "game/progression/VictoryScreen.h"
#include "tests/game/hide/HideRoundTestSupport.h"

namespace {

using namespace hide_round_test;

constexpr float kStep = flow_test::Launch::kStep;

bool Near(const engine::Vector3& a, const engine::Vector3& b, float eps = 1e-3f) { return (a - b).magnitude() <= eps; }

// What the hunt did, in game seconds from its start.
struct HuntLog {
    std::vector<float> starts, ends;
    // When each swing reached the point the shot went off at.
    std::vector<float> aimed;
    // Where the hunter aimed when each shot went off.
    std::vector<engine::Vector3> aims;
    float killedAt = -1.0f;
    float over = -1.0f;
};

// Starts the hunt and steps until it is over; `onShot(i)` runs as shot i begins.
HuntLog Hunt(Round& r, const std::function<void(int)>& onShot = {}) {
    HuntLog log;
    game::BotHunter& hunter = r.hunter();
    r.round().HunterStartHunt();
    EXPECT_TRUE(r.round().IsHunting());
    bool shooting = false;
    float t = 0.0f;
    // The aim target's path during the current shot.
    std::vector<std::pair<float, engine::Vector3>> path;
    while (r.round().IsHunting() && t < 60.0f) {
        r.launch.Step();
        t += kStep;
        if (!shooting && hunter.IsShooting) {
            if (onShot) onShot(static_cast<int>(log.starts.size()));
            log.starts.push_back(t);
            path.clear();
        }
        if (hunter.IsShooting) path.emplace_back(t, hunter.AimTarget()->position());
        if (shooting && !hunter.IsShooting) {
            log.ends.push_back(t);
            const engine::Vector3 aim = hunter.AimTarget()->position();
            log.aims.push_back(aim);
            float reached = t;
            for (auto it = path.rbegin(); it != path.rend() && Near(it->second, aim); ++it) reached = it->first;
            log.aimed.push_back(reached);
        }
        if (log.killedAt < 0.0f && r.round().IsPlayerKilled()) log.killedAt = t;
        shooting = hunter.IsShooting;
    }
    log.over = t;
    EXPECT_FALSE(r.round().IsHunting()) << "the hunt ends";
    return log;
}

// One shot per hider, bots in list order, the player always last; the rolls
// are all made before the first shot.
TEST(HideRound, TheHunterShootsEachBotInOrderAndThePlayerLast) {
    struct Case {
        const char* name;
        MapLayout layout;
        int hiderCount;
    };
    MapLayout everyoneFound{4, 0, {}, true};
    const Case cases[] = {{"three bots and the player", everyoneFound, 4}, {"the player alone", {1, 2, {}}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Round r;
        r.Build(c.layout, c.hiderCount);
        std::vector<engine::Vector3> expected;
        for (Character* b : r.Bots()) expected.push_back(ChestOf(*b));
        Character& player = r.player();
        expected.push_back(ChestOf(player));

        const HuntLog log = Hunt(r, [&](int shot) {
            // Too late to change the outcome: the player's roll is already made.
            if (shot == 0) {
                player.SetPose(r.looks->fitPose);
                player.SetMaterial(r.looks->fitMat);
            }
        });
        ASSERT_EQ(log.aims.size(), expected.size());
        ASSERT_EQ(log.starts.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_TRUE(Near(log.aims[i], expected[i])) << "shot " << i;
            // A look of 1.2 to 1.5 s, then an aim of 0.5 to 1 s...
            const float look = log.aimed[i] - log.starts[i];
            EXPECT_GE(look, 1.2f - 2 * kStep) << "shot " << i;
            EXPECT_LE(look, 1.5f + 2 * kStep) << "shot " << i;
            const float aim = log.ends[i] - log.aimed[i];
            EXPECT_GE(aim, 0.5f - 2 * kStep) << "shot " << i;
            EXPECT_LE(aim, 1.0f + 2 * kStep) << "shot " << i;
            // ...half a second after the last one, and a second after the start.
            const float gap = i == 0 ? log.starts[0] : log.starts[i] - log.ends[i - 1];
            EXPECT_GE(gap, (i == 0 ? 1.0f : 0.5f) - kStep) << "shot " << i;
            EXPECT_LE(gap, (i == 0 ? 1.0f : 0.5f) + 3 * kStep) << "shot " << i;
        }
        EXPECT_GE(log.over - log.ends.back(), 0.5f - kStep) << "a pause after the last shot too";

        // Nobody was hit: the round is won 2 s after the hunt.
        r.launch.StepSeconds(1.8f);
        EXPECT_EQ(game::VictoryScreen::Instance.get(), nullptr);
        r.launch.StepSeconds(0.4f);
        ASSERT_NE(game::VictoryScreen::Instance.get(), nullptr);
        EXPECT_EQ(game::VictoryScreen::Instance->reward(), 100);
    }
}

TEST(HideRound, AHitTellsThePlayerApartAndTheLossFollowsFourRealSecondsLater) {
    Round r;
    r.Build(MapLayout{2, 4, {}}, 3);
    std::vector<Character*> bots = r.Bots();
    ASSERT_EQ(bots.size(), 2u);
    Character* player = r.round().PlayerCharacter();
    Character* outsider = nullptr;
    for (Character* c : r.Everyone())
        if (c != player && std::find(bots.begin(), bots.end(), c) == bots.end()) outsider = c;
    ASSERT_NE(outsider, nullptr);

    struct Kill {
        Character* who;
        bool isPlayer;
        std::size_t botsLeft;
    };
    // A character that is not hiding, or one already hit, changes nothing.
    const Kill kills[] = {
        {outsider, false, 2}, {bots[1], false, 1}, {bots[1], false, 1}, {player, true, 1}, {player, false, 1}};
    int n = 0;
    for (const Kill& k : kills) {
        bool isPlayer = !k.isPlayer;
        r.round().KillCharacter(*k.who, isPlayer);
        ++n;
        EXPECT_EQ(isPlayer, k.isPlayer) << n;
        EXPECT_EQ(r.round().BotCharacters().size(), k.botsLeft) << n;
        if (n == 4) {
            // Game time stands still from the hit on: the loss counts real time.
            r.launch.engine.time().set_timeScale(0.0f);
        }
    }
    EXPECT_EQ(r.round().BotCharacters()[0].get(), bots[0]);
    EXPECT_EQ(r.round().PlayerCharacter(), nullptr);
    EXPECT_TRUE(r.round().IsPlayerKilled());

    r.launch.StepSeconds(3.9f);
    EXPECT_EQ(game::LoseScreen::Instance.get(), nullptr);
    r.launch.StepSeconds(0.2f);
    EXPECT_NE(game::LoseScreen::Instance.get(), nullptr);
}

// A shot meant for someone else that hits the player: the hunt goes on through
// every aim point but never ends in victory.
TEST(HideRound, APlayerHitByAStrayShotRunsTheHuntOutWithoutVictory) {
    Round r;
    r.Build(MapLayout{4, 0, {}, true}, 3);
    Character& player = r.player();
    game::HidePlayScreen* screen = game::HidePlayScreen::Show(player);
    ASSERT_NE(screen, nullptr);
    const HuntLog log = Hunt(r, [&](int shot) {
        if (shot != 0) return;
        bool isPlayer = false;
        r.round().KillCharacter(player, isPlayer);
        EXPECT_TRUE(isPlayer);
    });
    EXPECT_EQ(log.ends.size(), 3u);
    r.launch.StepSeconds(4.0f);
    EXPECT_EQ(game::VictoryScreen::Instance.get(), nullptr);
    EXPECT_NE(game::LoseScreen::Instance.get(), nullptr);
    ASSERT_NE(screen->winText.get(), nullptr);
    EXPECT_FALSE(screen->winText->gameObject().activeSelf()) << "no win notice";
}

// The whole round with the scene's own hunter, whose shots are real casts.
TEST(HideRound, WithTheRealHunterASuitedHiderSurvivesAndAnUnsuitedOneIsShot) {
    struct Case {
        const char* name;
        bool suited;
    };
    const Case cases[] = {{"pose and colour suit", true}, {"neither suits", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Round r;
        r.Build(MapLayout{1, 2, {}}, 1, std::nullopt);
        Character& player = r.player();
        player.SetPose(c.suited ? r.looks->fitPose : r.looks->otherPose);
        player.SetMaterial(c.suited ? r.looks->fitMat : r.looks->otherMat);
        game::HidePlayScreen* screen = game::HidePlayScreen::Show(player);
        ASSERT_NE(screen, nullptr);
        game::BotHunter& hunter = r.hunter();

        const HuntLog log = Hunt(r);
        ASSERT_EQ(log.ends.size(), 1u);
        EXPECT_EQ(r.round().IsPlayerKilled(), !c.suited);
        EXPECT_EQ(player.IsDead(), !c.suited);
        ASSERT_NE(screen->winText.get(), nullptr);
        EXPECT_EQ(screen->winText->gameObject().activeSelf(), c.suited);
        ASSERT_NE(hunter.gunLaser.get(), nullptr);
        EXPECT_EQ(hunter.gunLaser->gameObject().activeSelf(), !c.suited) << "the hunter lost: laser off";
        if (c.suited) {
            r.launch.StepSeconds(0.5f);
            ASSERT_NE(hunter.aimRigLayout.get(), nullptr);
            EXPECT_FLOAT_EQ(hunter.aimRigLayout->weight(), 0.0f) << "gun lowered";
            r.launch.StepSeconds(1.3f);
            EXPECT_EQ(game::VictoryScreen::Instance.get(), nullptr);
            r.launch.StepSeconds(0.4f);
            ASSERT_NE(game::VictoryScreen::Instance.get(), nullptr);
            EXPECT_EQ(game::VictoryScreen::Instance->reward(), 100);
        } else {
            // The bullet flies 2 s before the hider falls; the loss comes 4 s after the hit.
            ASSERT_GE(log.killedAt, 0.0f);
            EXPECT_GE(log.ends[0] - log.killedAt, 2.0f - 2 * kStep);
            const float sinceHit = log.over - log.killedAt;
            r.launch.StepSeconds(3.9f - sinceHit);
            EXPECT_EQ(game::LoseScreen::Instance.get(), nullptr);
            r.launch.StepSeconds(0.2f);
            EXPECT_NE(game::LoseScreen::Instance.get(), nullptr);
            r.launch.StepSeconds(3.0f);
            EXPECT_EQ(game::VictoryScreen::Instance.get(), nullptr);
        }
    }
}

}  // namespace

/*
 * Plays the bonus range from start to finish with the bot in a headless-style harness run: a save
 * is written, the game is sent to the range, and the bot ticks before each frame until it is done.
 * The level record, the money and the saved game are then compared. The range must be up and its
 * targets must have chosen to stand or move before the bot is created, because the test first
 * makes sure there is a moving one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/bonus/BonusGameController.h"
#include "game/bonus/ShootingRangeTarget.h"
#include "game/bot/AutoPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/SceneIndex.h"
#include "game/data/Database.h"
#include "game/hunt/PopupReload.h"
#include "game/hunt/Target.h"
#include "game/progression/MainScreen.h"
#include "tests/game/flow/FlowTestSupport.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Showing.h"

namespace {

using flow_test::TempDir;
using test_support::GameHarness;

using test_support::Showing;

// The range's own view of one of its targets.
const game::ShootingRangeTarget* RangeTargetOf(engine::Engine& engine, const game::Target& target) {
    // Searches by identity, since the controller lists plain Targets and only the range target
    // knows whether it moves. Gives null when no range target owns it.
    for (const game::ShootingRangeTarget* r : engine.FindObjectsOfType<game::ShootingRangeTarget>())
        if (r->target.get() == &target) return r;
    return nullptr;
}

TEST(BonusAutoplay, ShootsEveryTargetOfTheRangeMovingOnesTooWithoutRunningOutOfBullets) {
    for (const std::uint32_t seed : {1u, 8u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TempDir data;
        {
            // The record skips the consent step. The inner scope closes the prefs before the
            // harness opens the same folder.
            game::GameData record;
            record.user.isConsentUpdated = true;
            engine::PlayerPrefs prefs(data.path());
            ASSERT_TRUE(game::Database::SaveData(prefs, record));
        }
        test_support::HarnessOptions o;
        o.dataDir = data.path();
        o.skipWaits = true;
        o.adsOff = true;
        o.seed = seed;
        GameHarness h(std::move(o));

        // The game goes to the range as after a map's last win; the bot comes to its main screen.
        ASSERT_TRUE(h.StepUntil([&] { return Showing(game::MainScreen::Instance) != nullptr; }));
        game::GameManager* gm = h.gm();
        ASSERT_NE(gm, nullptr);
        // Must be set before LoadLevel, which goes by it to load the range instead of the numbered
        // level.
        gm->isBonusLevel = true;
        gm->LoadLevel();
        ASSERT_TRUE(h.StepUntil([&] {
            // Built once its targets are picked.
            return h.activeScene() == game::SceneIndex::BonusGameplay && game::BonusGameController::Instance &&
                   !game::BonusGameController::Instance->Targets().empty() && Showing(game::MainScreen::Instance);
        }));
        h.Step(2);  // every target has made its first-frame choice
        const game::BonusGameController* range = game::BonusGameController::Instance.get();
        ASSERT_NE(range, nullptr);
        // A copy, so the number of targets is still known after the level has ended and its
        // controller may be gone.
        std::vector<engine::Ref<game::Target>> targets = range->Targets();
        ASSERT_FALSE(targets.empty());
        int moving = 0;
        for (const engine::Ref<game::Target>& t : targets) {
            const game::ShootingRangeTarget* r = RangeTargetOf(h.engine(), *t);
            ASSERT_NE(r, nullptr);
            moving += r->IsMoving() ? 1 : 0;
        }
        ASSERT_GT(moving, 0) << "this seed's range has no moving target to follow";
        const int moneyBefore = gm->data.user.money;

        game::AutoPlayer bot(h.engine(), 1);
        bool reloadAsked = false;
        int reward = 0;
        // The level's time limit turned into frames, so a bot that never finishes ends the loop
        // and fails the Done check below.
        const int most = static_cast<int>(game::AutoPlayer::kLevelTimeout / GameHarness::kFrame);
        for (int i = 0; i < most && !bot.Done(); ++i) {
            if (Showing(game::PopupReload::Instance)) reloadAsked = true;
            // Read anew on every frame while a controller exists. The last value stays in reward
            // once the range is left, ready for the money check.
            if (const game::BonusGameController* now = game::BonusGameController::Instance.get())
                reward = now->TotalReward();
            bot.Tick();
            h.Step();
        }
        ASSERT_TRUE(bot.Done());
        EXPECT_FALSE(bot.Failed()) << bot.stopMessage();
        ASSERT_EQ(bot.played(), 1);
        const game::AutoPlayer::LevelRecord& r = bot.records().front();
        EXPECT_TRUE(r.bonus);
        EXPECT_EQ(r.mode, game::GameMode::Bonus);
        EXPECT_EQ(r.map, "ShootingRange");
        EXPECT_EQ(r.level, 1) << "the bonus level keeps the number";
        EXPECT_TRUE(r.won);
        const int count = static_cast<int>(targets.size());
        // A bullet fells one target at most, so fewer shots than targets would mean that some were
        // never shot.
        EXPECT_GE(r.shots, count);
        // The range gives a few bullets more than targets; a bot that misses moving ones runs out.
        EXPECT_FALSE(reloadAsked) << r.shots << " shots for " << count << " targets";
        EXPECT_GT(reward, 0);
        // A lower bound only, as the payout may be multiplied.
        EXPECT_GE(r.moneyAfter - moneyBefore, reward) << "the win pays the range's money (or a multiple)";

        const std::optional<int> money = h.Money();
        ASSERT_TRUE(money.has_value());
        h.Quit();
        const std::optional<game::GameData> saved = h.SavedRecord();
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->user.money, *money);
        // Not an equality: the bot may buy a skin after the level's record is taken, which lowers
        // the saved money but never raises it.
        EXPECT_LE(saved->user.money, r.moneyAfter) << "after the level's line only a purchase may spend";
        EXPECT_EQ(saved->user.level, 2) << "the range's win moves on to the next numbered level";
    }
}

}  // namespace

/*
 * Runs the autoplayer inside the test process and checks where it stops, what it prints and what
 * ends up in the save, then checks that bad autoplay command lines are refused by the game
 * program. Each in-process case first writes a changed copy of the content and, when it starts
 * past level 1, a saved record, because the harness is built from options naming those folders.
 * Play then alternates a bot tick with a game step until the bot is done or the frames run out.
 * The save is read after Quit, so it can be compared with the money held just before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/assets/JsonValue.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/bot/AutoPlayer.h"
#include "game/core/GameMode.h"
#include "game/core/SceneIndex.h"
#include "game/data/Database.h"
#include "tests/game/flow/FlowTestSupport.h"
#include "tests/support/GameHarness.h"
#include "tests/support/GameProgram.h"

namespace {

using flow_test::TempDir;
using test_support::GameHarness;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A copy of the shipped content whose first map's levels are hunt or hide as
// `hider` says (one entry per level of the first map; missing ones stay).
std::filesystem::path ContentWithFirstMap(const std::filesystem::path& dir, const std::vector<bool>& hider) {
    const std::filesystem::path content = dir / "content";
    std::filesystem::copy(flow_test::ContentDir(), content, std::filesystem::copy_options::recursive);
    const std::filesystem::path plan = content / "game" / "level_plan.json";
    engine::JsonValue root = engine::JsonValue::Parse(ReadFile(plan));
    // Held by reference so that the edits land inside `root`, which is what gets written back.
    engine::JsonValue& levels = root["mapConfigs"].AsArray().at(0)["levelConfigs"];
    // Stops at the shorter of the two lists, so surplus entries in `hider` are dropped; {false,
    // true} rewrites levels 1 and 2.
    for (std::size_t i = 0; i < hider.size() && i < levels.size(); ++i) levels.AsArray()[i].Set("isHider", hider[i]);
    // The temporary stream closes at the end of this statement, so the plan is complete on disk
    // before the path is returned.
    std::ofstream(plan, std::ios::binary | std::ios::trunc) << root.Dump(2);
    return content;
}

// A launch in this process whose build has no round for one mode: that scene
// comes up with a camera only, as the hide and bonus scenes did before those
// modes were written.
struct StrippedRun {
    // Must stay declared before `bot`, which is built from this harness's engine and is destroyed
    // before it.
    GameHarness h;
    game::AutoPlayer bot;
    std::vector<std::string> printed;

    StrippedRun(test_support::HarnessOptions o, game::SceneIndex stripped, int levels)
        : h(std::move(o)), bot(h.engine(), levels) {
        h.engine().scenes().Register(static_cast<int>(stripped), std::string(engine::EnumName(stripped)),
                                     [](engine::Engine& e, engine::Scene&) {
                                         e.CreateGameObject("Main Camera").AddComponent<engine::Camera>();
                                     });
        // The callback holds `this`, so a StrippedRun has to stay where it was built.
        bot.print = [this](const std::string& line) { printed.push_back(line); };
    }
    bool Play(float maxSeconds) {
        // The limit is a count of frames, with any part frame dropped, so it does not depend on
        // how fast the machine runs.
        const int most = static_cast<int>(maxSeconds / GameHarness::kFrame);
        // Done is asked before each tick, so a finished bot is not ticked again; running out of
        // frames returns false.
        for (int i = 0; i < most && !bot.Done(); ++i) {
            bot.Tick();
            h.Step();
        }
        return bot.Done();
    }
};

TEST(HuntAutoplay, StopsWithAMessageAtALevelItCannotPlay) {
    struct Case {
        const char* name;
        std::vector<bool> hider;  // the first map's levels that are hide levels
        int startLevel;
        game::SceneIndex stripped;
        const char* message;
        int stopLevel;  // the saved level when it stops
    };
    const Case cases[] = {
        {"hide",
         {false, true},
         1,
         game::SceneIndex::HideGameplay,
         "autoplay: stopped at level 2: hide levels are not playable yet",
         2},
        // The map's last level won leads to the bonus level, which keeps the number.
        {"bonus",
         {false, false, false, false},
         4,
         game::SceneIndex::BonusGameplay,
         "autoplay: stopped before the bonus level after level 4: bonus levels are not playable yet",
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir, data;
        test_support::HarnessOptions o;
        o.dataDir = data.path();
        o.contentDir = ContentWithFirstMap(dir.path(), c.hider);
        o.skipWaits = true;
        o.adsOff = true;
        o.seed = 3;
        // The hide case starts at level 1 and needs no record. The bonus case starts at level 4,
        // so its record has to be saved before the run is built.
        if (c.startLevel > 1) {
            game::GameData record;
            record.user.level = c.startLevel;
            record.user.isConsentUpdated = true;
            engine::PlayerPrefs prefs(data.path());
            ASSERT_TRUE(game::Database::SaveData(prefs, record));
        }
        // Five levels are asked for but one gets played, so it is the stripped scene that ends the
        // run and not the level count.
        StrippedRun run(std::move(o), c.stripped, 5);
        ASSERT_TRUE(run.Play(2.0f * game::AutoPlayer::kLevelTimeout));
        EXPECT_FALSE(run.bot.Failed());
        ASSERT_FALSE(run.printed.empty());
        EXPECT_EQ(run.printed.back(), c.message);
        // The stored message is the printed line without its ten-character "autoplay: " prefix.
        EXPECT_EQ(run.bot.stopMessage(), std::string(c.message).substr(std::string("autoplay: ").size()));
        // Asserted because front() and back() below need at least one record.
        ASSERT_EQ(run.bot.played(), 1);
        EXPECT_EQ(run.bot.won(), 1);
        EXPECT_EQ(run.bot.records().front().level, c.startLevel);
        EXPECT_EQ(run.bot.records().front().mode, game::GameMode::Hunt);
        // What the game holds is what is saved when it quits; after the level's
        // line only a purchase may have spent.
        const std::optional<int> money = run.h.Money();
        ASSERT_TRUE(money.has_value());
        run.h.Quit();
        const std::optional<game::GameData> saved = run.h.SavedRecord();
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->user.level, c.stopLevel);
        EXPECT_EQ(saved->user.money, *money);
        EXPECT_LE(saved->user.money, run.bot.records().back().moneyAfter);
    }
}

TEST(HuntAutoplay, RefusesABadLevelCountAndFlagsThatNeedAWindowOrTheSample) {
    for (const char* bad : {"0", "-2", "many", ""}) {
        SCOPED_TRACE(bad);
        // The value is quoted so that it goes through as one argument, unlike the bare flag in the
        // table below, which gets a different message.
        const test_support::ProgramRun run = test_support::RunGameProgram(std::string("--autoplay '") + bad + "'");
        EXPECT_EQ(run.code, 2) << run.output;
        EXPECT_NE(run.output.find("--autoplay wants a whole number of levels"), std::string::npos) << run.output;
    }
    struct Case {
        const char* args;
        const char* message;
    };
    const Case others[] = {
        {"--autoplay", "--autoplay needs a value"},
        {"--autoplay 2 --sample", "--autoplay plays the game"},
        {"--autoplay 2 --screenshot shot.png", "--autoplay runs without one"},
    };
    for (const Case& c : others) {
        SCOPED_TRACE(c.args);
        const test_support::ProgramRun run = test_support::RunGameProgram(c.args);
        EXPECT_EQ(run.code, 2);
        // Matched as a part of the output, so other text around the message does not matter.
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

}  // namespace

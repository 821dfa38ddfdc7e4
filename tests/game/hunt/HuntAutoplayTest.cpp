/*
 * Runs the game program with --autoplay as a separate process and judges it by its exit code and
 * output. The tests that play levels give it a copy of the shipped content, with the first map's
 * levels set to hunt or hide, and a fresh data folder. They parse the level lines and the summary
 * from the output, then compare the summary with the save left on disk. The last test needs
 * neither folder: it passes bad arguments and expects code 2 with a message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/JsonValue.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/data/Database.h"
#include "tests/game/flow/FlowTestSupport.h"
#include "tests/support/GameProgram.h"

namespace {

using flow_test::TempDir;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A copy of the shipped content whose first map's levels are hunt or hide as
// `hider` says (one entry per level of the first map; missing ones stay).
std::filesystem::path ContentWithFirstMap(const std::filesystem::path& dir, const std::vector<bool>& hider) {
    // The whole folder is copied because the program is given one content folder; only the copy is
    // edited, so the shipped plan stays as it is.
    const std::filesystem::path content = dir / "content";
    std::filesystem::copy(flow_test::ContentDir(), content, std::filesystem::copy_options::recursive);
    const std::filesystem::path plan = content / "game" / "level_plan.json";
    engine::JsonValue root = engine::JsonValue::Parse(ReadFile(plan));
    engine::JsonValue& levels = root["mapConfigs"].AsArray().at(0)["levelConfigs"];
    // Stops at the shorter of the two lists: {false, true} sets levels 1 and 2 and leaves the
    // later ones as shipped. The levels are a reference into root, so the edits are part of what
    // is dumped below.
    for (std::size_t i = 0; i < hider.size() && i < levels.size(); ++i) levels.AsArray()[i].Set("isHider", hider[i]);
    // The stream is a temporary that closes at the end of this statement, so the plan is written
    // out before the path is returned.
    std::ofstream(plan, std::ios::binary | std::ios::trunc) << root.Dump(2);
    return content;
}

// The pattern below reads digits only, so -1 can never come from the output.
struct Summary {
    int played = -1, won = -1, lost = -1, level = -1, bonus = -1, money = -1;
};

// The groups are captured in the order of the Summary fields, which are filled by position; change
// both together. Returns nothing when no summary was printed.
std::optional<Summary> ParseSummary(const std::string& output) {
    static const std::regex line(
        R"(summary: played=(\d+) won=(\d+) lost=(\d+) level=(\d+) bonus=(\d+) money=(\d+))");
    std::smatch m;
    if (!std::regex_search(output, m, line)) return std::nullopt;
    return Summary{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]),
                   std::stoi(m[6])};
}

// The lines the bot prints for its levels, in order.
std::vector<std::string> LevelLines(const std::string& output) {
    // Only a line that begins with "level=" counts. The summary holds the same word further in,
    // and is left out.
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string l; std::getline(in, l);)
        if (l.rfind("level=", 0) == 0) lines.push_back(l);
    return lines;
}

// One finished run of the program together with its data folder, which is kept as a member so that
// Saved can still read it afterwards.
struct BotRun {
    TempDir data;
    test_support::ProgramRun result;

    // The paths are quoted so that spaces in them survive. The extra text is not, so it can carry
    // several flags.
    BotRun(const std::filesystem::path& content, int levels, unsigned seed, const std::string& extra = "") {
        result = test_support::RunGameProgram("--autoplay " + std::to_string(levels) + " --seed " +
                                              std::to_string(seed) + " --data-dir '" + data.path().string() +
                                              "' --content-dir '" + content.string() + "' " + extra);
    }
    // Reads the save from disk, apart from the printed output, so that the two can be checked
    // against each other.
    std::optional<game::GameData> Saved() const {
        engine::PlayerPrefs prefs(data.path());
        return game::Database::LoadData(prefs);
    }
};

TEST(HuntAutoplay, WinsEveryLevelOfTheFirstMapFromAFreshSaveTheSameWayForASeed) {
    TempDir dir;
    // Makes hunts of all four levels, since a hide level would stop the bot early.
    const std::filesystem::path content = ContentWithFirstMap(dir.path(), {false, false, false, false});
    const int levels = 4;
    // Ads switched off grant their rewards at once: the same decisions, less
    // waiting; and 30 frames a second, as on the low graphics setting.
    const std::string fast = "--ads-off --skip-waits --fixed-step 0.0333333";
    BotRun first(content, levels, 21, fast);
    ASSERT_EQ(first.result.code, 0) << first.result.output;

    const std::vector<std::string> lines = LevelLines(first.result.output);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(levels)) << first.result.output;
    static const std::regex won(R"(level=(\d+) mode=Hunt map=Farm result=won shots=(\d+) money=(\d+))");
    // The money in a line is the running total, so a level's pay is the difference from the line
    // before: totals of 100 and then 250 would mean 150 for the second level.
    int lastMoney = 0;
    for (int i = 0; i < levels; ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, won)) << lines[i];
        EXPECT_EQ(std::stoi(m[1]), i + 1);
        EXPECT_GE(std::stoi(m[2]), 3) << "at least one shot per hider";
        // Every win pays at least the base reward.
        EXPECT_GE(std::stoi(m[3]) - lastMoney, 100) << lines[i];
        lastMoney = std::stoi(m[3]);
    }

    const std::optional<Summary> summary = ParseSummary(first.result.output);
    ASSERT_TRUE(summary.has_value()) << first.result.output;
    EXPECT_EQ(summary->played, levels);
    EXPECT_EQ(summary->won, levels);
    EXPECT_EQ(summary->lost, 0);
    EXPECT_EQ(summary->bonus, 0);
    EXPECT_EQ(summary->money, lastMoney);
    // The summary reports what was saved.
    const std::optional<game::GameData> saved = first.Saved();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->user.level, summary->level);
    EXPECT_EQ(saved->user.money, summary->money);
    // Winning the map's last level leads to the bonus level, which keeps the number.
    EXPECT_EQ(summary->level, levels);

    // Same seed, fresh save: the same game.
    BotRun second(content, levels, 21, fast);
    ASSERT_EQ(second.result.code, 0) << second.result.output;
    // Whole lines are compared, so the shots and money of every level must agree, not just the
    // results.
    EXPECT_EQ(LevelLines(second.result.output), lines);
    const std::optional<Summary> again = ParseSummary(second.result.output);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->money, summary->money);
    EXPECT_EQ(again->level, summary->level);
}

TEST(HuntAutoplay, StopsWithAMessageAtALevelItCannotPlayYet) {
    TempDir dir;
    // Level 2 is a hide level.
    const std::filesystem::path content = ContentWithFirstMap(dir.path(), {false, true});
    // Asks for five levels so that the hide level, and not the count, ends the run. That is an
    // orderly stop, hence exit code 0.
    BotRun run(content, 5, 3);
    EXPECT_EQ(run.result.code, 0) << run.result.output;
    EXPECT_NE(run.result.output.find("autoplay: stopped at level 2: hide levels are not playable yet"),
              std::string::npos)
        << run.result.output;
    const std::optional<Summary> summary = ParseSummary(run.result.output);
    ASSERT_TRUE(summary.has_value()) << run.result.output;
    EXPECT_EQ(summary->played, 1);
    EXPECT_EQ(summary->won, 1);
    // The level is the one to play next, not the last one played.
    EXPECT_EQ(summary->level, 2);
    const std::optional<game::GameData> saved = run.Saved();
    ASSERT_TRUE(saved.has_value());
    // The pay for level 1 was saved although the run stopped short of its count.
    EXPECT_EQ(saved->user.money, summary->money);
}

TEST(HuntAutoplay, RefusesABadLevelCountAndFlagsThatNeedAWindowOrTheSample) {
    // The quotes in the command turn the last entry into a real but empty value; the case with no
    // value at all is among the others below.
    for (const char* bad : {"0", "-2", "many", ""}) {
        SCOPED_TRACE(bad);
        const test_support::ProgramRun run = test_support::RunGameProgram(std::string("--autoplay '") + bad + "'");
        EXPECT_EQ(run.code, 2) << run.output;
        EXPECT_NE(run.output.find("--autoplay wants a whole number of levels"), std::string::npos) << run.output;
    }
    struct Case {
        const char* args;
        const char* message;
    };
    // Each command fails for a reason of its own, so the fragment of its message is checked as
    // well as the shared exit code.
    const Case others[] = {
        {"--autoplay", "--autoplay needs a value"},
        {"--autoplay 2 --sample", "--autoplay plays the game"},
        {"--autoplay 2 --screenshot shot.png", "--autoplay runs without one"},
    };
    for (const Case& c : others) {
        SCOPED_TRACE(c.args);
        const test_support::ProgramRun run = test_support::RunGameProgram(c.args);
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

}  // namespace

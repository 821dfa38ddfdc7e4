#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/JsonValue.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/data/Database.h"
#include "game/data/GunSkin.h"
#include "tests/support/GameProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using test_support::TempFolder;

const std::filesystem::path kContent = std::filesystem::path(HIDEHUNT_SOURCE_DIR) / "content";

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const engine::JsonValue& Field(const engine::JsonValue& object, std::string_view key) {
    const engine::JsonValue* value = object.Find(key);
    if (!value) throw std::runtime_error("level_plan.json has no " + std::string(key));
    return *value;
}

// One level as the shipped plan has it, and as the bot should report it.
struct PlannedLevel {
    int level = 0;
    bool bonus = false;
    std::string mode;
    std::string map;
    // Hiders of a hunt or hide level, targets of the bonus level.
    int things = 0;
};

// The first map's levels, then the bonus level that follows it.
std::vector<PlannedLevel> FirstMapAndBonus() {
    const engine::JsonValue plan = engine::JsonValue::Parse(ReadFile(kContent / "game" / "level_plan.json"));
    const engine::JsonValue& map = Field(plan, "mapConfigs").AsArray().at(0);
    std::vector<PlannedLevel> levels;
    int number = 0;
    for (const engine::JsonValue& l : Field(map, "levelConfigs").AsArray()) {
        ++number;
        // The first level is a hunt whatever the plan says.
        const bool hider = number > 1 && Field(l, "isHider").AsBool();
        levels.push_back({number, false, hider ? "Hide" : "Hunt", Field(l, "mapPrefab").AsString(),
                          static_cast<int>(Field(l, "hiderCount").AsInt64())});
    }
    const engine::JsonValue& bonus = Field(plan, "bonusLevelConfig");
    levels.push_back({number, true, "Bonus", Field(bonus, "bonusMapPrefab").AsString(),
                      static_cast<int>(Field(bonus, "targetCount").AsInt64())});
    return levels;
}

struct Summary {
    int played = -1, won = -1, lost = -1, level = -1, bonus = -1, money = -1, daily = -1, skins = -1;
};

std::optional<Summary> ParseSummary(const std::string& output) {
    static const std::regex line(
        R"(summary: played=(\d+) won=(\d+) lost=(\d+) level=(\d+) bonus=(\d+) money=(\d+) daily=(\d+) skins=(\d+))");
    std::smatch m;
    if (!std::regex_search(output, m, line)) return std::nullopt;
    return Summary{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]),
                   std::stoi(m[5]), std::stoi(m[6]), std::stoi(m[7]), std::stoi(m[8])};
}

// The lines the bot prints for its levels, in order.
std::vector<std::string> LevelLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string l; std::getline(in, l);)
        if (l.rfind("level=", 0) == 0) lines.push_back(l);
    return lines;
}

// What the bot paid in the shop after each level line, in level order.
std::vector<int> SpentAfterLevels(const std::string& output) {
    static const std::regex bought(R"(bought=(\w+) price=(\d+) money=(\d+))");
    std::vector<int> spent;
    std::istringstream in(output);
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        if (l.rfind("level=", 0) == 0)
            spent.push_back(0);
        else if (!spent.empty() && std::regex_match(l, m, bought))
            spent.back() += std::stoi(m[2]);
    }
    return spent;
}

// The skins the bot bought, in order.
std::vector<std::string> BoughtSkins(const std::string& output) {
    static const std::regex bought(R"(bought=(\w+) price=(\d+) money=(\d+))");
    std::vector<std::string> skins;
    std::istringstream in(output);
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        if (std::regex_match(l, m, bought)) skins.push_back(m[1]);
    }
    return skins;
}

struct BotRun {
    TempFolder data{"autoplay"};
    test_support::ProgramRun result;

    BotRun(int levels, unsigned seed, const std::string& extra) {
        result = test_support::RunGameProgram("--autoplay " + std::to_string(levels) + " --seed " +
                                              std::to_string(seed) + " --data-dir '" + data.str() +
                                              "' --content-dir '" + kContent.string() + "' " + extra);
    }
    std::optional<game::GameData> Saved() const {
        engine::PlayerPrefs prefs(data.path());
        return game::Database::LoadData(prefs);
    }
};

TEST(Autoplay, WinsTheFirstMapAndItsBonusLevelFromAFreshSaveTheSameWayForASeed) {
    const std::vector<PlannedLevel> plan = FirstMapAndBonus();
    ASSERT_GE(plan.size(), 3u);
    const int levels = static_cast<int>(plan.size());
    // Ads switched off grant their rewards at once: the same decisions, less
    // waiting; and 30 frames a second, as on the low graphics setting.
    const std::string fast = "--ads-off --skip-waits --fixed-step 0.0333333";
    const unsigned seed = 1;
    // Two launches with the same seed, each from a fresh save, side by side.
    auto launch = [&] { return std::make_unique<BotRun>(levels, seed, fast); };
    std::future<std::unique_ptr<BotRun>> other = std::async(std::launch::async, launch);
    const std::unique_ptr<BotRun> run = launch();
    const BotRun& first = *run;
    ASSERT_EQ(first.result.code, 0) << first.result.output;

    const std::vector<std::string> lines = LevelLines(first.result.output);
    ASSERT_EQ(lines.size(), plan.size()) << first.result.output;
    static const std::regex format(
        R"(level=(\d+)( bonus)? mode=(\w+) map=(\w+) result=(won|lost) shots=(\d+) money=(\d+))");
    // Coins spent in the shop after the level of the same index.
    const std::vector<int> spent = SpentAfterLevels(first.result.output);
    ASSERT_EQ(spent.size(), plan.size());
    int lastMoney = 0;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const PlannedLevel& p = plan[i];
        SCOPED_TRACE(lines[i]);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, format));
        EXPECT_EQ(std::stoi(m[1]), p.level);
        EXPECT_EQ(m[2].matched, p.bonus);
        EXPECT_EQ(m[3].str(), p.mode);
        EXPECT_EQ(m[4].str(), p.map);
        EXPECT_EQ(m[5].str(), "won");
        const int shots = std::stoi(m[6]);
        if (p.mode == "Hide") {
            EXPECT_EQ(shots, p.things) << "the bot hunter shoots once at every hider";
        } else {
            EXPECT_GE(shots, p.things) << "at least one shot per hider or target";
        }
        // Every win pays: hunt and hide levels at least their base reward.
        const int money = std::stoi(m[7]);
        EXPECT_GE(money - lastMoney, p.bonus ? 1 : 100);
        lastMoney = money - spent[i];
    }
    // It buys the cheapest coin skin it can afford after a win: 500 coins for Sniper2 first.
    EXPECT_EQ(BoughtSkins(first.result.output).at(0), "Sniper2") << first.result.output;

    const std::optional<Summary> summary = ParseSummary(first.result.output);
    ASSERT_TRUE(summary.has_value()) << first.result.output;
    EXPECT_EQ(summary->played, levels);
    EXPECT_EQ(summary->won, levels);
    EXPECT_EQ(summary->lost, 0);
    EXPECT_EQ(summary->bonus, 1);
    EXPECT_EQ(summary->money, lastMoney);
    // The summary reports what was saved.
    const std::optional<game::GameData> saved = first.Saved();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->user.level, summary->level);
    EXPECT_EQ(saved->user.money, summary->money);
    for (const std::string& skin : BoughtSkins(first.result.output)) {
        SCOPED_TRACE(skin);
        EXPECT_TRUE(saved->user.gunSkinUnlockedMap.at(*engine::EnumFromName<game::GunSkin>(skin)));
    }
    // Past level 1 the lobby opened the daily reward and the bot took day 1.
    EXPECT_EQ(summary->daily, 1);
    EXPECT_EQ(saved->user.dailyRewardClaimedCount, summary->daily);
    int owned = 0;
    for (const auto& [skin, unlocked] : saved->user.gunSkinUnlockedMap) owned += unlocked ? 1 : 0;
    EXPECT_EQ(summary->skins, owned);
    // The bonus level keeps the number of the map's last level; its win moves on to the next.
    EXPECT_EQ(summary->level, plan.back().level + 1);
    // The hide level was played through its select screen, which ends the tutorial.
    EXPECT_FALSE(saved->user.showHideTut);

    // Same seed, fresh save: the same game.
    const std::unique_ptr<BotRun> secondRun = other.get();
    const BotRun& second = *secondRun;
    ASSERT_EQ(second.result.code, 0) << second.result.output;
    EXPECT_EQ(LevelLines(second.result.output), lines);
    const std::optional<Summary> again = ParseSummary(second.result.output);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->money, summary->money);
    EXPECT_EQ(again->level, summary->level);
}

}  // namespace

namespace {

// Without ads the bot takes the plain claim and the refusals instead of asking
// for an ad that never comes until the level times out.
TEST(Autoplay, PlaysOnWithoutAdsAndWithoutInternet) {
    // Both at once, at 30 frames a second: the sanitizer build is slow.
    auto play = [](std::string flags) {
        return std::make_unique<BotRun>(3, 1, flags + " --skip-waits --fixed-step 0.0333333");
    };
    std::future<std::unique_ptr<BotRun>> offline = std::async(std::launch::async, play, "--offline");
    const std::unique_ptr<BotRun> noFill = play("--ads-fill 0");
    const std::unique_ptr<BotRun> noInternet = offline.get();
    for (const BotRun* run : {noFill.get(), noInternet.get()}) {
        EXPECT_EQ(run->result.code, 0) << run->result.output;
        EXPECT_EQ(LevelLines(run->result.output).size(), 3u) << run->result.output;
        EXPECT_NE(run->result.output.find("summary: played=3 won=3 lost=0"), std::string::npos) << run->result.output;
    }
}

}  // namespace

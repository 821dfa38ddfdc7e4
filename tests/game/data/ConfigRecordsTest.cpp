/*
 * Checks three kinds of configuration record: the plan that maps a level number to a map and one
 * of its entries, the sound table with its fallback clip, and the straight line derived from a
 * rank-to-score curve. The plan's maps are played in order once and then repeat from the second
 * map on, so the first is never visited again. Expected plan results come partly from a fixed
 * table and partly from a simple walk kept here as a reference. The sound and curve tests also
 * cover when derived values are built and when they are left alone.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"
#include "game/data/ExtraFeatureConfig.h"
#include "game/data/MapConfigGroup.h"
#include "game/data/SoundConfig.h"

namespace {

using game::LevelConfig;
using game::MapConfig;
using game::MapConfigGroup;
using game::SoundConfig;
using game::TypeSound;

// Maps named "m0", "m1"... with the given level counts; each level's hiderCount
// is its 1-based position on its map, so the entry found can be checked.
MapConfigGroup Plan(const std::vector<int>& counts) {
    MapConfigGroup plan;
    for (std::size_t m = 0; m < counts.size(); ++m) {
        MapConfig map;
        map.name = "m" + std::to_string(m);
        for (int i = 0; i < counts[m]; ++i) map.levelConfigs.push_back({map.name, false, false, i + 1});
        plan.mapConfigs.push_back(map);
    }
    return plan;
}

// What a lookup must yield: the map's index, the number of levels played before this visit to the
// map, and the 0-based entry on the map.
struct Found {
    int map;
    int totalPrev;
    int entry;
};

// The lookup walked one map at a time, as the rule is written.
Found Walk(const std::vector<int>& counts, int lv) {
    // Adds up level counts until they reach lv. With counts 3, 5, 4 and level 13 the sums are 3,
    // 8, 12, then the index wraps to map 1 and the sum becomes 17, so prev is 12 and the entry is
    // 13 - 12 - 1 = 0.
    int sum = 0, prev = 0, i = 0;
    for (;; ++i) {
        // Wrapping goes to 1, not 0. The walk therefore needs a second map, and ends for high
        // levels only if some map after the first has levels.
        if (i >= static_cast<int>(counts.size())) i = 1;
        sum += counts[static_cast<std::size_t>(i)];
        if (sum >= lv) break;
        prev = sum;
    }
    return {i, prev, lv - prev - 1};
}

TEST(GameDataLevelPlan, LevelsMapAsTheExamplePlanSays) {
    const MapConfigGroup plan = Plan({3, 5, 4});
    const struct {
        int lv;
        Found expected;
    } cases[] = {
        {1, {0, 0, 0}},   {3, {0, 0, 2}},   {4, {1, 3, 0}},   {8, {1, 3, 4}},   {9, {2, 8, 0}},   {12, {2, 8, 3}},
        {13, {1, 12, 0}}, {17, {1, 12, 4}}, {18, {2, 17, 0}}, {21, {2, 17, 3}}, {22, {1, 21, 0}},
    };
    for (const auto& c : cases) {
        // -1 is never a right answer, so a lookup that forgets to write totalPrev is noticed.
        int totalPrev = -1;
        LevelConfig level;
        const MapConfig& map = plan.GetMapConfig(c.lv, totalPrev, level);
        // Comparing addresses checks that the result refers to the plan's own entry and is not a
        // copy, so it is valid only as long as the plan.
        EXPECT_EQ(&map, &plan.mapConfigs[static_cast<std::size_t>(c.expected.map)]) << c.lv;
        EXPECT_EQ(totalPrev, c.expected.totalPrev) << c.lv;
        EXPECT_EQ(level.hiderCount, c.expected.entry + 1) << c.lv;
    }
}

TEST(GameDataLevelPlan, MatchesTheMapByMapWalkForManyPlansAndLevels) {
    // The fixed seed repeats the same plans on each run, so a failing round and level can be
    // reproduced.
    engine::Random random(7);
    for (int round = 0; round < 40; ++round) {
        std::vector<int> counts;
        const int maps = random.Range(2, 7);
        // Later maps may have no levels, so the lookup must also step over empty maps.
        for (int m = 0; m < maps; ++m) counts.push_back(random.Range(m == 0 ? 1 : 0, 7));
        // Without a level on the second map, the repeating part could be empty and Walk would
        // never end.
        if (counts[1] == 0) counts[1] = 1;
        const MapConfigGroup plan = Plan(counts);
        for (int lv = 1; lv <= 400; ++lv) {
            const Found expected = Walk(counts, lv);
            int totalPrev = -1;
            LevelConfig level;
            const MapConfig& map = plan.GetMapConfig(lv, totalPrev, level);
            // ASSERT stops at the first mismatch, which keeps one error from being reported for
            // hundreds of levels.
            ASSERT_EQ(map.name, "m" + std::to_string(expected.map)) << "round " << round << " level " << lv;
            ASSERT_EQ(totalPrev, expected.totalPrev) << "round " << round << " level " << lv;
            ASSERT_EQ(level.hiderCount, expected.entry + 1);
        }
    }
}

TEST(GameDataLevelPlan, NextMapIsFoundFromTheLevelAfterTheCurrentMap) {
    const MapConfigGroup plan = Plan({3, 5, 4});
    int totalPrev = 0;
    LevelConfig level;
    const MapConfig& current = plan.GetMapConfig(12, totalPrev, level);
    // Level 12 is the last of the third map, which follows 8 levels and has 4 of its own. The next
    // map thus starts at level 8 + 4 + 1 = 13, with 12 levels before it.
    EXPECT_EQ(current.NextMapInterval(), 4);
    int nextPrev = 0;
    EXPECT_EQ(plan.GetMapConfig(totalPrev + current.NextMapInterval() + 1, nextPrev, level).name, "m1");
    EXPECT_EQ(nextPrev, 12);
}

TEST(GameDataLevelPlan, ImpossibleLookupsThrowInsteadOfLooping) {
    int totalPrev = 0;
    LevelConfig level;
    EXPECT_THROW(Plan({3, 5}).GetMapConfig(0, totalPrev, level), std::out_of_range);
    EXPECT_THROW(Plan({}).GetMapConfig(1, totalPrev, level), std::out_of_range);
    // After the first 3 levels only empty maps repeat, so the sum would stay at 3 and never reach
    // level 4.
    EXPECT_THROW(Plan({3, 0, 0}).GetMapConfig(4, totalPrev, level), std::out_of_range);
    // A single map is fine as long as the level stays on it.
    EXPECT_EQ(Plan({3}).GetMapConfig(3, totalPrev, level).name, "m0");
}

SoundConfig Sounds(std::vector<std::pair<TypeSound, std::string>> entries) {
    SoundConfig cfg;
    for (auto& [type, clip] : entries) cfg.listSfx.push_back({clip, type});
    return cfg;
}

TEST(GameDataSounds, TypeWithoutAClipFallsBackToTheButtonClip) {
    const SoundConfig cfg = Sounds({{TypeSound::Button, "click"}, {TypeSound::Lose, "sad"}});
    EXPECT_EQ(cfg.GetAudio(TypeSound::Lose), "sad");
    EXPECT_EQ(cfg.GetAudio(TypeSound::Win), "click");
    EXPECT_EQ(cfg.GetAudio(TypeSound::None), "click");
    EXPECT_EQ(Sounds({{TypeSound::Lose, "sad"}}).GetAudio(TypeSound::Win), "");
}

TEST(GameDataSounds, LookupIsBuiltOnceUntilReset) {
    SoundConfig cfg = Sounds({{TypeSound::Button, "click"}});
    EXPECT_EQ(cfg.GetAudio(TypeSound::Win), "click");
    // The first GetAudio call has built the lookup, so an entry added straight to listSfx stays
    // unseen until ResetCache.
    cfg.listSfx.push_back({"fanfare", TypeSound::Win});
    EXPECT_EQ(cfg.GetAudio(TypeSound::Win), "click");
    cfg.ResetCache();
    EXPECT_EQ(cfg.GetAudio(TypeSound::Win), "fanfare");
}

TEST(GameDataSounds, FirstEntryOfATypeWins) {
    const SoundConfig cfg = Sounds({{TypeSound::Button, "click"}, {TypeSound::Button, "clack"}});
    EXPECT_EQ(cfg.GetAudio(TypeSound::Button), "click");
}

TEST(GameDataExtraFeatures, LastSegmentGivesSlopeInterceptAndZeroRank) {
    game::ExtraFeatureConfig cfg;
    // Keys out of order on purpose: the two largest ranks decide.
    cfg.rankToScoreCurve = engine::AnimationCurve({{1, 5000}, {1000, 500}, {100, 2000}, {10000, 0}});
    cfg.OnValidate();
    // The last two keys by rank are (1000, 500) and (10000, 0), so the slope is -500 / 9000. The
    // intercept below follows from the line being 0 at rank 10000.
    EXPECT_FLOAT_EQ(cfg.a, -500.0f / 9000.0f);
    EXPECT_FLOAT_EQ(cfg.b, 10000.0f * 500.0f / 9000.0f);
    EXPECT_NEAR(cfg.GetMaxRankAtZeroScore(0), 10000.0f, 1e-2f);
    // Raised by 50, the line reaches 0 at 900 ranks further down.
    EXPECT_NEAR(cfg.GetMaxRankAtZeroScore(50), 10900.0f, 1e-1f);
    // The curve has become straight between keys.
    EXPECT_NEAR(cfg.rankToScoreCurve.Evaluate(5500.0f), 250.0f, 1e-2f);
}

TEST(GameDataExtraFeatures, CurveOfOneKeyLeavesTheLineAlone) {
    game::ExtraFeatureConfig cfg;
    cfg.a = 2.0f;
    cfg.b = 3.0f;
    cfg.rankToScoreCurve = engine::AnimationCurve({{1, 100}});
    // One key makes no segment, so there is nothing to derive a slope from and the values set by
    // hand stay.
    cfg.OnValidate();
    EXPECT_EQ(cfg.a, 2.0f);
    EXPECT_EQ(cfg.b, 3.0f);
}

}  // namespace

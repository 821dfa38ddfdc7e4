// The widgets of the result screens on their own: the multiplier bar's swing,
// the map-progress bar over the level plan, the confetti and the tuning file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuilder.h"
#include "game/progression/ConfettiFx.h"
#include "game/progression/LevelProgress.h"
#include "game/progression/MultiplierBar.h"
#include "game/progression/PreviewArt.h"
#include "game/progression/ProgressionConfig.h"
#include "tests/game/progression/ProgressionTestSupport.h"

namespace {

using game::MultiplierBar;

// Sixty steps make a second, so the frame counts below read as time: 90 frames are 1.5 s, 150 are
// 2.5 s and 360 are 6 s.
constexpr float kDt = 1.0f / 60.0f;

TEST(ProgressionMultiplierBar, TheMultiplierAlwaysMatchesTheZoneUnderThePointer) {
    // The values repeat on both sides of the middle, so the visits below are recorded by zone
    // index; by value, zones 1 and 3 would look alike.
    const std::vector<int> zones{2, 3, 5, 3, 2};
    constexpr float kWidth = 800.0f;
    constexpr float kSwing = 1.0f;
    engine::Engine e;
    engine::Canvas& canvas = engine::UIBuilder::CreateCanvas(e, "Canvas");
    MultiplierBar& bar = MultiplierBar::Create(canvas.transform(), "Bar", zones, kSwing, kWidth);
    int dispatches = 0;
    bar.OnSetMultiplier.AddListener(&dispatches, [&dispatches] { ++dispatches; });
    EXPECT_EQ(bar.Multiplier(), 2) << "starts on the first zone";
    engine::Transform* pointer = bar.transform().Find(MultiplierBar::kPointerPath);
    ASSERT_NE(pointer, nullptr);

    // Three full swings there and back; every zone visited both ways.
    std::vector<int> seen;
    // Five zones on a bar of 800 are 160 wide each.
    const float zoneWidth = kWidth / static_cast<float>(zones.size());
    for (int frame = 0; frame < 360; ++frame) {
        e.Step(kDt);
        // The pointer's position counts from the middle of the bar, so half the width is added to
        // count from its left end. At -100 it is 300 along, in zone 300 / 160 = 1, where the
        // multiplier is 3.
        const float x = pointer->localPosition().x + kWidth * 0.5f;
        const float inZone = std::fmod(x, zoneWidth);
        // Right at a border the event and the pose may be a frame apart.
        if (inZone < 16.0f || inZone > zoneWidth - 16.0f) continue;
        const int index = std::clamp(static_cast<int>(x / zoneWidth), 0, static_cast<int>(zones.size()) - 1);
        ASSERT_EQ(bar.Multiplier(), zones[static_cast<std::size_t>(index)]) << "frame " << frame << " x " << x;
        // Adds an entry only when the zone changes, so many frames in one zone count as one visit.
        if (seen.empty() || seen.back() != index) seen.push_back(index);
    }
    // Six one-way sweeps enter 5 zones on the first and 4 new ones on each of the other five,
    // since the turn stays in the end zone: 25 in all. The limit of 20 leaves room for the frames
    // skipped at borders.
    EXPECT_GE(seen.size(), 20u);
    EXPECT_GE(dispatches, 20);

    // Stopped, the pointer and the value stay; running again, they move on.
    bar.Stop();
    const float held = pointer->localPosition().x;
    const int value = bar.Multiplier();
    const int count = dispatches;
    for (int i = 0; i < 90; ++i) e.Step(kDt);
    // Exact equality on purpose: a stopped pointer may not drift at all.
    EXPECT_EQ(pointer->localPosition().x, held);
    EXPECT_EQ(bar.Multiplier(), value);
    EXPECT_EQ(dispatches, count);
    bar.Run();
    // One and a half sweeps. A whole swing there and back, 120 frames, would bring the pointer to
    // where it was held and prove nothing.
    for (int i = 0; i < 90; ++i) e.Step(kDt);
    EXPECT_NE(pointer->localPosition().x, held);
    EXPECT_GT(dispatches, count);
}

TEST(ProgressionMultiplierBar, SetMultiplierStoresThenTellsTheListeners) {
    engine::Engine e;
    engine::Canvas& canvas = engine::UIBuilder::CreateCanvas(e, "Canvas");
    MultiplierBar& bar = MultiplierBar::Create(canvas.transform(), "Bar", {4}, 1.0f);
    std::vector<int> heard;
    // The listener reads the value back from the bar, so it hears the new one only if that was
    // stored before the call. The 7 shows this best, as the bar's single zone is already 4.
    bar.OnSetMultiplier.AddListener(&heard, [&] { heard.push_back(bar.Multiplier()); });
    // The name built by EventName has to reach the setter through CallMethod, just as the direct
    // call below does.
    EXPECT_TRUE(bar.CallMethod(MultiplierBar::EventName(4)));
    // Not one of the bar's zones: the setter takes the value as given.
    bar.SetMultiplier(7);
    EXPECT_EQ(heard, (std::vector<int>{4, 7}));
    EXPECT_EQ(MultiplierBar::EventName(12), "SetMultiplier(12)");
}

TEST(ProgressionLevelProgress, InitPlacesTheLevelOnItsMapAcrossThePlanAndItsCycle) {
    // The real plan: 4, 5, 5, 6, 5, 5, 5, 6 levels; after the last map it
    // goes on from the second (a cycle of 37 levels from level 5).
    struct Case {
        int level;
        const char* map;
        const char* next;
        int progress;
        int required;
    };
    // Level 19: the first three maps hold 4 + 5 + 5 = 14 levels, so it is the fifth of Harbour's
    // six, with 4 done and 2 to go, itself included. Level 42 is 37 past level 5 and gives the
    // same row.
    const Case cases[] =
        {
            {1, "Farm", "TownSquare", 0, 4},          {4, "Farm", "TownSquare", 3, 1},
            {5, "TownSquare", "Park", 0, 5},          {19, "Harbour", "FarmHarvest", 4, 2},
            {41, "HarbourNight", "TownSquare", 5, 1},  // the last map leads back to the second
            {42, "TownSquare", "Park", 0, 5},
        };
    progression_test::Game g(progression_test::Options::NoServices());
    engine::Canvas& canvas = engine::UIBuilder::CreateCanvas(g.engine(), "Canvas");
    game::LevelProgress& bar = game::LevelProgress::Create(canvas.transform(), "Bar", 600.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The same bar is set up again for each level, so lines or values left from the case
        // before would show.
        bar.Init(c.level);
        g.Step();
        EXPECT_EQ(bar.CurrentMapConfig().name, c.map);
        EXPECT_EQ(bar.NextMapConfig().name, c.next);
        EXPECT_EQ(bar.currentProgress(), c.progress);
        EXPECT_EQ(bar.NextMapRequired(), c.required);
        // The number of levels on the current map. A bar of n segments has n - 1 lines between
        // them, and the fill counts finished levels only: level 4 gives 3 / 4.
        const int n = bar.currentNextMapInterval();
        EXPECT_EQ(bar.splitLineCount(), n - 1);
        EXPECT_FLOAT_EQ(bar.fill->fillAmount(), static_cast<float>(c.progress) / static_cast<float>(n));
        EXPECT_EQ(bar.nextMapPreview->color(), game::PreviewArt::MapColor(bar.NextMapConfig().mapPreview));
    }
}

TEST(ProgressionLevelProgress, SplitLinesCutTheBarIntoEqualSegments) {
    progression_test::Game g(progression_test::Options::NoServices());
    engine::Canvas& canvas = engine::UIBuilder::CreateCanvas(g.engine(), "Canvas");
    game::LevelProgress& bar = game::LevelProgress::Create(canvas.transform(), "Bar", 600.0f);
    bar.Init(19);  // Harbour: 6 levels
    g.Step(2);
    std::vector<float> xs;
    for (engine::Transform* line : bar.layoutGroup->transform().children()) {
        // Lines already marked for destruction can still be among the children and would spoil the
        // count.
        if (line->gameObject().destroying()) continue;
        engine::Vector3 corners[4];
        line->gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        // Corners 0 and 2 lie diagonally opposite, so the mean of their x is the middle of the
        // line, whatever its thickness.
        xs.push_back((corners[0].x + corners[2].x) * 0.5f);
    }
    ASSERT_EQ(xs.size(), 5u);
    engine::Vector3 track[4];
    bar.background->GetWorldCorners(track);
    const float left = track[0].x;
    const float segment = (track[2].x - track[0].x) / 6.0f;
    // Six segments have five inner borders: on a track 600 wide the lines belong at 100, 200, 300,
    // 400 and 500 from its left end.
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], left + segment * static_cast<float>(i + 1), 0.5f);
}

TEST(ProgressionLevelProgress, UpdateProgressFillsOneSegmentAndSaysWhetherTheMapIsDone) {
    struct Case {
        int level;
        bool completes;
    };
    progression_test::Game g(progression_test::Options::NoServices());
    engine::Canvas& canvas = engine::UIBuilder::CreateCanvas(g.engine(), "Canvas");
    game::LevelProgress& bar = game::LevelProgress::Create(canvas.transform(), "Bar");
    // All on TownSquare, levels 5 to 9: its first, its fourth and its last, the only one that
    // completes the map.
    for (const Case c : {Case{5, false}, Case{8, false}, Case{9, true}}) {
        SCOPED_TRACE(c.level);
        bar.Init(c.level);
        std::vector<bool> reported;
        // The callback holds a reference to this round's list, so it has to fire before the round
        // ends; the waits below see to that.
        bar.UpdateProgress([&reported](bool done) { reported.push_back(done); });
        g.StepSeconds(0.9f);
        EXPECT_TRUE(reported.empty());
        // Puts the report between 0.9 and 1.1 s after the call, so neither an early nor a late one
        // passes.
        g.StepSeconds(0.2f);
        // Comparing the whole list also catches a second report.
        EXPECT_EQ(reported, std::vector<bool>{c.completes});
        // The level just won adds one segment: level 8 has three behind it and ends at 4 / 5,
        // level 9 ends at 5 / 5.
        EXPECT_FLOAT_EQ(bar.fill->fillAmount(), static_cast<float>(bar.currentProgress() + 1) / 5.0f);
    }
}

TEST(ProgressionConfetti, ABurstFliesThenCleansUpAndAHiddenOneStops) {
    engine::Engine e;
    engine::Canvas& canvas = engine::UIBuilder::CreateCanvas(e, "Canvas");
    game::ConfettiFx& fx = game::ConfettiFx::Create(canvas.transform(), "Confetti", 20);
    fx.Play();
    EXPECT_TRUE(fx.isPlaying());
    // Play makes all the pieces at once, before any frame.
    EXPECT_EQ(fx.transform().childCount(), 20);
    for (int i = 0; i < 150; ++i) e.Step(kDt);
    EXPECT_FALSE(fx.isPlaying());
    // The effect stops counting as playing first; the pieces are checked one frame later.
    e.Step(kDt);
    EXPECT_EQ(fx.transform().childCount(), 0);

    fx.Play();
    e.Step(kDt);
    // Hidden in mid-flight, the burst ends at once, and its pieces are gone after the next frame.
    fx.gameObject().SetActive(false);
    EXPECT_FALSE(fx.isPlaying());
    e.Step(kDt);
    EXPECT_EQ(fx.transform().childCount(), 0);
    fx.Play();  // hidden: nothing to see, nothing made
    EXPECT_FALSE(fx.isPlaying());
    // The Play on the hidden object is not counted.
    EXPECT_EQ(fx.timesPlayed(), 2);
}

TEST(ProgressionConfig, TheShippedFileLoadsAndMistakesAreNamed) {
    const game::ProgressionConfig shipped = game::ProgressionConfig::Load(flow_test::ContentDir());
    EXPECT_FALSE(shipped.multiplierZones.empty());
    EXPECT_GT(shipped.multiplierSwingSeconds, 0.0f);

    struct Case {
        const char* json;
        const char* problem;  // empty: loads
    };
    // Each row that must fail has a text the error has to contain. The last one misspells a key;
    // "multiplierSwing" begins both the wrong and the right spelling, so it matches whichever of
    // them the message quotes.
    const Case cases[] = {
        {R"({"multiplierZones": [2, 4], "multiplierSwingSeconds": 0.8})", ""},
        {R"({"multiplierSwingSeconds": 0.8})", "multiplierZones"},
        {R"({"multiplierZones": [], "multiplierSwingSeconds": 0.8})", "multiplierZones"},
        {R"({"multiplierZones": [2, 0], "multiplierSwingSeconds": 0.8})", "multiplierZones"},
        {R"({"multiplierZones": [2], "multiplierSwingSeconds": 0})", "multiplierSwingSeconds"},
        {R"({"multiplierZones": [2], "multiplierSwingSeconds": 1, "confettiPieces": -3})", "confettiPieces"},
        {R"({"multiplierZones": [2], "multiplierSwingSecond": 1})", "multiplierSwing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new folder for each case, so no file carries over to the next.
        flow_test::TempDir dir;
        // An ofstream does not create missing folders.
        std::filesystem::create_directories(dir.path() / "game");
        // The unnamed stream is destroyed at the end of the statement, which closes the file
        // before Load reads it.
        std::ofstream(dir.path() / game::ProgressionConfig::kFile) << c.json;
        if (std::string(c.problem).empty()) {
            const game::ProgressionConfig config = game::ProgressionConfig::Load(dir.path());
            // These values belong to the one row without a problem; a second good row would need
            // its own.
            EXPECT_EQ(config.multiplierZones, (std::vector<int>{2, 4}));
            EXPECT_FLOAT_EQ(config.multiplierSwingSeconds, 0.8f);
            continue;
        }
        try {
            game::ProgressionConfig::Load(dir.path());
            // Reached only when Load did not throw.
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            // A failure is not enough: the message has to name the setting to correct.
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
        // The game starts anyway, on the built-in values, and says why.
        sdk_test::LogCapture log;
        // The same bad file through the forgiving loader: no exception, the default zones, and the
        // problem in a warning instead.
        EXPECT_EQ(game::ProgressionConfig::LoadOrDefault(dir.path()).multiplierZones,
                  game::ProgressionConfig{}.multiplierZones);
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, c.problem)) << log.All();
    }
}

}  // namespace

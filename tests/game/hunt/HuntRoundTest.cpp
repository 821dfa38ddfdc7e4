/*
 * Plays hunt rounds in the launched game and checks who hides, what a kill changes and when the
 * level ends. All tests but the first make a Round, which boots the game with its own level
 * building switched off, and call Build with a small layout, so that positions and counts are
 * known. Shots go through the Hunter singleton once the view is turned; other kills are reported
 * straight to the controller. Delays are checked by stepping the game to just before and just
 * after they run out. Build must come before a test reaches for the map or the hiders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/render/Outline.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameManager.h"
#include "game/core/Prefab.h"
#include "game/core/SceneIndex.h"
#include "game/core/SimplePool.h"
#include "game/data/LevelConfig.h"
#include "game/hunt/Bullet.h"
#include "game/hunt/Character.h"
#include "game/hunt/CharacterGroup.h"
#include "game/hunt/CharacterTemplate.h"
#include "game/hunt/HuntGameController.h"
#include "game/hunt/Hunter.h"
#include "game/hunt/HunterCameraControl.h"
#include "game/hunt/Map.h"
#include "game/hunt/PlayScreen.h"
#include "game/hunt/SpeedLineController.h"
#include "game/progression/MainScreen.h"
#include "game/progression/VictoryScreen.h"
#include "tests/game/flow/FlowTestSupport.h"

namespace {

using flow_test::Launch;
using flow_test::TempDir;
using game::Character;
using game::HuntGameController;

// Names the prefab, the level's map and, by default, the last map won. Because these agree, a
// Round counts as a replay unless a test passes another last map.
constexpr const char* kMapName = "TestMap";

// What a test map holds: solo spots by difficulty, and groups by size.
struct MapLayout {
    // One entry per solo character; the value is its difficulty.
    std::vector<int> solo;
    // One entry per group; the value is its number of members, so {2, 3} adds five characters.
    std::vector<int> groups;
};

// A small map: characters in a row ten metres ahead of the spawn point, which
// looks along +Z from eye height.
game::Prefab TestMap(const MapLayout& layout) {
    // The layout is captured by value, because the prefab may be instantiated after the caller's
    // temporary layout is gone.
    return game::Prefab(kMapName, [layout](engine::Engine& e) -> engine::GameObject& {
        engine::GameObject& root = e.CreateGameObject(kMapName);
        game::Map& map = root.AddComponent<game::Map>();
        engine::GameObject& spawn = e.CreateGameObject("HunterSpawnPoint", &root.transform());
        spawn.transform().set_position({0.0f, 1.6f, 0.0f});
        map.hunterSpawnPoint = &spawn.transform();
        map.initRot = {0.0f, 0.0f, 0.0f};
        map.minXRot = -30.0f;
        map.maxXRot = 30.0f;
        map.minYRot = -80.0f;
        map.maxYRot = 80.0f;
        // Solo and grouped characters share this running x, so no two stand in one place. The
        // layout {{0, 0, 0}, {2, 3}} puts eight of them at x = -12, -10 and so on up to 2. The
        // first is the farthest to the side, about 50 degrees from straight ahead, well inside the
        // 80 allowed.
        float x = -12.0f;
        auto place = [&](int difficulty) {
            Character& c = game::CharacterTemplate::Build(e, &root.transform());
            c.difficulty = difficulty;
            c.transform().set_position({x, 0.0f, 10.0f});
            c.transform().set_eulerAngles({0.0f, 180.0f, 0.0f});
            x += 2.0f;
            return engine::Ref<Character>(c);
        };
        for (int d : layout.solo) map.characters.push_back(place(d));
        for (int size : layout.groups) {
            game::CharacterGroup group;
            // Group members are always easy, so a group never breaks a case that expects only
            // spots of difficulty 0.
            for (int i = 0; i < size; ++i) group.characters.push_back(place(0));
            map.characterGroups.push_back(group);
        }
        return root;
    });
}

game::LevelConfig Level(int hiderCount) {
    game::LevelConfig config;
    config.mapPrefab = kMapName;
    config.hiderCount = hiderCount;
    return config;
}

// The game started over a fresh save, in its hunt scene, with the level left
// for the test to build.
struct Round {
    // Declared before launch, which needs its path; members go in reverse order, so the game is
    // gone before its folder is.
    TempDir dir;
    Launch launch{dir.path()};
    int kills = 0;
    int headShots = 0;

    Round() {
        // Must be replaced before the scenes load, or the game would build a level of the real
        // plan before the test builds its own.
        launch.services().initRoundController = [](game::GameMode, const game::MapConfigGroup&) {};
        launch.LoadSplash();
        launch.StepSeconds(3.0f);
    }
    // The listeners capture this Round, so they are taken off before its counters die. The
    // controller may already be gone, hence the check.
    ~Round() {
        if (HuntGameController* r = HuntGameController::Instance.get()) {
            r->onTargetKill.RemoveListener(this);
            r->onHeadShot.RemoveListener(this);
        }
    }
    HuntGameController& round() { return *HuntGameController::Instance; }
    game::GameManager& gm() { return *launch.gm(); }
    game::Map& map() { return *round().CurrentMap(); }

    void Build(const MapLayout& layout, int hiderCount, std::optional<std::string> lastMapName = kMapName) {
        // Set before Init, which reads it while picking hiders: nullopt stands for a first play,
        // and a name other than the map's has the same effect.
        gm().data.user.lastMapName = std::move(lastMapName);
        round().Init(Level(hiderCount), TestMap(layout));
        // The Round itself is the key of both listeners, and the destructor removes them by that
        // key.
        round().onTargetKill.AddListener(this, [this] { ++kills; });
        round().onHeadShot.AddListener(this, [this] { ++headShots; });
        launch.Step();
    }
    // A snapshot of the hiders still alive. A killed one leaves the controller's list, so tests
    // that need the victim later take this list before the first kill.
    std::vector<Character*> Hiders() {
        std::vector<Character*> out;
        for (const auto& c : round().Characters()) out.push_back(c.get());
        return out;
    }
    // Every character of the map, solo and grouped.
    std::vector<Character*> Everyone() {
        std::vector<Character*> out;
        for (const auto& c : map().Characters()) out.push_back(c.get());
        for (const auto& g : map().CharacterGroups())
            for (const auto& c : g.characters) out.push_back(c.get());
        return out;
    }
};

bool Contains(const std::vector<Character*>& list, const Character* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

// Uses a bare Launch, since a Round would switch off the very level building under test.
TEST(HuntRound, LoadingAHuntLevelBuildsItsMapFromThePlanAndShowsTheMainScreen) {
    TempDir dir;
    Launch launch{dir.path()};
    launch.LoadSplash();
    launch.StepSeconds(3.0f);
    ASSERT_EQ(launch.activeScene(), static_cast<int>(game::SceneIndex::HuntGameplay));
    HuntGameController* round = HuntGameController::Instance.get();
    ASSERT_NE(round, nullptr);
    ASSERT_NE(round->CurrentMap(), nullptr);
    game::LevelConfig first;
    int before = 0;
    // The expected map is looked up in the real content for level 1 rather than written out, so
    // the test survives a change of the plan.
    launch.gm()->data.user.level = 1;
    flow_test::RealContent().gameCfg.mapCfgGroup.GetMapConfig(1, before, first);
    EXPECT_EQ(round->MapName(), first.mapPrefab);
    EXPECT_GE(round->TotalCharacterCount(), 1);
    EXPECT_NE(game::MainScreen::Instance.get(), nullptr);
    EXPECT_NE(game::HunterCameraControl::Instance.get(), nullptr);
}

TEST(HuntRound, SetUpPicksTheHidersOfTheLevel) {
    struct Case {
        const char* name;
        MapLayout layout;
        int hiderCount;
        std::optional<std::string> lastMapName;
        // -1 leaves the count unchecked, for a case where either of two groups of different size
        // may be drawn.
        int total;
        bool groupIn;   // exactly one whole group is among the hiders
        bool easyOnly;  // no spot of a nonzero difficulty
    };
    // A group takes one place whatever its size. With four places and a group of three, three
    // places are left for solo hiders, which makes 3 + 3 = 6. On a first play or after a map
    // change only difficulty 0 counts, so {0, 1, 2, 1} yields one hider though three are asked
    // for.
    const Case cases[] = {
        {"with groups, one place is one whole group", {{0, 0, 0}, {2, 3}}, 1, kMapName, -1, true, true},
        {"a group of three and three solo hiders", {{0, 0, 0, 0, 0}, {3}}, 4, kMapName, 6, true, true},
        {"first play keeps to the easy spots", {{0, 1, 0, 2, 0, 1}, {}}, 3, std::nullopt, 3, false, true},
        {"a map change since the last win does too", {{0, 1, 0, 2, 0, 1}, {}}, 3, "OtherMap", 3, false, true},
        {"fewer easy spots than asked: all of them", {{0, 1, 2, 1}, {}}, 3, std::nullopt, 1, false, true},
        {"a replay may use any spot", {{1, 2, 1}, {}}, 3, kMapName, 3, false, false},
        {"more asked than there are spots", {{0, 0}, {}}, 5, kMapName, 2, false, true},
        {"a count of zero still takes a group", {{0, 0}, {2}}, 0, kMapName, 2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case, so that no pick or saved map carries over.
        Round r;
        r.Build(c.layout, c.hiderCount, c.lastMapName);
        const std::vector<Character*> hiders = r.Hiders();
        EXPECT_EQ(r.round().MapName(), kMapName);
        EXPECT_EQ(std::set<Character*>(hiders.begin(), hiders.end()).size(), hiders.size()) << "no one twice";
        if (c.total >= 0) {
            EXPECT_EQ(static_cast<int>(hiders.size()), c.total);
        }
        EXPECT_EQ(r.round().TotalCharacterCount(), static_cast<int>(hiders.size()));
        // Ten per hider and a fixed hundred: six hiders are worth 160. Group members count one by
        // one here, unlike in the places they take.
        EXPECT_EQ(r.round().Reward(), static_cast<int>(hiders.size()) * 10 + 100);

        int wholeGroups = 0;
        for (const auto& g : r.map().CharacterGroups()) {
            const auto in = std::count_if(g.characters.begin(), g.characters.end(),
                                          [&](const auto& m) { return Contains(hiders, m.get()); });
            // The members found among the hiders must be none or all; one of two would mean a
            // group was split.
            EXPECT_TRUE(in == 0 || in == static_cast<long>(g.characters.size())) << "a group hides whole or not at all";
            if (in > 0) ++wholeGroups;
        }
        EXPECT_EQ(wholeGroups, c.groupIn ? 1 : 0);
        for (Character* ch : r.Everyone()) {
            // Only the hiders of this level are out; everyone else is switched off.
            EXPECT_EQ(ch->gameObject().activeSelf(), Contains(hiders, ch)) << ch->gameObject().name();
            if (c.easyOnly && Contains(hiders, ch)) {
                EXPECT_EQ(ch->Difficulty(), 0);
            }
        }
    }
}

// The group uses up the only place, so nothing is left for the three solo spots.
TEST(HuntRound, WithGroupsAndOnePlaceNoSoloHiderJoins) {
    Round r;
    r.Build({{0, 0, 0}, {2, 3}}, 1);
    for (const auto& solo : r.map().Characters()) EXPECT_FALSE(Contains(r.Hiders(), solo.get()));
}

TEST(HuntRound, SetUpPlacesTheHunterAndBoundsItsView) {
    Round r;
    r.Build({{0, 0}, {}}, 2);
    game::HunterCameraControl* control = game::HunterCameraControl::Instance.get();
    ASSERT_NE(control, nullptr);
    ASSERT_NE(game::Hunter::Instance(), nullptr);
    // The hunter hangs under the map's spawn point.
    EXPECT_TRUE(game::Hunter::Instance()->transform().IsChildOf(*r.map().HunterSpawnPoint()));
    // The limits and the height below are those TestMap writes into the map, so they show that the
    // values reached the camera control.
    EXPECT_FLOAT_EQ(control->MinXRot(), -30.0f);
    EXPECT_FLOAT_EQ(control->MaxYRot(), 80.0f);
    EXPECT_NEAR(control->transform().position().y, 1.6f, 1e-4f);
}

TEST(HuntRound, KillsAreCountedAndOnlyTheLastEndsTheLevel) {
    Round r;
    // Four spots for three hiders leave exactly one character over, who serves as the outsider.
    r.Build({{0, 0, 0, 0}, {}}, 3);
    std::vector<Character*> hiders = r.Hiders();
    ASSERT_EQ(hiders.size(), 3u);
    Character* outsider = nullptr;
    for (Character* c : r.Everyone())
        if (!Contains(hiders, c)) outsider = c;
    ASSERT_NE(outsider, nullptr);
    // Changed only after the hiders are picked, so it can't affect the pick. It is a marker that
    // shows when the victory writes the map's name.
    r.gm().data.user.lastMapName = "Before";

    struct Kill {
        Character* who;
        bool head;
        bool last;
    };
    // Someone who is not hiding, or a hider already counted, still makes a kill
    // but ends nothing.
    const Kill kills[] = {{outsider, false, false},
                          {hiders[0], true, false},
                          {hiders[1], false, false},
                          {hiders[1], false, false},
                          {hiders[2], true, true}};
    int n = 0;
    for (const Kill& k : kills) {
        // Starts as the opposite of what is expected, so a call that leaves it untouched fails the
        // check.
        bool isLast = !k.last;
        r.round().KillCharacter(*k.who, k.head, isLast);
        ++n;
        EXPECT_EQ(isLast, k.last) << n;
        // The kill event fires for every call, the outsider and the repeated hider included, so
        // the listener's count keeps pace with n up to five.
        EXPECT_EQ(r.kills, n);
    }
    EXPECT_EQ(r.headShots, 2);
    EXPECT_TRUE(r.round().Characters().empty());

    // Victory comes 4 s after the finishing kill, and only then is the map remembered.
    r.launch.StepSeconds(3.8f);
    EXPECT_EQ(r.gm().data.user.lastMapName, std::optional<std::string>("Before"));
    EXPECT_EQ(game::VictoryScreen::Instance.get(), nullptr);
    // 3.8 + 0.4 = 4.2 s in all, just past the delay.
    r.launch.StepSeconds(0.4f);
    EXPECT_EQ(r.gm().data.user.lastMapName, std::optional<std::string>(kMapName));
    ASSERT_NE(game::VictoryScreen::Instance.get(), nullptr);
    // The reward rests on the three hiders picked at set-up: 130, although five kills were
    // reported and none is left alive.
    EXPECT_EQ(game::VictoryScreen::Instance->reward(), 3 * 10 + 100);
}

TEST(HuntRound, WithoutTheLastKillTheMapIsNotRemembered) {
    Round r;
    r.Build({{0, 0}, {}}, 2, std::nullopt);
    bool isLast = true;
    r.round().KillCharacter(*r.Hiders()[0], false, isLast);
    EXPECT_FALSE(isLast);
    // Longer than the delay before a victory, so a screen that was wrongly scheduled would have
    // appeared by now.
    r.launch.StepSeconds(6.0f);
    EXPECT_FALSE(r.gm().data.user.lastMapName.has_value());
    EXPECT_EQ(game::VictoryScreen::Instance.get(), nullptr);
}

TEST(HuntRound, RevealOutlinesOnlyTheSurvivors) {
    Round r;
    r.Build({{0, 0, 0}, {}}, 3);
    // Taken before the kill, so that the dead hider is still in the list to be checked for having
    // no outline.
    std::vector<Character*> hiders = r.Hiders();
    bool isLast = false;
    r.round().KillCharacter(*hiders[1], false, isLast);
    r.round().RevealHiders();
    for (Character* h : hiders) {
        ASSERT_NE(h->targetHighlightEffect.get(), nullptr);
        EXPECT_EQ(h->targetHighlightEffect->highlighted(), h != hiders[1]) << h->gameObject().name();
    }
}

TEST(HuntRound, GameStartShowsTheRoleThenThePlayScreenWithTheHiderCount) {
    Round r;
    // The group of two takes one of the three places and two solo hiders take the rest, so four
    // are alive at the start.
    r.Build({{0, 0, 0, 0}, {2}}, 3);
    game::EventGlobalManager::Instance()->OnGameStart.Dispatch();
    r.launch.StepSeconds(0.5f);
    EXPECT_EQ(game::PlayScreen::Instance.get(), nullptr);
    r.launch.StepSeconds(4.0f);
    ASSERT_NE(game::PlayScreen::Instance.get(), nullptr);
    EXPECT_EQ(game::PlayScreen::Instance->hiderAliveCount(), 4);
}

// Points the hunter's view straight at `target`.
void LookAt(game::HunterCameraControl& control, engine::Vector3 target) {
    // Normalized so that d.y is the sine of the elevation, which asin below relies on.
    const engine::Vector3 d = (target - control.transform().position()).normalized();
    // Pitch grows downwards, hence the minus: a target below the eye gives a positive angle. Yaw
    // is measured from +Z towards +X, so an offset of (-10, 0, 10) gives pitch 0 and yaw -45.
    control.InitRot({-std::asin(d.y) * engine::Mathf::Rad2Deg, std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg, 0.0f});
}

// The middle of the collider on the object tagged "Head", else of the chest bone's collider.
std::optional<engine::Vector3> PartCentre(Character& c, bool head) {
    for (engine::Collider* part : c.gameObject().GetComponentsInChildren<engine::Collider>()) {
        const bool isHead = part->gameObject().CompareTag(game::CharacterTemplate::kHeadTag);
        // For a head the tag alone decides. For a body the part must lack the tag and be named
        // chest, so that limbs are passed over.
        if (isHead == head && (head || part->gameObject().name() == "chest"))
            return part->transform().TransformPoint(part->shape().center);
    }
    // No part matched; callers assert on this before they aim.
    return std::nullopt;
}

TEST(HuntRound, AShotThroughTheScreenCentreKillsWithAHeadOrABodyShot) {
    struct Case {
        const char* name;
        bool head;
    };
    const Case cases[] = {{"head", true}, {"chest", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Round r;
        // Two hiders, so that killing one is not the finishing shot, which takes another course.
        r.Build({{0, 0}, {}}, 2);
        Character& victim = *r.Hiders()[0];
        game::HunterCameraControl& control = *game::HunterCameraControl::Instance;
        const std::optional<engine::Vector3> aim = PartCentre(victim, c.head);
        ASSERT_TRUE(aim.has_value());
        LookAt(control, *aim);
        r.launch.Step(2);

        bool isLastShot = true;
        // Captured by reference and raised during a later step, so it has to outlive the
        // StepSeconds call below.
        int completed = 0;
        game::Hunter::Instance()->Shot([&] { ++completed; }, isLastShot);
        EXPECT_FALSE(isLastShot);
        EXPECT_EQ(r.kills, 1);
        EXPECT_EQ(r.headShots, c.head ? 1 : 0);
        // Not the last: the victim falls at once and the view holds for a moment.
        EXPECT_TRUE(victim.IsDead());
        EXPECT_EQ(completed, 0);
        r.launch.StepSeconds(0.5f);
        EXPECT_EQ(completed, 1);
        EXPECT_TRUE(control.canControl);
    }
}

// The blood a kill sprays comes from copies made while the level set up, so the
// shot itself makes none.
TEST(HuntRound, TheFirstKillBleedsFromCopiesMadeWhileTheLevelSetUp) {
    Round r;
    r.Build({{0, 0}, {}}, 2);
    Character& victim = *r.Hiders()[0];
    const game::Prefab blood = victim.bloodFxPrefab;
    ASSERT_TRUE(blood);
    // Counted after set-up and before the shot; at least one copy must be waiting for the
    // comparison at the end to mean anything.
    const int ready = game::SimplePool::GetStackCount(blood);
    EXPECT_GE(ready, 1);
    const std::optional<engine::Vector3> aim = PartCentre(victim, false);
    ASSERT_TRUE(aim.has_value());
    LookAt(*game::HunterCameraControl::Instance, *aim);
    r.launch.Step(2);
    bool isLastShot = true;
    game::Hunter::Instance()->Shot(nullptr, isLastShot);
    ASSERT_TRUE(victim.IsDead());
    // Exactly one copy has left the stack. No step runs between the shot and this count, so
    // nothing that takes time can alter it first.
    EXPECT_EQ(game::SimplePool::GetStackCount(blood), ready - 1);
}

TEST(HuntRound, AMissKillsNobodyAndStillEndsTheShot) {
    Round r;
    r.Build({{0, 0}, {}}, 2);
    game::HunterCameraControl& control = *game::HunterCameraControl::Instance;
    control.InitRot({-60.0f, 0.0f, 0.0f});  // at the sky
    r.launch.Step(2);
    // Begins as true, so the false expected below must have been written by the shot, even though
    // it hit nobody.
    bool isLastShot = true;
    int completed = 0;
    game::Hunter::Instance()->Shot([&] { ++completed; }, isLastShot);
    EXPECT_FALSE(isLastShot);
    EXPECT_EQ(r.kills, 0);
    r.launch.StepSeconds(0.5f);
    EXPECT_EQ(completed, 1);
}

TEST(HuntRound, TheFinishingShotRidesABulletForTwoSecondsBeforeTheHiderFalls) {
    Round r;
    // With a single hider the first hit is also the finishing one.
    r.Build({{0}, {}}, 1);
    Character& victim = *r.Hiders()[0];
    game::HunterCameraControl& control = *game::HunterCameraControl::Instance;
    LookAt(control, victim.Chest()->position());
    r.launch.Step(2);

    // The order of the steps: speed lines first, the caller's completion, leaving the scope, then the bullet.
    std::vector<std::string> steps;
    // Searches the engine at the moment of each call, so every recorded step tells whether a
    // bullet existed just then.
    auto bulletOut = [&r] { return r.launch.engine.FindObjectOfType<game::Bullet>() != nullptr; };
    auto linesOn = [] { return game::SpeedLineController::Instance()->SpeedLineVisible(); };
    game::EventGlobalManager& hub = *game::EventGlobalManager::Instance();
    // Keyed by the address of steps and removed right after the shot, so the later stepping can't
    // add entries.
    hub.OnScoped.AddListener(&steps, [&](bool on) {
        steps.push_back(std::string(on ? "scoped" : "unscoped") + (bulletOut() ? " after the bullet" : ""));
    });
    bool isLastShot = false;
    int completed = 0;
    game::Hunter::Instance()->Shot(
        [&] {
            ++completed;
            // A suffix is added only when something is out of order. The plain "complete" and
            // "unscoped" expected below therefore prove that the speed lines were already on and
            // that no bullet was out yet.
            steps.push_back(std::string("complete") + (linesOn() ? "" : " without speed lines") +
                            (bulletOut() ? " after the bullet" : ""));
        },
        isLastShot);
    hub.OnScoped.RemoveListenersOf(&steps);
    EXPECT_TRUE(isLastShot);
    EXPECT_EQ(steps, (std::vector<std::string>{"complete", "unscoped"}));
    // The caller's completion runs at once; the view is not returned.
    EXPECT_EQ(completed, 1);
    ASSERT_TRUE(bulletOut());
    EXPECT_FALSE(victim.IsDead());
    r.launch.StepSeconds(1.8f);
    EXPECT_FALSE(victim.IsDead());
    // 1.8 + 0.4 = 2.2 s, so the fall is pinned between 1.8 and 2.2 s after the shot.
    r.launch.StepSeconds(0.4f);
    EXPECT_TRUE(victim.IsDead());
}

}  // namespace

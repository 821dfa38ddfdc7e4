#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/bonus/BonusGameController.h"
#include "game/bonus/BonusMapTemplates.h"
#include "game/bonus/RangeTargetTemplate.h"
#include "game/bonus/ShootingRangeTarget.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/SceneIndex.h"
#include "game/data/BonusMapData.h"
#include "game/hunt/BonusMap.h"
#include "game/hunt/HunterCameraControl.h"
#include "game/hunt/Target.h"
#include "tests/game/flow/FlowTestSupport.h"

namespace bonus_test {

// A small range: `count` bullseyes in a row 15 m ahead of the stand, which
// looks along +Z from 1.6 m up.
inline game::BonusMapData TestRangeData(int count, int baseReward = 10) {
    game::BonusMapData d;
    d.name = "TestRange";
    d.palette = {{"Grass", {0.3f, 0.6f, 0.2f}},
                 {"Red", {0.9f, 0.1f, 0.1f}},
                 {"White", {1.0f, 1.0f, 1.0f}},
                 {"Dark", {0.1f, 0.1f, 0.1f}}};
    d.railColour = "Dark";
    d.postColour = "Dark";
    d.hunterSpawnPosition = {0.0f, 1.6f, 0.0f};
    d.minXRot = -30.0f;
    d.maxXRot = 30.0f;
    d.minYRot = -70.0f;
    d.maxYRot = 70.0f;
    d.fogEnd = 200.0f;
    game::MapData::Prop ground;
    ground.name = "Ground";
    game::MapData::Part slab;
    slab.position = {0.0f, -0.5f, 20.0f};
    slab.scale = {80.0f, 1.0f, 80.0f};
    slab.colour = "Grass";
    ground.parts.push_back(slab);
    d.props.push_back(ground);
    for (int i = 0; i < count; ++i) {
        game::BonusMapData::TargetSpot t;
        t.name = "Target" + std::to_string(i);
        t.position = {-9.0f + 3.0f * static_cast<float>(i), 0.0f, 15.0f};
        t.min = {-0.6f, 0.0f, 0.0f};
        t.max = {0.6f, 0.0f, 0.0f};
        t.travelTime = 1.0f;
        t.baseRewardValue = baseReward;
        t.main = "White";
        t.second = "Red";
        t.centre = "Red";
        d.targets.push_back(t);
    }
    return d;
}

// The centre of a target's bull (or head), where a head shot goes.
inline engine::Vector3 CentreOf(const game::Target& target) {
    const game::ShootingRangeTarget* range = target.gameObject().GetComponent<game::ShootingRangeTarget>();
    return range->targetTrans
        ->Find(std::string(game::RangeTargetTemplate::kPivotName) + "/" + game::RangeTargetTemplate::kCentreName)
        ->position();
}

// Points the hunter's view straight at `point`.
inline void LookAt(game::HunterCameraControl& control, engine::Vector3 point) {
    const engine::Vector3 d = (point - control.transform().position()).normalized();
    control.InitRot({-std::asin(d.y) * engine::Mathf::Rad2Deg, std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg, 0.0f});
}

// The game started over a fresh save, then sent to its bonus scene as after a
// completed map. With `initFromContent` the game's own level initialiser builds
// the plan's range; otherwise the levels are left empty and the test calls Init.
struct BonusRound {
    flow_test::TempDir dir;
    flow_test::Launch launch{dir.path()};
    std::vector<std::string> events;

    explicit BonusRound(bool initFromContent = false) {
        if (!initFromContent)
            launch.services().initRoundController = [](game::GameMode, const game::MapConfigGroup&) {};
        launch.LoadSplash();
        launch.StepSeconds(3.0f);
        EnterBonus();
    }
    ~BonusRound() {
        if (game::BonusGameController* r = game::BonusGameController::Instance.get()) {
            r->onTargetKill.RemoveListener(this);
            r->onHeadShot.RemoveListener(this);
        }
    }

    void EnterBonus() {
        gm().isBonusLevel = true;
        gm().LoadLevel();
        launch.StepSeconds(3.0f);
        ASSERT_EQ(launch.activeScene(), static_cast<int>(game::SceneIndex::BonusGameplay));
    }

    game::GameManager& gm() { return *launch.gm(); }
    game::BonusGameController& round() { return *game::BonusGameController::Instance; }
    game::BonusMap& map() { return *round().CurrentMap(); }

    // Builds a test range (see TestRangeData) and listens to the round's relays.
    void Build(int available, int targetCount, int baseReward = 10) {
        game::BonusLevelConfig cfg;
        cfg.bonusMapPrefab = "TestRange";
        cfg.targetCount = targetCount;
        round().Init(cfg, game::BonusMapTemplates::Make(TestRangeData(available, baseReward)));
        Listen();
        launch.Step();
    }
    void Listen() {
        round().onTargetKill.AddListener(this, [this] { events.emplace_back("kill"); });
        round().onHeadShot.AddListener(this, [this] { events.emplace_back("head"); });
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (const std::string& e : events) n += e == what ? 1 : 0;
        return n;
    }

    std::vector<game::Target*> Chosen() {
        std::vector<game::Target*> out;
        for (const auto& t : round().Targets()) out.push_back(t.get());
        return out;
    }
    std::vector<game::Target*> All() {
        std::vector<game::Target*> out;
        for (const auto& t : map().Targets()) out.push_back(t.get());
        return out;
    }
    static game::ShootingRangeTarget& RangeOf(game::Target& t) {
        return *t.gameObject().GetComponent<game::ShootingRangeTarget>();
    }
    // Every chosen target standing still in the middle of its rail at speed
    // factor r, so the sums and the aim are known.
    void Settle(float r = 1.0f) {
        for (game::Target* t : Chosen()) RangeOf(*t).Setup(false, r, 0.5f);
        launch.Step();
    }
};

}  // namespace bonus_test

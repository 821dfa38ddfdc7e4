// The hunter at each shipped map's spawn point, shooting at the hiders there:
// the laser (and so the shot) goes through the chest of whoever it aims at, and
// the first hider it reaches unhidden dies of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/hunt/Gun.h"
#include "game/hunt/Map.h"
#include "game/hunt/MapTemplates.h"
#include "tests/game/flow/FlowTestSupport.h"
#include "tests/game/hide/BotHunterTestSupport.h"

namespace {

using bothuntertest::OffRay;
using engine::Vector3;

class BotHunterMapShot : public bothuntertest::BotHunterTest, public testing::WithParamInterface<std::string> {};

std::vector<game::Character*> Hiders(const game::Map& map) {
    std::vector<game::Character*> out;
    for (const auto& c : map.Characters())
        if (c) out.push_back(c.get());
    for (const auto& group : map.CharacterGroups())
        for (const auto& c : group.characters)
            if (c) out.push_back(c.get());
    return out;
}

TEST_P(BotHunterMapShot, AShotFromTheSpawnAtAHidersChestKillsIt) {
    const game::GameContent& content = flow_test::RealContent();
    engine::GameObject* root = game::MapTemplates::Get(content, GetParam()).Instantiate(engine);
    ASSERT_NE(root, nullptr);
    game::Map& map = *root->GetComponent<game::Map>();
    ASSERT_NE(map.HunterSpawnPoint(), nullptr);
    game::BotHunter& h = MakeHunter(map.HunterSpawnPoint());
    EXPECT_EQ(h.transform().parent(), map.HunterSpawnPoint());
    Raise();

    // Every hider, near or far, to either side: the line of fire passes through its chest.
    game::Character* target = nullptr;
    for (game::Character* c : Hiders(map)) {
        SCOPED_TRACE(c->transform().parent() ? c->transform().parent()->gameObject().name() : "hider");
        const Vector3 chest = c->Chest()->position();
        AimAt(chest);
        const engine::Ray ray = ShotRay();
        EXPECT_LT(OffRay(ray, chest), 0.02f);
        // The first hider the shot reaches without scenery in the way.
        engine::RaycastHit hit;
        if (!target && engine::Physics::SphereCast(engine, ray, game::Gun::kShotRadius, hit) && hit.gameObject() &&
            hit.gameObject()->GetComponentInParent<game::Character>() == c)
            target = c;
    }
    ASSERT_NE(target, nullptr) << "no hider of " << GetParam() << " stands in the open";

    AimAt(target->Chest()->position());
    h.IsShooting = true;
    h.Shot();
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0], target);
    EXPECT_TRUE(target->IsDead());
    EXPECT_FALSE(h.IsShooting);
}

INSTANTIATE_TEST_SUITE_P(EveryMap, BotHunterMapShot, testing::Values("Farm", "TownSquare", "Park", "Harbour"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace

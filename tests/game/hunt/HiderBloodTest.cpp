// The hider's blood template: one per look within an engine (so hiders that
// bleed alike share a pool), none carried over from one engine to the next.
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/HiderBody.h"
#include "game/hunt/Character.h"
#include "game/hunt/CharacterTemplate.h"

namespace {

// Only the two blood fields are set and the rest keep their defaults, so templates that differ do
// so by colour or count.
game::HiderBody Bleeding(engine::Color colour, int count) {
    game::HiderBody body;
    body.bloodColor = colour;
    body.bloodCount = count;
    return body;
}

TEST(HiderBlood, OneTemplatePerLookWithinAnEngineAndNoneSharedBetweenEngines) {
    const game::HiderBody red = Bleeding({0.7f, 0.0f, 0.0f, 1.0f}, 24);
    const game::HiderBody green = Bleeding({0.1f, 0.8f, 0.1f, 1.0f}, 24);
    // The same colour as red with 6 in place of 24, which leaves the count as the only difference.
    const game::HiderBody fewer = Bleeding({0.7f, 0.0f, 0.0f, 1.0f}, 6);

    // Declared outside the block so that the handle outlives its engine and can be compared with
    // one from the next.
    game::Prefab firstEngineRed;
    {
        engine::Engine e;
        const game::Prefab a = game::CharacterTemplate::Build(e, nullptr, red).bloodFxPrefab;
        const game::Prefab b = game::CharacterTemplate::Build(e, nullptr, red).bloodFxPrefab;
        const game::Prefab g = game::CharacterTemplate::Build(e, nullptr, green).bloodFxPrefab;
        const game::Prefab f = game::CharacterTemplate::Build(e, nullptr, fewer).bloodFxPrefab;
        // Checked before comparing, because two empty handles could be equal without there being a
        // template.
        ASSERT_TRUE(a && g && f);
        EXPECT_EQ(a, b) << "the same look shares one template";
        EXPECT_FALSE(a == g) << "another colour";
        EXPECT_FALSE(a == f) << "another count";
        // A look seen before keeps its template after others were made.
        EXPECT_EQ(game::CharacterTemplate::Build(e, nullptr, red).bloodFxPrefab, a);

        // Each template draws its own look.
        for (const auto& [prefab, body] : {std::pair{a, red}, std::pair{g, green}, std::pair{f, fewer}}) {
            engine::GameObject* fx = prefab.Instantiate(e);
            ASSERT_NE(fx, nullptr);
            const auto* particles = fx->GetComponent<engine::ParticleSystem>();
            ASSERT_NE(particles, nullptr);
            // The start colour is a range; both ends on the body's colour leave no room for
            // variation.
            EXPECT_EQ(particles->main().startColor.min, body.bloodColor);
            EXPECT_EQ(particles->main().startColor.max, body.bloodColor);
            // The count is the cap on live particles: 24 for red and green, 6 for fewer.
            EXPECT_EQ(particles->main().maxParticles, body.bloodCount);
        }
        firstEngineRed = a;
    }
    // Created after the first engine is gone, so a template remembered from that one would be
    // stale here.
    engine::Engine next;
    const game::Prefab again = game::CharacterTemplate::Build(next, nullptr, red).bloodFxPrefab;
    ASSERT_TRUE(again);
    EXPECT_FALSE(again == firstEngineRed) << "a new engine makes its own template";
}

}  // namespace

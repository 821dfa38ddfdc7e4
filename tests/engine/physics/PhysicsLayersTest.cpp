/*
 * Checks the names, masks and collision matrix of the 32 physics layers. Names are set through an
 * engine's PhysicsLayers and read back through the static LayerMask calls, which take no engine
 * and so answer from the current one. That makes an engine's lifetime part of the setup: names
 * given to one engine must be gone once it is destroyed. Refused changes are observed twice, by
 * their result and by the errors a LogCapture collects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLayers.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Engine;
using engine::LayerMask;
using engine::PhysicsLayers;

using test_support::LogCapture;

TEST(PhysicsLayers, BuiltInNamesAndTheGamesOwn) {
    Engine e;
    PhysicsLayers& layers = engine::Physics::Layers(e);
    ASSERT_TRUE(layers.SetLayerName(8, "Target"));
    ASSERT_TRUE(layers.SetLayerName(9, "Dead Character"));

    struct Case {
        const char* name;
        int layer;
    };
    // Lookup is case sensitive: "target" gives -1 although "Target" is layer 8. Rows with -1 are
    // skipped in the reverse check because they have no layer to ask about.
    for (const Case& c :
         {Case{"Default", 0}, Case{"TransparentFX", 1}, Case{"Ignore Raycast", 2}, Case{"Water", 4}, Case{"UI", 5},
          Case{"Target", 8}, Case{"Dead Character", 9}, Case{"target", -1}, Case{"Nothing", -1}, Case{"", -1}}) {
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
        if (c.layer >= 0) {
            EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
        }
    }
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");

    EXPECT_EQ(LayerMask::GetMask("Target"), 1 << 8);
    // Three names give 256 + 512 + 1 = 769; the order of the names does not matter.
    EXPECT_EQ(LayerMask::GetMask("Target", "Dead Character", "Default"), (1 << 8) | (1 << 9) | 1);
    // Unknown names add nothing; no names give no layers.
    EXPECT_EQ(LayerMask::GetMask("Target", "Unknown"), 1 << 8);
    EXPECT_EQ(LayerMask::GetMask(), 0);
    EXPECT_EQ(LayerMask::GetMask({"Water", "UI"}), (1 << 4) | (1 << 5));
}

TEST(PhysicsLayers, TopLayerGivesTheSignBit) {
    Engine e;
    ASSERT_TRUE(engine::Physics::Layers(e).SetLayerName(31, "Last"));
    // Layer 31 is the sign bit of the int mask, so the mask is negative. The cast lets it be
    // compared with the plain bit pattern.
    EXPECT_EQ(static_cast<unsigned>(LayerMask::GetMask("Last")), 0x80000000u);
}

TEST(PhysicsLayers, RefusesBadRenames) {
    Engine e;
    PhysicsLayers& layers = engine::Physics::Layers(e);
    LogCapture log;
    ASSERT_TRUE(layers.SetLayerName(8, "Target"));
    EXPECT_FALSE(layers.SetLayerName(0, "Floor"));    // built in
    EXPECT_FALSE(layers.SetLayerName(2, "Rays"));     // built in
    EXPECT_FALSE(layers.SetLayerName(10, "Target"));  // name already taken
    EXPECT_FALSE(layers.SetLayerName(32, "Beyond"));  // out of range
    EXPECT_FALSE(layers.SetLayerName(-1, "Before"));
    // One error for each of the five refusals above. The same count at the end of the test shows
    // that the accepted renames log nothing.
    EXPECT_EQ(log.Of(engine::LogLevel::Error).size(), 5u);
    EXPECT_EQ(layers.LayerToName(0), "Default");
    EXPECT_EQ(layers.NameToLayer("Target"), 8);
    // Renaming a layer to its own name, and clearing it, are fine.
    EXPECT_TRUE(layers.SetLayerName(8, "Target"));
    EXPECT_TRUE(layers.SetLayerName(8, ""));
    EXPECT_EQ(layers.NameToLayer("Target"), -1);
    EXPECT_EQ(log.Of(engine::LogLevel::Error).size(), 5u);
}

TEST(PhysicsLayers, NamesBelongToTheirEngine) {
    {
        Engine e;
        ASSERT_TRUE(engine::Physics::Layers(e).SetLayerName(8, "Target"));
        EXPECT_EQ(LayerMask::NameToLayer("Target"), 8);
    }
    // A later engine starts from the built-in names only, and so does no engine at all.
    {
        Engine e;
        EXPECT_EQ(LayerMask::NameToLayer("Target"), -1);
    }
    // Both engines have been destroyed by their scopes, so the lookups below run with no current
    // engine and must still know the built-in names.
    ASSERT_EQ(Engine::Current(), nullptr);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Target"), -1);
    EXPECT_EQ(LayerMask::GetMask("UI"), 1 << 5);
}

TEST(PhysicsLayers, CollisionMatrixIsSymmetric) {
    Engine e;
    PhysicsLayers& layers = engine::Physics::Layers(e);
    EXPECT_TRUE(layers.LayersCollide(3, 9));
    // Only growth of the version is checked, not the size of the step, so a change may raise it by
    // more than one.
    const unsigned before = layers.matrixVersion();
    // Set as (9, 3) and read back in both orders, so storing just one half of the matrix entry
    // would fail below.
    engine::Physics::IgnoreLayerCollision(e, 9, 3);
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(e, 3, 9));
    EXPECT_FALSE(layers.LayersCollide(9, 3));
    EXPECT_FALSE(layers.LayersCollide(3, 9));
    // Ignoring a pair must leave the layer's collisions with itself alone.
    EXPECT_TRUE(layers.LayersCollide(3, 3));
    EXPECT_GT(layers.matrixVersion(), before);
    engine::Physics::IgnoreLayerCollision(e, 3, 9, false);
    EXPECT_TRUE(layers.LayersCollide(9, 3));
    LogCapture log;
    layers.IgnoreLayerCollision(3, 40);
    EXPECT_EQ(log.Of(engine::LogLevel::Error).size(), 1u);
    // A layer out of range collides with nothing, and asking about it is a plain false.
    EXPECT_FALSE(layers.LayersCollide(3, 40));
}

TEST(PhysicsLayers, DefaultQueryMaskIsAllButIgnoreRaycast) {
    EXPECT_EQ(engine::Physics::DefaultRaycastLayers, ~(1 << 2));
    EXPECT_EQ(engine::Physics::AllLayers, -1);
    EXPECT_EQ(engine::Physics::IgnoreRaycastLayer, 1 << LayerMask::NameToLayer("Ignore Raycast"));
}

}  // namespace

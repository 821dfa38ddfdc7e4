/*
 * Checks that scenery standing between a camera and its target is drawn see-through on a copy of
 * its material, and gets its own material back once it no longer stands there. FadeScene builds a
 * small world and runs one engine step in its constructor, so a test starts with the wall already
 * faded. The tests then move the target or change the fader, step the engine once and compare
 * material pointers with the stone that the scene's blocks share.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "game/core/GameLayer.h"
#include "game/hide/FadeObstruction.h"
#include "game/hunt/Character.h"
#include "game/hunt/CharacterTemplate.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A camera at the origin looking at a target 10 m ahead, a wall half-way,
// another wall off to the side wearing the same material, a live hider and a
// dead body in the line of sight.
class FadeScene {
public:
    FadeScene() {
        // Runs before the blocks are made, because two of them ask GameLayer for their layer
        // numbers.
        game::GameLayer::Register(engine);
        engine::GameObject& cam = engine.CreateGameObject("Main Camera");
        fade = &cam.AddComponent<game::FadeObstruction>();
        fade->fadeAlpha = 0.25f;
        fade->castRadius = 0.1f;
        target = &engine.CreateGameObject("Target").transform();
        target->set_position({0.0f, 0.0f, 10.0f});
        fade->SetTarget(target);

        stone = std::make_shared<engine::Material>(engine::Color(0.5f, 0.4f, 0.3f, 1.0f), "Stone");
        wall = &Block("Wall", {0.0f, 0.0f, 5.0f}, -1);
        // Part of the wall without a collider of its own.
        trim = &engine::MeshRenderer::CreatePrimitive(engine, engine::PrimitiveType::Cube, "Trim", &wall->transform());
        trim->set_sharedMaterial(stone);
        // At x = 6 with a collider 4 wide it spans x from 4 to 8, clear of the 0.1 wide cast along
        // x = 0.
        side = &Block("SideWall", {6.0f, 0.0f, 5.0f}, -1);
        hider = &Block("Hider", {0.0f, 0.0f, 3.0f}, game::GameLayer::Target());
        body = &Block("Body", {0.0f, 0.0f, 7.0f}, game::GameLayer::DeadCharacter());
        character = &game::CharacterTemplate::Build(engine, nullptr);
        character->transform().set_position({0.0f, -1.0f, 8.0f});
        // One step lets the fader run, so the wall and its trim already wear their copies when a
        // test body begins.
        engine.Step(kDt);
    }

    // Makes a cube with a thin box collider, so a block at z = 5 blocks sight from about 4.9 to
    // 5.1. The stone is set by shared pointer, which is what lets a test tell a copy from the
    // original. A negative layer leaves the object on the layer it was created with.
    engine::MeshRenderer& Block(const std::string& name, const engine::Vector3& at, int layer) {
        engine::MeshRenderer& r = engine::MeshRenderer::CreatePrimitive(engine, engine::PrimitiveType::Cube, name);
        r.set_sharedMaterial(stone);
        r.transform().set_position(at);
        r.gameObject().AddComponent<engine::BoxCollider>().set_size({4.0f, 4.0f, 0.2f});
        if (layer >= 0) r.gameObject().set_layer(layer);
        return r;
    }

    engine::Engine engine;
    // These raw pointers refer to objects living in the engine above and own nothing. After a test
    // destroys one of the objects, its pointer must not be used again.
    game::FadeObstruction* fade = nullptr;
    engine::Transform* target = nullptr;
    std::shared_ptr<engine::Material> stone;
    engine::MeshRenderer* wall = nullptr;
    engine::MeshRenderer* trim = nullptr;
    engine::MeshRenderer* side = nullptr;
    engine::MeshRenderer* hider = nullptr;
    engine::MeshRenderer* body = nullptr;
    game::Character* character = nullptr;
};

TEST(FadeObstruction, ASceneryWallInTheWayTurnsSeeThroughOnItsOwnCopy) {
    FadeScene s;
    ASSERT_TRUE(s.fade->IsFaded(*s.wall));
    EXPECT_TRUE(s.fade->IsFaded(*s.trim)) << "the blocker's parts fade with it";
    // The wall and its trim make two; a faded side wall, hider, body or character part would raise
    // the count.
    EXPECT_EQ(s.fade->FadedCount(), 2);
    for (engine::MeshRenderer* r : {s.wall, s.trim}) {
        const engine::Material* m = r->sharedMaterial().get();
        ASSERT_NE(m, nullptr);
        EXPECT_NE(m, s.stone.get());
        EXPECT_TRUE(m->transparent) << "drawn blended";
        EXPECT_FLOAT_EQ(m->color.a, 0.25f);
        // Red stays at the stone's 0.5 while alpha drops from 1 to fadeAlpha, so the copy keeps
        // the look it was made from.
        EXPECT_FLOAT_EQ(m->color.r, 0.5f);
    }
    // The shared material and everything else that wears it stay solid.
    EXPECT_FALSE(s.stone->transparent);
    EXPECT_FLOAT_EQ(s.stone->color.a, 1.0f);
    EXPECT_EQ(s.side->sharedMaterial(), s.stone);
    // Hiders, alive or dead, are never faded.
    EXPECT_EQ(s.hider->sharedMaterial(), s.stone);
    EXPECT_EQ(s.body->sharedMaterial(), s.stone);
    // Entries of rend can be null, so they are tested before being dereferenced.
    for (const auto& part : s.character->rend)
        if (part) {
            EXPECT_FALSE(s.fade->IsFaded(*part));
        }
}

TEST(FadeObstruction, TheWallTurnsSolidAgainOnceItNoLongerBlocks) {
    struct Case {
        const char* name;
        // The lambdas capture nothing and so convert to a plain function pointer; they reach the
        // scene through the argument alone.
        void (*unblock)(FadeScene&);
    };
    const Case cases[] = {
        {"the target moves behind the camera",
         [](FadeScene& s) {
             s.target->set_position({0.0f, 0.0f, -10.0f});
         }},
        {"the target moves in front of the wall",
         [](FadeScene& s) {
             // The sight line now ends at z = 2, short of the wall's near face at about 4.9,
             // although the wall is still straight ahead.
             s.target->set_position({0.0f, 0.0f, 2.0f});
         }},
        {"the target is cleared", [](FadeScene& s) { s.fade->SetTarget(nullptr); }},
        {"the fader is switched off", [](FadeScene& s) { s.fade->set_enabled(false); }},
        {"the fader is destroyed", [](FadeScene& s) { s.engine.Destroy(*s.fade); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene per case, since some cases switch off or destroy the fader for good.
        FadeScene s;
        const std::shared_ptr<engine::Material> copy = s.wall->sharedMaterial();
        // Proves the wall was faded beforehand; without this the checks after the step would also
        // pass for a fader that did nothing.
        ASSERT_NE(copy, s.stone);
        c.unblock(s);
        s.engine.Step(kDt);
        EXPECT_EQ(s.wall->sharedMaterial(), s.stone);
        EXPECT_EQ(s.trim->sharedMaterial(), s.stone);
    }
}

TEST(FadeObstruction, ABlockerFadedAgainReusesItsCopyAndANewLookIsKept) {
    FadeScene s;
    // Holding this pointer keeps the first copy alive, so a newly made material cannot land at the
    // same address and pass for it.
    const std::shared_ptr<engine::Material> copy = s.wall->sharedMaterial();
    s.target->set_position({0.0f, 0.0f, -10.0f});
    s.engine.Step(kDt);
    s.target->set_position({0.0f, 0.0f, 10.0f});
    s.engine.Step(kDt);
    EXPECT_EQ(s.wall->sharedMaterial(), copy) << "one copy per renderer";

    // Someone dresses the wall anew while it is faded: that look is not undone...
    auto brick = std::make_shared<engine::Material>(engine::Color(0.8f, 0.2f, 0.1f, 1.0f), "Brick");
    // The renderer now wears neither the stone nor the copy. Putting the stone back on the next
    // step would overwrite the brick.
    s.wall->set_sharedMaterial(brick);
    s.target->set_position({0.0f, 0.0f, -10.0f});
    s.engine.Step(kDt);
    EXPECT_EQ(s.wall->sharedMaterial(), brick);
    // ...and is what fades next time.
    s.target->set_position({0.0f, 0.0f, 10.0f});
    s.engine.Step(kDt);
    // The new copy has to come from the brick: red 0.8 instead of the stone's 0.5, with alpha 0.25
    // again.
    ASSERT_NE(s.wall->sharedMaterial(), brick);
    EXPECT_FLOAT_EQ(s.wall->sharedMaterial()->color.r, 0.8f);
    EXPECT_FLOAT_EQ(s.wall->sharedMaterial()->color.a, 0.25f);
    s.target->set_position({0.0f, 0.0f, -10.0f});
    s.engine.Step(kDt);
    EXPECT_EQ(s.wall->sharedMaterial(), brick);
}

}  // namespace

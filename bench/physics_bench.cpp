/*
 * Times ray and sphere casts against a crowded map, and the stepping of tumbling ragdolls.
 * AddCharacter builds the jointed body for both: the map uses it as a kinematic obstacle, the
 * ragdoll run gives it full dynamics. The cast benchmarks each build a fresh MapScene and shoot
 * from one eye point along directions drawn beforehand, which keeps the random numbers out of the
 * timed loop. The ragdoll run builds its own plain scene and drives the world by hand.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

constexpr float kStep = 1.0f / 60.0f;

// One character: 11 capsule and sphere bones joined by 10 character joints.
std::vector<Rigidbody*> AddCharacter(Engine& e, const Vector3& at, bool kinematic, int layer) {
    // Filled by the bone helper, pelvis first. The pointers are borrowed: the engine holds the
    // objects, so the list must not outlive it.
    std::vector<Rigidbody*> bodies;
    GameObject& root = e.CreateGameObject("character");
    root.transform().set_position(at);
    // Offsets are local and add up along the chain: with the root at height 0 the pelvis is at
    // 1.0, the chest at 1.3 and the head at 1.65.
    auto bone = [&](Transform* parent, const Vector3& local, float mass) -> GameObject& {
        GameObject& go = e.CreateGameObject("bone", parent);
        go.transform().set_localPosition(local);
        go.set_layer(layer);
        Rigidbody& rb = go.AddComponent<Rigidbody>();
        rb.set_mass(mass);
        rb.set_isKinematic(kinematic);
        bodies.push_back(&rb);
        return go;
    };
    auto capsule = [](GameObject& go, float radius, float height, int axis, const Vector3& center) {
        auto& c = go.AddComponent<CapsuleCollider>();
        c.set_radius(radius);
        c.set_height(height);
        c.set_direction(axis);
        c.set_center(center);
    };
    auto joint = [](GameObject& go, GameObject& parent, const Vector3& axis, const Vector3& swing) {
        auto& j = go.AddComponent<CharacterJoint>();
        j.set_axis(axis);
        j.set_swingAxis(swing);
        j.set_connectedBody(parent.GetComponent<Rigidbody>());
    };
    GameObject& pelvis = bone(&root.transform(), {0, 1.0f, 0}, 12);
    capsule(pelvis, 0.12f, 0.35f, 0, {});
    GameObject& chest = bone(&pelvis.transform(), {0, 0.3f, 0}, 12);
    capsule(chest, 0.15f, 0.45f, 0, {0, 0.1f, 0});
    joint(chest, pelvis, {0, 1, 0}, {1, 0, 0});
    GameObject& head = bone(&chest.transform(), {0, 0.35f, 0}, 5);
    head.AddComponent<SphereCollider>().set_radius(0.12f);
    joint(head, chest, {0, 1, 0}, {1, 0, 0});
    // One pass per side, with side as the sign that mirrors x. Each pass adds four bones and four
    // joints to the trunk's three and two: 3 + 2 * 4 = 11 bones, 2 + 2 * 4 = 10 joints.
    for (float side : {-1.0f, 1.0f}) {
        GameObject& upper = bone(&chest.transform(), {side * 0.22f, 0.15f, 0}, 2);
        capsule(upper, 0.05f, 0.3f, 0, {side * 0.15f, 0, 0});
        joint(upper, chest, {side, 0, 0}, {0, 0, 1});
        GameObject& fore = bone(&upper.transform(), {side * 0.3f, 0, 0}, 1.5f);
        capsule(fore, 0.045f, 0.3f, 0, {side * 0.15f, 0, 0});
        joint(fore, upper, {side, 0, 0}, {0, 0, 1});
        GameObject& thigh = bone(&pelvis.transform(), {side * 0.1f, -0.05f, 0}, 7);
        capsule(thigh, 0.07f, 0.45f, 1, {0, -0.22f, 0});
        joint(thigh, pelvis, {0, -1, 0}, {1, 0, 0});
        GameObject& shin = bone(&thigh.transform(), {0, -0.45f, 0}, 4);
        capsule(shin, 0.06f, 0.45f, 1, {0, -0.22f, 0});
        joint(shin, thigh, {0, -1, 0}, {1, 0, 0});
    }
    return bodies;
}

// A map: ground, 300 boxes of scenery and 20 posed (kinematic) characters on the "Target" layer.
struct MapScene {
    Engine engine;
    std::vector<Vector3> directions;
    Vector3 eye{0, 12, -45};

    MapScene() {
        PhysicsLayers& layers = Physics::Layers(engine);
        layers.SetLayerName(8, "Target");
        Random& random = engine.random();
        GameObject& ground = engine.CreateGameObject("ground");
        ground.transform().set_position({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().set_size({80, 1, 80});
        for (int i = 0; i < 300; ++i) {
            GameObject& box = engine.CreateGameObject("scenery");
            // Braced lists evaluate left to right, so the draws come in a fixed order. Adding or
            // moving one changes everything placed after it.
            box.transform().set_position(
                {random.Range(-35.0f, 35.0f), random.Range(0.0f, 3.0f), random.Range(-35.0f, 35.0f)});
            box.transform().set_eulerAngles({0, random.Range(0.0f, 360.0f), 0});
            box.AddComponent<BoxCollider>().set_size(
                {random.Range(0.5f, 4.0f), random.Range(0.5f, 4.0f), random.Range(0.5f, 4.0f)});
        }
        for (int i = 0; i < 20; ++i)
            AddCharacter(engine, {random.Range(-30.0f, 30.0f), 0, random.Range(-30.0f, 30.0f)}, true, 8);
        // The count has to match the & 255 in the benchmarks, which wraps their index: cast 256
        // uses direction 0 again.
        for (int i = 0; i < 256; ++i) {
            const Vector3 aim{random.Range(-35.0f, 35.0f), random.Range(0.0f, 2.0f), random.Range(-35.0f, 35.0f)};
            // The aim's z is never below -35 and the eye is at -45, so the difference is never
            // zero and can be normalized.
            directions.push_back((aim - eye).normalized());
        }
        // Pushes the placed transforms into the world now, so the first timed cast does not pay
        // for it.
        Physics::World(engine).SyncTransforms();
    }
};

void BM_SphereCastOnMap(benchmark::State& state) {
    MapScene scene;
    PhysicsWorld& world = Physics::World(scene.engine);
    std::size_t i = 0;
    long long hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        hits += world.SphereCast(scene.eye, 0.1f, scene.directions[i++ & 255], hit) ? 1 : 0;
        benchmark::DoNotOptimize(hit.distance);
    }
    // 64 hits in 256 casts show as 25, which tells how far the timing is of hits or of misses.
    state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SphereCastOnMap);

void BM_RaycastOnMap(benchmark::State& state) {
    MapScene scene;
    PhysicsWorld& world = Physics::World(scene.engine);
    std::size_t i = 0;
    long long hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        hits += world.Raycast(scene.eye, scene.directions[i++ & 255], hit) ? 1 : 0;
        benchmark::DoNotOptimize(hit.distance);
    }
    state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastOnMap);

// The usual frame of a hunt: something moved (here one posed character), so the next query
// first pushes the moved transforms, then casts.
void BM_SphereCastAfterAMove(benchmark::State& state) {
    MapScene scene;
    PhysicsWorld& world = Physics::World(scene.engine);
    GameObject* character = nullptr;
    // Only the roots carry this name, their bones are called "bone". The loop does not stop at a
    // match, so the last one found is kept.
    for (const auto& o : scene.engine.objects())
        if (o->name() == "character") character = o.get();
    std::size_t i = 0;
    for (auto _ : state) {
        // Turning the root carries its whole bone hierarchy along, so 11 bodies have new poses to
        // push before the cast.
        character->transform().Rotate({0, 1, 0});
        RaycastHit hit;
        world.SphereCast(scene.eye, 0.1f, scene.directions[i++ & 255], hit);
        benchmark::DoNotOptimize(hit.distance);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SphereCastAfterAMove);

// One fixed step with 20 ragdolls (220 bodies, 200 joints) tumbling on the ground. They are
// shoved awake every second of simulated time, outside the timing, so none of them sleeps.
void BM_StepTwentyRagdolls(benchmark::State& state) {
    Engine engine;
    GameObject& ground = engine.CreateGameObject("ground");
    ground.transform().set_position({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().set_size({80, 1, 80});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 20; ++i) {
        // A grid of five columns, 3 units apart. i / 5 has to divide as integers before the cast:
        // number 7 lands at x = 6, z = 3.
        auto made =
            AddCharacter(engine, {static_cast<float>(i % 5) * 3.0f, 0.2f, static_cast<float>(i / 5) * 3.0f}, false, 0);
        bodies.insert(bodies.end(), made.begin(), made.end());
    }
    PhysicsWorld& world = Physics::World(engine);
    // The loop below calls Simulate itself, so each iteration is exactly one step.
    world.set_autoSimulation(false);
    int steps = 0;
    for (auto _ : state) {
        // True on steps 0, 60, 120 and so on, as 60 steps of 1/60 make one second. VelocityChange
        // ignores mass, so light and heavy bones gain the same speed.
        if (steps++ % 60 == 0) {
            state.PauseTiming();
            for (Rigidbody* b : bodies) b->AddForce({0, 4, 1}, ForceMode::VelocityChange);
            state.ResumeTiming();
        }
        world.Simulate(kStep);
    }
    state.counters["bodies"] = static_cast<double>(world.bodyCount());
    state.counters["joints"] = static_cast<double>(world.activeJointCount());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepTwentyRagdolls);

}  // namespace

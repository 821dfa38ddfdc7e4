/*
 * Checks what ray and sphere casts report: which collider and body were hit, where, how far away
 * and in what order. Each test builds its own Engine, places shapes with the test kit and works
 * out the expected distance by hand, as the near face's distance less the radius of a swept
 * sphere. Edits to layers, poses, shapes, parents and active state are followed by a query with no
 * frame in between, so the world has to take them in before it answers. Destroyed objects are the
 * exception: a frame is stepped before their absence is checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLayers.h"
#include "tests/engine/physics/PhysicsTestKit.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace physics_kit;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;

// Compares each component on its own, so a failure names the axis that is off. The default
// tolerance is 1 mm; far hits pass a wider one because float precision drops with distance.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tol = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

PhysicsWorld& World(Engine& e) { return Physics::World(e); }

TEST(PhysicsQuery, RayReportsPointNormalDistanceAndCollider) {
    Engine e;
    // The box is off the ray by 0.3 and 0.2, still inside its half size of 0.5. The hit point must
    // therefore lie on the ray at x = y = 0, not at the centre of the face.
    GameObject& box = Box(e, {0.3f, 0.2f, 50}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(e, Vector3::zero(), Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 49.5f, 1e-3f);
    ExpectNear(hit.point, {0, 0, 49.5f});
    ExpectNear(hit.normal, {0, 0, -1});
    EXPECT_EQ(hit.collider.get(), box.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.gameObject(), &box);
    EXPECT_EQ(hit.transform(), &box.transform());
    // A collider with no body above it is static, and its hit carries an empty body reference.
    EXPECT_FALSE(hit.rigidbody);
}

TEST(PhysicsQuery, FarTargetsNeedNoDistanceLimit) {
    Engine e;
    Box(e, {0, 0, 900}, {2, 2, 2});
    Ball(e, {0, 0, -400}, 1.0f);
    RaycastHit hit;
    ASSERT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit));
    // The near face is half the box's size before its centre: 900 - 1 = 899.
    EXPECT_NEAR(hit.distance, 899.0f, 1e-2f);
    ASSERT_TRUE(World(e).SphereCast(Vector3::zero(), 0.1f, Vector3::back(), hit));
    // The distance is how far the sphere's centre travels, 400 - 1 - 0.1 = 398.9, while the point
    // below is the contact on the ball's surface at z = -399.
    EXPECT_NEAR(hit.distance, 398.9f, 1e-2f);
    ExpectNear(hit.point, {0, 0, -399}, 1e-2f);
}

TEST(PhysicsQuery, DegenerateQueriesFindNothing) {
    Engine e;
    Box(e, {0, 0, 5});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Vector3 direction;
        float maxDistance;
        float radius;
    };
    // The box's near face is at z = 4.5. A ray of 4.4 ends before it, and a sphere of radius 0.1
    // moved 4.3 reaches only 4.4. The NaN rows matter because comparisons with NaN are false, so a
    // guard written as "less than zero" would let them through.
    for (const Case& c : {Case{"zero direction", Vector3::zero(), Mathf::Infinity, 0.0f},
                          Case{"zero direction sphere", Vector3::zero(), Mathf::Infinity, 0.1f},
                          Case{"negative distance", Vector3::forward(), -1.0f, 0.0f},
                          Case{"NaN distance", Vector3::forward(), nan, 0.0f},
                          Case{"NaN direction", {nan, 0, 1}, Mathf::Infinity, 0.0f},
                          Case{"NaN radius", Vector3::forward(), Mathf::Infinity, nan},
                          Case{"zero distance", Vector3::forward(), 0.0f, 0.0f},
                          Case{"short of the box", Vector3::forward(), 4.4f, 0.0f},
                          Case{"sphere short of the box", Vector3::forward(), 4.3f, 0.1f},
                          Case{"away from the box", Vector3::back(), Mathf::Infinity, 0.1f}}) {
        RaycastHit hit;
        // Rays are the rows with radius 0, so one call covers both kinds; the single and the
        // collecting query must agree on finding nothing.
        EXPECT_FALSE(World(e).SphereCast(Vector3::zero(), c.radius, c.direction, hit, c.maxDistance)) << c.what;
        EXPECT_TRUE(World(e).SphereCastAll(Vector3::zero(), c.radius, c.direction, c.maxDistance).empty()) << c.what;
    }
    // Just long enough, and a direction that is not unit length.
    RaycastHit hit;
    // The direction is normalised before use: 4.6 is a length in metres, not a multiple of the
    // 0.001 vector.
    EXPECT_TRUE(World(e).Raycast(Vector3::zero(), {0, 0, 0.001f}, hit, 4.6f));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    // The sphere touches after 4.5 - 0.1 = 4.4, inside the limit of 4.45; a limit measured to the
    // face instead would miss.
    EXPECT_TRUE(World(e).SphereCast(Vector3::zero(), 0.1f, {0, 0, 7}, hit, 4.45f));
    EXPECT_NEAR(hit.distance, 4.4f, 1e-3f);
}

TEST(PhysicsQuery, EmptyWorldFindsNothing) {
    Engine e;
    RaycastHit hit;
    EXPECT_FALSE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_FALSE(World(e).SphereCast(Vector3::zero(), 0.1f, Vector3::forward(), hit));
}

TEST(PhysicsQuery, SphereCastHitsCapsuleBoneAndReportsItsBody) {
    Engine e;
    ASSERT_TRUE(Physics::Layers(e).SetLayerName(8, "Target"));
    // The last argument puts the bones on layer 8, which the hit's layer is checked against below.
    Ragdoll doll = MakeRagdoll(e, {0, 0, 10}, true, 8);
    // Thigh capsule: axis Y, radius 0.07, centre 0.22 below the hip at (0.1, 0.95, 10).
    engine::Transform* thighBone = doll.bodies[0]->transform().Find("thigh.R");
    ASSERT_NE(thighBone, nullptr);
    GameObject* thigh = &thighBone->gameObject();
    // At x = 0.1 the ray meets the capsule's axis head on, and y = 0.7 is just 0.03 below its
    // centre at 0.73. The contact is therefore on the straight side, which gives a normal of
    // exactly -Z.
    const engine::Ray ray({0.1f, 0.7f, 0}, Vector3::forward());
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(e, ray, 0.1f, hit));
    EXPECT_EQ(hit.collider.get(), thigh->GetComponent<CapsuleCollider>());
    EXPECT_EQ(hit.rigidbody.get(), thigh->GetComponent<Rigidbody>());
    EXPECT_EQ(hit.collider->attachedRigidbody(), thigh->GetComponent<Rigidbody>());
    EXPECT_EQ(hit.gameObject()->layer(), LayerMask::NameToLayer("Target"));
    // The sphere's centre stops 0.07 + 0.1 short of the capsule's axis.
    EXPECT_NEAR(hit.distance, 10.0f - 0.17f, 1e-3f);
    ExpectNear(hit.point, {0.1f, 0.7f, 10.0f - 0.07f});
    ExpectNear(hit.normal, {0, 0, -1});

    // The head answers to its tag through the hit's transform.
    ASSERT_TRUE(Physics::SphereCast(e, engine::Ray({0, 1.75f, 0}, Vector3::forward()), 0.1f, hit));
    EXPECT_TRUE(hit.transform()->gameObject().CompareTag("Head"));
}

TEST(PhysicsQuery, LayerChangeTakesEffectForTheNextQuery) {
    Engine e;
    Physics::Layers(e).SetLayerName(8, "Target");
    Physics::Layers(e).SetLayerName(9, "Dead Character");
    GameObject& target = Box(e, {0, 0, 5});
    Rigidbody& rb = Body(target, 1, true);
    target.set_layer(8);
    // The mask is taken once and reused, so only the object's layer changes between the queries.
    const int targets = LayerMask::GetMask("Target");
    RaycastHit hit;
    ASSERT_TRUE(World(e).SphereCast(Vector3::zero(), 0.1f, Vector3::forward(), hit, Mathf::Infinity, targets));
    EXPECT_EQ(hit.rigidbody.get(), &rb);

    // If the world kept the layer it saw when the collider was added, the two queries below would
    // still find the object.
    target.set_layer(9);  // no frame in between
    EXPECT_FALSE(World(e).SphereCast(Vector3::zero(), 0.1f, Vector3::forward(), hit, Mathf::Infinity, targets));
    EXPECT_FALSE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit, Mathf::Infinity, targets));
    // The default mask still sees it, now as a dead character.
    ASSERT_TRUE(World(e).SphereCast(Vector3::zero(), 0.1f, Vector3::forward(), hit));
    EXPECT_EQ(hit.gameObject()->layer(), 9);
    target.set_layer(8);
    EXPECT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit, Mathf::Infinity, targets));
}

TEST(PhysicsQuery, IgnoreRaycastLayerIsOutsideTheDefaultMask) {
    Engine e;
    GameObject& near = Box(e, {0, 0, 3});
    near.set_layer(2);
    GameObject& far = Box(e, {0, 0, 8});
    RaycastHit hit;
    ASSERT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.gameObject(), &far);
    // An explicit mask that includes bit 2 brings the nearer box back, so the layer is filtered by
    // the mask alone and not left out of the world.
    ASSERT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit, Mathf::Infinity, Physics::AllLayers));
    EXPECT_EQ(hit.gameObject(), &near);
    // A mask of 0 selects no layer at all; it does not mean "use the default".
    EXPECT_FALSE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit, Mathf::Infinity, 0));
}

TEST(PhysicsQuery, DeactivatingStopsHitsAtOnce) {
    Engine e;
    GameObject& parent = e.CreateGameObject("character");
    GameObject& bone = Box(e, {0, 0, 5}, {1, 1, 1}, "bone", &parent.transform());
    Body(bone, 1, true);
    GameObject& wall = Box(e, {0, 0, 9});
    RaycastHit hit;
    ASSERT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.gameObject(), &bone);

    // Deactivating the parent must reach the bone's collider and its body, though the bone itself
    // was not touched.
    parent.SetActive(false);
    ASSERT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.gameObject(), &wall);
    // The wall has no body, so the count falls to zero when the bone's body leaves.
    EXPECT_EQ(World(e).bodyCount(), 0);
    parent.SetActive(true);
    ASSERT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.gameObject(), &bone);

    // Switching the collider itself off works the same; so does destroying the object.
    bone.GetComponent<BoxCollider>()->set_enabled(false);
    ASSERT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.gameObject(), &wall);
    bone.GetComponent<BoxCollider>()->set_enabled(true);
    // Destroying the parent takes the bone with it. The bone reference is dead after the next step
    // and must not be used below.
    e.Destroy(parent);
    e.Step(kFrame);
    ASSERT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.gameObject(), &wall);
    // Only the wall's collider is left, so nothing of the bone lingers unseen in the world.
    EXPECT_EQ(World(e).colliderCount(), 1);
}

TEST(PhysicsQuery, HitReferencesGoAbsentWithTheirObjects) {
    Engine e;
    GameObject& box = Box(e, {0, 0, 5});
    Body(box, 1, true);
    RaycastHit hit;
    ASSERT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit));
    // The hit is not queried again after this. Its references have to turn empty by themselves,
    // and the two accessors must return null instead of a dangling pointer.
    e.Destroy(box);
    e.Step(kFrame);
    EXPECT_FALSE(hit.collider);
    EXPECT_FALSE(hit.rigidbody);
    EXPECT_EQ(hit.gameObject(), nullptr);
    EXPECT_EQ(hit.transform(), nullptr);
}

TEST(PhysicsQuery, MovedStaticAndKinematicObjectsAreHitAtTheirNewPlace) {
    Engine e;
    GameObject& wall = Box(e, {0, 0, 5});
    // Starts 10 m off to the side, so the first rays see only the wall.
    GameObject& mover = Box(e, {10, 0, 0});
    Body(mover, 1, true);
    RaycastHit hit;
    ASSERT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    wall.transform().set_position({0, 0, 20});
    ASSERT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit));
    // The near face is now at 20 - 0.5 = 19.5. The wall has no body, so even a static collider's
    // pose has to be refreshed between queries.
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
    // Turned 45 degrees about Y, the box shows an edge: sqrt(0.5) nearer than its centre.
    wall.transform().set_rotation(Quaternion::Euler(0, 45, 0));
    ASSERT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit));
    // Half the diagonal of a unit square is sqrt(0.5) = 0.707, giving about 19.293. The tolerance
    // is wider than for the face hits because the ray meets the box right on its edge.
    EXPECT_NEAR(hit.distance, 20.0f - std::sqrt(0.5f), 2e-2f);

    mover.transform().set_position({0, 0, 3});
    ASSERT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.gameObject(), &mover);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    // Moving a parent moves the collider too.
    GameObject& holder = e.CreateGameObject("holder");
    mover.transform().SetParent(&holder.transform());
    // Parenting kept the mover at z = 3 with the holder at the origin. Moving the holder to 4
    // carries it to z = 7, so its face is at 6.5.
    holder.transform().set_position({0, 0, 4});
    ASSERT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-4f);
}

TEST(PhysicsQuery, ShapeEditsAndScaleApply) {
    Engine e;
    struct Case {
        const char* what;
        int kind;  // 0 box, 1 sphere, 2 capsule along X
        Vector3 scale;
        Vector3 origin;
        Vector3 direction;
        // The distance is the centre's distance less the scaled half size. Box: 10 - 4/2 = 8, 10 -
        // 6/2 = 7, 10 - 2/2 = 9. Sphere: 10 - 0.5 * 3 = 8.5. Capsule of height 2: along its axis
        // 10 - 2 * 2/2 = 8, across it 10 - 0.5 * 2 = 9.
        float distance;
    };
    // Each object sits at (0, 0, 10) with a unit-sized shape before scale.
    for (const Case& c : {Case{"box scaled along z", 0, {1, 1, 4}, {0, 0, 0}, {0, 0, 1}, 8.0f},
                          Case{"box scaled along x, from the side", 0, {6, 1, 1}, {-10, 0, 10}, {1, 0, 0}, 7.0f},
                          Case{"negative scale counts as size", 0, {1, 1, -2}, {0, 0, 0}, {0, 0, 1}, 9.0f},
                          Case{"sphere takes the largest axis", 1, {1, 3, 1}, {0, 0, 0}, {0, 0, 1}, 8.5f},
                          Case{"capsule length along its axis", 2, {2, 1, 1}, {-10, 0, 10}, {1, 0, 0}, 8.0f},
                          Case{"capsule radius across it", 2, {1, 1, 2}, {0, 0, 0}, {0, 0, 1}, 9.0f}}) {
        GameObject& go = e.CreateGameObject(c.what);
        go.transform().set_position({0, 0, 10});
        go.transform().set_localScale(c.scale);
        if (c.kind == 0) go.AddComponent<BoxCollider>();
        if (c.kind == 1) go.AddComponent<SphereCollider>().set_radius(0.5f);
        if (c.kind == 2) {
            auto& cap = go.AddComponent<CapsuleCollider>();
            // Direction 0 lays the capsule along X, so a scale on x stretches its length and a
            // scale on z its radius.
            cap.set_direction(0);
            cap.set_radius(0.5f);
            cap.set_height(2.0f);
        }
        RaycastHit hit;
        ASSERT_TRUE(World(e).Raycast(c.origin, c.direction, hit)) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f) << c.what;
        // All the rows use the same place, so each object has to be gone before the next row casts
        // its ray.
        e.Destroy(go);
        e.Step(kFrame);
    }

    // Editing a collider's shape shows in the next query.
    GameObject& box = Box(e, {0, 0, 10});
    auto& collider = *box.GetComponent<BoxCollider>();
    collider.set_size({1, 1, 3});
    RaycastHit hit;
    ASSERT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit));
    // Half of the new size is 1.5, so the face is at 10 - 1.5 = 8.5. Moving the centre by 2 below
    // shifts it to 12 - 1.5 = 10.5.
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
    collider.set_center({0, 0, 2});
    ASSERT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 10.5f, 1e-3f);
}

TEST(PhysicsQuery, CastsStartingInsideIgnoreThatCollider) {
    Engine e;
    // Spans -1 to 1 on each axis, so the origin is inside it. The ball reaches from z = 1.05 to
    // 1.95.
    GameObject& around = Box(e, {0, 0, 0}, {2, 2, 2}, "around");
    GameObject& touching = Ball(e, {0, 0, 1.5f}, 0.45f, "touching");
    GameObject& beyond = Box(e, {0, 0, 6}, {1, 1, 1}, "beyond");
    RaycastHit hit;
    // The ray starts inside "around": it sees the ball first, and "around" never.
    ASSERT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.gameObject(), &touching);
    EXPECT_NEAR(hit.distance, 1.05f, 1e-3f);
    std::vector<RaycastHit> all = World(e).RaycastAll(Vector3::zero(), Vector3::forward());
    // The collecting query passes over the enclosing box as well: only the ball and the box beyond
    // are listed.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].gameObject(), &beyond);

    // A sphere of radius 0.1 from z = 0.97 overlaps the ball's edge at the start: that ball is
    // passed over, the box beyond is found.
    ASSERT_TRUE(World(e).SphereCast({0, 0, 0.97f}, 0.1f, Vector3::forward(), hit));
    EXPECT_EQ(hit.gameObject(), &beyond);
    // The face at 5.5 less the start and the radius leaves 4.43.
    EXPECT_NEAR(hit.distance, 5.5f - 0.97f - 0.1f, 1e-3f);
    // Starting just clear of the ball, the same sphere finds it.
    ASSERT_TRUE(World(e).SphereCast({0, 0, 0.9f}, 0.1f, Vector3::forward(), hit));
    EXPECT_EQ(hit.gameObject(), &touching);
    // The sphere's front starts at 0.9 + 0.1 = 1.0, which leaves 0.05 to the ball's edge at 1.05.
    // It is still inside "around", and that box is again passed over.
    EXPECT_NEAR(hit.distance, 0.05f, 1e-3f);
    // A ray from outside still hits the box it began near.
    ASSERT_TRUE(World(e).Raycast({0, 0, -5}, Vector3::forward(), hit));
    EXPECT_EQ(hit.gameObject(), &around);
}

TEST(PhysicsQuery, RaycastAllIsSortedByDistance) {
    Engine e;
    // Made out of order, with one behind the origin and one off the line.
    std::vector<GameObject*> made;
    // The order of creation differs from the order by distance, so a list left in insertion or
    // traversal order would fail.
    for (float z : {12.0f, 3.0f, 7.0f, -4.0f, 20.0f}) made.push_back(&Box(e, {0, 0, z}));
    Box(e, {5, 0, 9});
    GameObject& holder = Box(e, {0, 0, 16}, {1, 1, 1}, "body");
    Body(holder, 1, true);
    std::vector<RaycastHit> hits = World(e).RaycastAll(engine::Ray(Vector3::zero(), Vector3::forward()));
    std::vector<float> distances;
    for (const RaycastHit& h : hits) distances.push_back(h.distance);
    ASSERT_EQ(distances.size(), 5u);
    // Each face is 0.5 before its centre: 3, 7, 12, 16 and 20. The boxes at z = -4 and x = 5 are
    // missing.
    const std::vector<float> expected{2.5f, 6.5f, 11.5f, 15.5f, 19.5f};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(distances[i], expected[i], 1e-3f);
    // The second box made, at z = 3, is the nearest.
    EXPECT_EQ(hits[0].gameObject(), made[1]);
    EXPECT_EQ(hits[3].gameObject(), &holder);
    EXPECT_TRUE(hits[3].rigidbody);
    // A limit cuts the list, and the sphere version agrees.
    EXPECT_EQ(World(e).RaycastAll(Vector3::zero(), Vector3::forward(), 10.0f).size(), 2u);
    std::vector<RaycastHit> swept = World(e).SphereCastAll(Vector3::zero(), 0.25f, Vector3::forward(), 12.0f);
    // With radius 0.25 the sphere stops at 2.25, 6.25 and 11.25; the next, 15.25, is past the
    // limit of 12.
    ASSERT_EQ(swept.size(), 3u);
    EXPECT_NEAR(swept[0].distance, 2.25f, 1e-3f);
    EXPECT_NEAR(swept[2].distance, 11.25f, 1e-3f);
}

TEST(PhysicsQuery, TriggersAreSkippedUnlessAskedFor) {
    Engine e;
    GameObject& zone = Box(e, {0, 0, 3}, {1, 1, 1}, "zone");
    zone.GetComponent<BoxCollider>()->set_isTrigger(true);
    GameObject& wall = Box(e, {0, 0, 8});
    RaycastHit hit;
    ASSERT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.gameObject(), &wall);
    // Passing Collide overrides the world's setting for this one call.
    ASSERT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit, Mathf::Infinity,
                                 Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.gameObject(), &zone);
    // Changes the default for later queries that do not name a trigger rule; the Ignore passed
    // further down still wins over it.
    World(e).set_queriesHitTriggers(true);
    ASSERT_TRUE(World(e).SphereCast(Vector3::zero(), 0.1f, Vector3::forward(), hit));
    EXPECT_EQ(hit.gameObject(), &zone);
    ASSERT_TRUE(World(e).SphereCast(Vector3::zero(), 0.1f, Vector3::forward(), hit, Mathf::Infinity,
                                    Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject(), &wall);
    // Back to solid, it is found by default again.
    World(e).set_queriesHitTriggers(false);
    zone.GetComponent<BoxCollider>()->set_isTrigger(false);
    ASSERT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.gameObject(), &zone);
}

TEST(PhysicsQuery, CompoundChildrenReportTheParentBody) {
    Engine e;
    GameObject& root = e.CreateGameObject("crate");
    root.transform().set_position({0, 0, 10});
    Rigidbody& rb = Body(root, 2, true);
    // The position is in world space even with a parent given. Taken as local, it would put the
    // box at z = 20.
    GameObject& left = Box(e, {-1, 0, 10}, {1, 1, 1}, "left", &root.transform());
    GameObject& right = Box(e, {1, 0, 10}, {1, 1, 1}, "right", &root.transform());
    // A grandchild with its own body belongs to that body, not to the crate.
    GameObject& lid = Box(e, {0, 2, 10}, {1, 1, 1}, "lid", &right.transform());
    Rigidbody& lidBody = Body(lid, 1, true);

    RaycastHit hit;
    ASSERT_TRUE(World(e).Raycast({1, 0, 0}, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider.get(), right.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody.get(), &rb);
    // With a body present, the hit's transform is the body's and not that of the box that was
    // struck. Code that needs the struck part has to go through the collider.
    EXPECT_EQ(hit.transform(), &root.transform());
    ASSERT_TRUE(World(e).Raycast({-1, 0, 0}, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider.get(), left.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody.get(), &rb);
    ASSERT_TRUE(World(e).Raycast({0, 2, 0}, Vector3::forward(), hit));
    EXPECT_EQ(hit.rigidbody.get(), &lidBody);
    // The boxes cover x from -1.5 to -0.5 and from 0.5 to 1.5, so a ray at x = 0 passes between
    // them. A body treated as one enclosing box would be hit here.
    EXPECT_FALSE(World(e).Raycast({0, 0, 0}, Vector3::forward(), hit));  // the gap between them

    // Without the crate's body its boxes are static; a body added later gathers them again.
    rb.set_enabled(false);
    ASSERT_TRUE(World(e).Raycast({1, 0, 0}, Vector3::forward(), hit));
    EXPECT_FALSE(hit.rigidbody);
    EXPECT_EQ(right.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    // A second body on the same object is accepted because the first is disabled;
    // ExtraRigidbodyOnOneObjectIsRefused shows the case where both are enabled.
    Rigidbody& other = Body(root, 1, true);
    // The two are the new body and the lid's own.
    EXPECT_EQ(World(e).bodyCount(), 2);  // the disabled one stays out
    ASSERT_TRUE(World(e).Raycast({1, 0, 0}, Vector3::forward(), hit));
    EXPECT_EQ(hit.rigidbody.get(), &other);
}

TEST(PhysicsQuery, MovedCompoundChildIsHitWhereItIs) {
    Engine e;
    GameObject& root = e.CreateGameObject("crate");
    root.transform().set_position({0, 0, 10});
    Body(root, 2, true);
    GameObject& part = Box(e, {0, 0, 10}, {1, 1, 1}, "part", &root.transform());
    RaycastHit hit;
    ASSERT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // The part moves inside its body while the body stays put: 10 - 3 = 7, so the face is at 6.5.
    part.transform().set_localPosition({0, 0, -3});
    ASSERT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    // Half a turn about Y swings the part's local offset from -3 to +3. It ends at z = 13 with its
    // near face at 12.5.
    root.transform().set_rotation(Quaternion::Euler(0, 180, 0));
    ASSERT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 12.5f, 1e-3f);
}

TEST(PhysicsQuery, ExtraRigidbodyOnOneObjectIsRefused) {
    Engine e;
    GameObject& box = Box(e, {0, 0, 5});
    Body(box);
    // Capturing starts after the first body is in place, so the single error counted below can
    // only come from the second.
    test_support::LogCapture log;
    Body(box);
    EXPECT_EQ(log.Of(engine::LogLevel::Error).size(), 1u) << log.All();
    // The first body stays in the world; the refused one does not replace it.
    EXPECT_EQ(World(e).bodyCount(), 1);
}

TEST(PhysicsQuery, ReparentedColliderJoinsItsNewBody) {
    Engine e;
    GameObject& rack = e.CreateGameObject("rack");
    rack.transform().set_position({0, 0, 10});
    Rigidbody& rb = Body(rack, 1, true);
    GameObject& plate = Box(e, {0, 0, 5}, {1, 1, 1}, "plate");
    RaycastHit hit;
    ASSERT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_FALSE(hit.rigidbody);
    // The plate was already in the world as a static collider, so the new parent has to move it
    // over to the rack's body.
    plate.transform().SetParent(&rack.transform());
    ASSERT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.rigidbody.get(), &rb);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);  // the world pose was kept
    // Leaving the parent makes the plate static again, though neither the collider nor the body
    // was edited.
    plate.transform().SetParent(nullptr);
    ASSERT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_FALSE(hit.rigidbody);
}

TEST(PhysicsQuery, TriggerOnABodyReportsTheBody) {
    Engine e;
    GameObject& root = e.CreateGameObject("target");
    root.transform().set_position({0, 0, 6});
    Rigidbody& rb = Body(root, 1, true);
    GameObject& zone = Box(e, {0, 0, 6}, {2, 2, 2}, "zone", &root.transform());
    zone.GetComponent<BoxCollider>()->set_isTrigger(true);
    RaycastHit hit;
    // Being part of a body does not make a trigger solid: the default query still passes through
    // it.
    EXPECT_FALSE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit));
    ASSERT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit, Mathf::Infinity, Physics::AllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.rigidbody.get(), &rb);
    // The zone is 2 m deep, so its face is at 6 - 1 = 5; after the move below it is at 9 - 1 = 8.
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    // It follows the body as it moves.
    root.transform().set_position({0, 0, 9});
    ASSERT_TRUE(World(e).Raycast(Vector3::zero(), Vector3::forward(), hit, Mathf::Infinity, Physics::AllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
}

}  // namespace

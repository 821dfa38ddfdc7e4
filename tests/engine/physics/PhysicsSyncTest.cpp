/*
 * Builds small scenes, changes transforms between physics queries and steps, and checks that ray
 * casts, sphere casts and simulated poses reflect those changes. The first test applies one change
 * per fresh Engine and compares the next cast with a distance worked out by hand. The second runs
 * one busy scene twice and compares the recorded floats exactly. Both get their objects from the
 * builders in physics_kit, and both depend on a cast or step having happened before a change, so
 * that there is an earlier pose that could go stale.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace {

using namespace physics_kit;
using engine::ForceMode;
using engine::Physics;
using engine::RaycastHit;

// The distance a ray from the origin along +Z first meets something; -1 when it meets nothing.
float HitDistance(Engine& e) {
    // A miss is reported as the literal -1, which no hit can give because distances are not
    // negative; callers can therefore compare it exactly, while hits need a tolerance.
    RaycastHit hit;
    return Physics::World(e).Raycast(Vector3::zero(), Vector3::forward(), hit) ? hit.distance : -1.0f;
}

// A unit box at z 5 under two parents: whatever moves it (itself, a parent, a grandparent, a
// new parent), the next cast finds it where it now is, also when the pose was read, moved again
// or looked at by other casts in between.
TEST(PhysicsSync, CastsSeeEveryMoveSinceTheLastLook) {
    // Holds references into the Engine of one loop pass, so it must not outlive that pass.
    struct Scene {
        Engine& e;
        Transform& top;
        Transform& mid;
        GameObject& box;
    };
    struct Case {
        const char* move;
        // Expected distance to the front face, not the centre: the box at z 5 has half size 0.5,
        // giving 4.5. A negative value means the ray must miss.
        float distance;
        std::function<void(Scene&)> apply;
    };
    const std::vector<Case> cases = {
        {"nothing", 4.5f, [](Scene&) {}},
        {"the box itself", 2.5f,
         [](Scene& s) {
             s.box.transform().set_localPosition({0, 0, 3});
         }},
        {"the grandparent", 14.5f,
         [](Scene& s) {
             // Moves the box two levels down: its centre goes to z 15, so the face is at 14.5.
             s.top.set_position({0, 0, 10});
         }},
        {"the parent turns it off the line", -1.0f,
         [](Scene& s) {
             s.mid.set_localPosition({0, 0, -5});
             // The quarter turn swings the box's local offset of 5 from Z onto the X axis, so it
             // ends 5 units to the side of the ray.
             s.mid.set_localRotation(Quaternion::Euler(0, 90, 0));
         }},
        {"the grandparent grows", 9.0f,
         [](Scene& s) {
             // Scale stretches the offset as well as the shape: the centre goes to z 10 and the
             // half size to 1, so the face is at 9.
             s.top.set_localScale({2, 2, 2});
         }},
        {"read between two moves", 2.5f,
         [](Scene& s) {
             s.mid.set_localPosition({0, 0, 4});
             (void)s.box.transform().position();
             // The last move puts the box at z 3 and its face at 2.5. A pose kept from the read in
             // between would give 8.5.
             s.mid.set_localPosition({0, 0, -2});
         }},
        {"a cast between two moves", 1.5f,
         [](Scene& s) {
             s.top.set_position({0, 0, 1});
             EXPECT_NEAR(HitDistance(s.e), 5.5f, 1e-3f);
             s.top.set_position({0, 0, -3});
         }},
        {"moved and put back", 4.5f,
         [](Scene& s) {
             s.mid.set_localPosition({0, 0, 8});
             s.mid.set_localPosition({0, 0, 0});
         }},
        {"a new parent keeps the world pose, then moves it", 24.5f,
         [](Scene& s) {
             GameObject& holder = s.e.CreateGameObject("holder");
             // The holder stands at the origin, so the box keeps a local z of 5; moving the holder
             // to 20 then puts the face at 24.5.
             s.box.transform().SetParent(&holder.transform(), true);
             EXPECT_NEAR(HitDistance(s.e), 4.5f, 1e-3f);
             holder.transform().set_position({0, 0, 20});
         }},
        {"moved while switched off", 10.5f,
         [](Scene& s) {
             s.box.SetActive(false);
             // Made while the box can't be hit, this move must still count once it is active
             // again: centre 11, face 10.5.
             s.mid.set_localPosition({0, 0, 6});
             EXPECT_EQ(HitDistance(s.e), -1.0f);
             s.box.SetActive(true);
         }},
        {"a second collider on it leaves", 6.5f,
         [](Scene& s) {
             auto& extra = s.box.AddComponent<engine::SphereCollider>();
             extra.set_radius(0.25f);
             // The sphere of radius 0.25 lies wholly inside the box, so the ray still meets the
             // box face first.
             EXPECT_NEAR(HitDistance(s.e), 4.5f, 1e-3f);
             s.e.Destroy(extra);
             s.e.Step(kFrame);
             s.mid.set_localPosition({0, 0, 2});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        Engine e;
        Transform& top = e.CreateGameObject("top").transform();
        Transform& mid = e.CreateGameObject("mid", &top).transform();
        GameObject& box = Box(e, {0, 0, 5}, {1, 1, 1}, "box", &mid);
        // This cast makes physics take in the starting pose before the change is applied. Without
        // it, a case could pass merely because the first look reads everything fresh.
        ASSERT_NEAR(HitDistance(e), 4.5f, 1e-3f);
        Scene scene{e, top, mid, box};
        c.apply(scene);
        if (c.distance < 0.0f)
            EXPECT_EQ(HitDistance(e), -1.0f);
        else
            EXPECT_NEAR(HitDistance(e), c.distance, 1e-3f);
    }
}

// The same scene run twice, the second time with every sync made to look at every collider,
// body and joint: bodies, poses and hits come out bit for bit the same.
TEST(PhysicsSync, LookingOnlyAtWhatMovedSimulatesAsLookingAtEverything) {
    // Returns 203 floats: 120 cast distances, 7 values for each of the doll's 11 bodies, then 3
    // each for the crate and the head of the still figure.
    auto run = [](bool lookAtEverything) {
        Engine e;
        Box(e, {0, -0.5f, 0}, {20, 1, 20}, "ground");
        GameObject& marker = Box(e, {8, 0.5f, 8}, {1, 1, 1}, "marker");
        std::vector<GameObject*> pushers;
        for (int i = 0; i < 3; ++i) {
            GameObject& pusher = Box(e, {-2, 0.5f, 0.6f * static_cast<float>(i)}, {0.5f, 1, 0.5f}, "pusher");
            Body(pusher, 1, true);
            pushers.push_back(&pusher);
        }
        for (int i = 0; i < 4; ++i)
            Body(Box(e, {-0.5f, 0.3f + 0.6f * static_cast<float>(i), 0.5f}, {0.5f, 0.5f, 0.5f}), 2);
        GameObject& crate = Box(e, {1.5f, 2, 0}, {0.6f, 0.6f, 0.6f}, "crate");
        Body(crate, 3);
        // Has a collider but no Rigidbody of its own, and hangs under the crate's body. Its world
        // y of 2.4 becomes a local 0.4.
        GameObject& lid = Box(e, {1.5f, 2.4f, 0}, {0.6f, 0.2f, 0.6f}, "lid", &crate.transform());
        Ragdoll doll = MakeRagdoll(e, {0, 0.2f, 0}, true);
        Ragdoll still = MakeRagdoll(e, {-4, 0, 3}, true);
        std::vector<float> out;
        for (int frame = 0; frame < 120; ++frame) {
            if (lookAtEverything) {
                // A shape set to what it is makes the next sync walk everything.
                marker.GetComponent<engine::BoxCollider>()->set_size({1, 1, 1});
            }
            // Positions are computed from the frame number, not added up, so both runs feed in
            // identical floats. The pushers go from x -2 to 1.57 at frame 119.
            for (std::size_t i = 0; i < pushers.size(); ++i)
                pushers[i]->transform().set_position(
                    {-2 + 0.03f * static_cast<float>(frame), 0.5f, 0.6f * static_cast<float>(i)});
            if (frame == 10)
                for (Rigidbody* b : doll.bodies) b->set_isKinematic(false);
            // Waits one frame after the bodies stop being kinematic, since a kinematic body does
            // not respond to forces. Index 1 is the chest, the second bone MakeRagdoll adds.
            if (frame == 11) doll.bodies[1]->AddForce({0, 0, 4}, ForceMode::Impulse);
            if (frame == 40) lid.transform().set_localPosition({0, 0.5f, 0.1f});
            // Brings the marker into the path of the sphere cast. With nothing nearer, the hit
            // distance is 5.5 + 3 - 0.1 = 8.4.
            if (frame == 60) marker.transform().set_position({0, 0.5f, 6});
            e.Step(kFrame);
            RaycastHit hit;
            const bool found = Physics::World(e).SphereCast({0, 0.8f, -3}, 0.1f, Vector3::forward(), hit);
            out.push_back(found ? hit.distance : -1.0f);
        }
        for (Rigidbody* b : doll.bodies) {
            const Vector3 p = b->transform().position();
            const Quaternion q = b->transform().rotation();
            out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        for (const Transform* t : {&crate.transform(), &still.head->transform()}) {
            const Vector3 p = t->position();
            out.insert(out.end(), {p.x, p.y, p.z});
        }
        return out;
    };
    const std::vector<float> moved = run(false);
    const std::vector<float> everything = run(true);
    // Must stop the test on a mismatch, because the loop below indexes both vectors by the size of
    // the first.
    ASSERT_EQ(moved.size(), everything.size());
    // Exact equality is intended; a tolerance would hide a difference in what was synced. The
    // printed index locates it: below 120 it is the frame, from 120 to 196 a doll body, above that
    // the crate or still head.
    for (std::size_t i = 0; i < moved.size(); ++i) EXPECT_EQ(moved[i], everything[i]) << i;
}

}  // namespace

/*
 * Builds boxes, balls, rigid bodies and a jointed figure inside an Engine that the caller
 * supplies, and steps that Engine in fixed frames. Box and Ball make colliders without a body;
 * Body turns such an object into a simulated or kinematic one. MakeRagdoll assembles its bones
 * parent first, because each joint looks up the Rigidbody already on its parent. The references
 * and pointers handed out do not own anything and are of use only while the Engine keeps the
 * objects.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

// Small scene builders shared by the physics tests.
namespace physics_kit {

using namespace engine;

// Step length in seconds: 120 frames simulate two seconds.
constexpr float kFrame = 1.0f / 60.0f;

// `pos` is a world position even with a parent: y 2.4 under a parent at y 2 ends up as local 0.4.
// `size` is the full edge length, so a size of 1 reaches 0.5 to each side.
inline GameObject& Box(Engine& e, const Vector3& pos, const Vector3& size = {1, 1, 1}, const std::string& name = "box",
                       Transform* parent = nullptr) {
    GameObject& go = e.CreateGameObject(name, parent);
    go.transform().set_position(pos);
    go.AddComponent<BoxCollider>().set_size(size);
    return go;
}

inline GameObject& Ball(Engine& e, const Vector3& pos, float radius, const std::string& name = "ball") {
    GameObject& go = e.CreateGameObject(name);
    go.transform().set_position(pos);
    go.AddComponent<SphereCollider>().set_radius(radius);
    return go;
}

// Adds a new Rigidbody on each call, so call it once per object.
inline Rigidbody& Body(GameObject& go, float mass = 1.0f, bool kinematic = false) {
    Rigidbody& rb = go.AddComponent<Rigidbody>();
    rb.set_mass(mass);
    rb.set_isKinematic(kinematic);
    return rb;
}

inline void StepFrames(Engine& e, int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) e.Step(dt);
}

// A figure of 11 bones (pelvis, chest, head, two arms and two legs of two bones each) joined by
// 10 character joints, feet near `at`. Every bone is on `layer`; the head is tagged "Head".
struct Ragdoll {
    // Carries neither collider nor body; it only places the figure.
    GameObject* root = nullptr;
    GameObject* head = nullptr;
    // Filled in creation order: pelvis, chest, head, then upper arm, forearm, thigh and shin for
    // the left side and again for the right. The pelvis has no joint, so joints[i] sits on the
    // object of bodies[i + 1].
    std::vector<Rigidbody*> bodies;
    std::vector<CharacterJoint*> joints;
};

// Masses add up to 58: 29 for pelvis, chest and head, and 14.5 for the limbs of each side. `layer`
// goes to the bones, not to the root.
inline Ragdoll MakeRagdoll(Engine& e, const Vector3& at, bool kinematic, int layer = 0) {
    Ragdoll r;
    r.root = &e.CreateGameObject("character");
    r.root->transform().set_position(at);
    auto bone = [&](const std::string& name, Transform* parent, const Vector3& local, float mass) -> GameObject& {
        GameObject& go = e.CreateGameObject(name, parent);
        go.transform().set_localPosition(local);
        go.set_layer(layer);
        r.bodies.push_back(&Body(go, mass, kinematic));
        return go;
    };
    // `axis` 0 lays the capsule along X, as for the arms, and 1 along Y, as for the legs.
    auto capsule = [](GameObject& go, float radius, float height, int axis, const Vector3& center) {
        auto& c = go.AddComponent<CapsuleCollider>();
        c.set_radius(radius);
        c.set_height(height);
        c.set_direction(axis);
        c.set_center(center);
    };
    auto joint = [&](GameObject& go, GameObject& parent, const Vector3& axis, const Vector3& swing) {
        auto& j = go.AddComponent<CharacterJoint>();
        j.set_axis(axis);
        j.set_swingAxis(swing);
        // The parent must already have been through `bone`, which gives it the Rigidbody fetched
        // here.
        j.set_connectedBody(parent.GetComponent<Rigidbody>());
        r.joints.push_back(&j);
    };

    GameObject& pelvis = bone("pelvis", &r.root->transform(), {0, 1.0f, 0}, 12);
    capsule(pelvis, 0.12f, 0.35f, 0, {});
    GameObject& chest = bone("chest", &pelvis.transform(), {0, 0.3f, 0}, 12);
    capsule(chest, 0.15f, 0.45f, 0, {0, 0.1f, 0});
    joint(chest, pelvis, {0, 1, 0}, {1, 0, 0});
    GameObject& head = bone("head", &chest.transform(), {0, 0.35f, 0}, 5);
    head.AddComponent<SphereCollider>().set_radius(0.12f);
    head.GetComponent<SphereCollider>()->set_center({0, 0.1f, 0});
    head.set_tag("Head");
    joint(head, chest, {0, 1, 0}, {1, 0, 0});
    r.head = &head;
    // `side` mirrors the X offsets and arm axes. An elbow lies 0.22 + 0.3 = 0.52 from the middle,
    // and the upper arm's capsule is centred 0.15 along, halfway to it.
    for (float side : {-1.0f, 1.0f}) {
        GameObject& upper =
            bone(side < 0 ? "upperArm.L" : "upperArm.R", &chest.transform(), {side * 0.22f, 0.15f, 0}, 2);
        capsule(upper, 0.05f, 0.3f, 0, {side * 0.15f, 0, 0});
        joint(upper, chest, {side, 0, 0}, {0, 0, 1});
        GameObject& fore = bone(side < 0 ? "foreArm.L" : "foreArm.R", &upper.transform(), {side * 0.3f, 0, 0}, 1.5f);
        capsule(fore, 0.045f, 0.3f, 0, {side * 0.15f, 0, 0});
        joint(fore, upper, {side, 0, 0}, {0, 0, 1});
        GameObject& thigh = bone(side < 0 ? "thigh.L" : "thigh.R", &pelvis.transform(), {side * 0.1f, -0.05f, 0}, 7);
        capsule(thigh, 0.07f, 0.45f, 1, {0, -0.22f, 0});
        joint(thigh, pelvis, {0, -1, 0}, {1, 0, 0});
        // Starts at 1.0 - 0.05 - 0.45 = 0.5 above `at`; its capsule is centred at 0.28.
        GameObject& shin = bone(side < 0 ? "shin.L" : "shin.R", &thigh.transform(), {0, -0.45f, 0}, 4);
        capsule(shin, 0.06f, 0.45f, 1, {0, -0.22f, 0});
        joint(shin, thigh, {0, -1, 0}, {1, 0, 0});
    }
    return r;
}

}  // namespace physics_kit

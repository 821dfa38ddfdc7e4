/*
 * Checks how transforms combine local position, rotation and scale along a parent chain, and how
 * world values are turned back into local ones. Each test builds its own Engine and takes
 * transform references from the objects it creates there. The CoreTransform tests compare with
 * poses worked out by hand. The CoreTransformKeptWorld tests first read world values so that they
 * are stored, then change something and compare the next read, along with the world stamp, against
 * what the hierarchy should now give.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Matrix4x4.h"

namespace {

using engine::Engine;
using engine::Quaternion;
using engine::Vector3;

// Compares each component within an absolute tolerance, because rotations leave small rounding
// errors that exact equality would reject.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(CoreTransform, LocalPointToWorldAppliesScaleRotationPosition) {
    Engine e;
    auto& t = e.CreateGameObject("t").transform();
    t.set_localPosition({1, 0, 0});
    t.set_localEulerAngles({0, 90, 0});
    t.set_localScale({2, 2, 2});
    // Scale comes first, then rotation, then position: (0,0,1) doubles to (0,0,2), the 90 degree
    // yaw turns it to (2,0,0), and the position adds 1 in x. The direction below skips scale and
    // position, while the vector skips only position.
    ExpectNear(t.TransformPoint({0, 0, 1}), {3, 0, 0});
    ExpectNear(t.InverseTransformPoint({3, 0, 0}), {0, 0, 1});
    ExpectNear(t.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(t.TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(t.forward(), {1, 0, 0});
}

TEST(CoreTransform, ParentChainComposesAndEulerReadsBackInRange) {
    Engine e;
    auto& parent = e.CreateGameObject("p").transform();
    auto& child = e.CreateGameObject("c", &parent).transform();
    parent.set_position({0, 5, 0});
    parent.set_eulerAngles({0, 90, 0});
    child.set_localPosition({0, 0, 2});
    // The parent's yaw turns the local offset (0,0,2) into (2,0,0), and its position adds 5 in y.
    ExpectNear(child.position(), {2, 5, 0});
    child.set_position({0, 5, 3});
    // The world offset from the parent is (0,0,3). Undoing the 90 degree yaw sends +z to -x, hence
    // (-3,0,0).
    ExpectNear(child.localPosition(), {-3, 0, 0});
    child.set_localEulerAngles({-90, 0, 0});
    // A negative angle reads back as its equal in the 0 to 360 range, so -90 becomes 270.
    ExpectNear(child.localEulerAngles(), {270, 0, 0});
    // At a pitch of 270 yaw and roll turn about the same axis, so the split between them is
    // ambiguous; the read must put the whole turn in y. The tolerance is wider here.
    ExpectNear(child.eulerAngles(), {270, 90, 0}, 1e-3f);
}

TEST(CoreTransform, SetParentKeepsWorldPoseUnlessAskedNotTo) {
    Engine e;
    auto& parent = e.CreateGameObject("p").transform();
    parent.set_position({10, 0, 0});
    parent.set_localScale({2, 2, 2});
    auto& a = e.CreateGameObject("a").transform();
    a.set_position({1, 1, 1});
    a.SetParent(&parent);
    ExpectNear(a.position(), {1, 1, 1});
    // Keeping the world size under a parent scaled by 2 forces the local scale down to one half.
    ExpectNear(a.localScale(), {0.5f, 0.5f, 0.5f});
    auto& b = e.CreateGameObject("b").transform();
    b.set_position({1, 1, 1});
    b.SetParent(&parent, false);
    ExpectNear(b.localPosition(), {1, 1, 1});
    // With the local values kept, the parent's scale and position now apply: 10 + 2 * 1 = 12 in x
    // and 2 * 1 = 2 in y and z.
    ExpectNear(b.position(), {12, 2, 2});
    // Detach to root keeps world pose.
    b.SetParent(nullptr);
    ExpectNear(b.position(), {12, 2, 2});
    EXPECT_EQ(b.parent(), nullptr);
}

TEST(CoreTransform, SiblingOrderAndCycleRefusal) {
    Engine e;
    auto& p = e.CreateGameObject("p").transform();
    auto& a = e.CreateGameObject("a", &p).transform();
    auto& b = e.CreateGameObject("b", &p).transform();
    auto& c = e.CreateGameObject("c", &p).transform();
    EXPECT_EQ(c.GetSiblingIndex(), 2);
    // The order becomes c, a, b, which moves a from index 0 to 1.
    c.SetAsFirstSibling();
    EXPECT_EQ(p.GetChild(0), &c);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    // An index past the end is clamped to the last place, giving c, b, a. Reading a child past the
    // end returns null instead.
    a.SetSiblingIndex(99);
    EXPECT_EQ(p.GetChild(2), &a);
    EXPECT_EQ(p.GetChild(3), nullptr);
    p.SetParent(&b);  // would make a loop: refused
    EXPECT_EQ(p.parent(), nullptr);
    auto& d = e.CreateGameObject("d", &b).transform();
    // The path is matched by name one level at a time, starting with the children of p, so p's own
    // name is not part of it.
    EXPECT_EQ(p.Find("b/d"), &d);
    EXPECT_EQ(p.Find("b/x"), nullptr);
    // Descent counts at any depth: d is a grandchild of p.
    EXPECT_TRUE(d.IsChildOf(p));
    EXPECT_EQ(&d.root(), &p);
}

TEST(CoreTransform, LookAtAndRotate) {
    Engine e;
    auto& t = e.CreateGameObject("t").transform();
    t.set_position({1, 0, 1});
    t.LookAt({1, 0, 5});
    ExpectNear(t.forward(), {0, 0, 1});
    t.LookAt({5, 0, 1});
    ExpectNear(t.forward(), {1, 0, 0});
    // The turn adds to the yaw of 90 left by LookAt, giving 180, so forward points down -z.
    t.Rotate({0, 90, 0});
    ExpectNear(t.forward(), {0, 0, -1});
    EXPECT_TRUE(t.rotation() == Quaternion::Euler(0, 180, 0));
}

}  // namespace

// World rotation, lossy scale and the world matrix are kept between reads; every
// way of changing a transform, or one above it, must show in the next read.
TEST(CoreTransformKeptWorld, EveryChangeAboveOrAtAnObjectShowsInItsNextRead) {
    // One change to the hierarchy. The child is not handed over, so each case has to reach it
    // through an ancestor; `other` stands outside the chain and serves as a new parent.
    struct Case {
        const char* change;
        std::function<void(engine::Transform& grand, engine::Transform& parent, engine::Transform& other)> apply;
    };
    const std::vector<Case> cases = {
        {"grandparent moves",
         [](auto& g, auto&, auto&) {
             g.set_localPosition({3, 0, 0});
         }},
        {"grandparent turns",
         [](auto& g, auto&, auto&) {
             g.set_localEulerAngles({0, 90, 0});
         }},
        {"grandparent grows",
         [](auto& g, auto&, auto&) {
             g.set_localScale({2, 2, 2});
         }},
        {"parent turns in world", [](auto&, auto& p, auto&) { p.set_rotation(Quaternion::Euler(0, 0, 90)); }},
        {"parent moves in world",
         [](auto&, auto& p, auto&) {
             p.set_position({0, 0, 7});
         }},
        {"parent re-parented, pose kept", [](auto&, auto& p, auto& o) { p.SetParent(&o, true); }},
        {"parent re-parented, local kept", [](auto&, auto& p, auto& o) { p.SetParent(&o, false); }},
        {"parent detached", [](auto&, auto& p, auto&) { p.SetParent(nullptr, false); }},
        {"parent rotated",
         [](auto&, auto& p, auto&) {
             p.Rotate({0, 45, 0});
         }},
        {"parent looks at",
         [](auto&, auto& p, auto&) {
             p.LookAt({5, 1, 2});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Engine e;
        auto& grand = e.CreateGameObject("g").transform();
        auto& parent = e.CreateGameObject("p", &grand).transform();
        auto& child = e.CreateGameObject("c", &parent).transform();
        auto& other = e.CreateGameObject("o").transform();
        grand.set_localPosition({1, 2, 3});
        parent.set_localEulerAngles({10, 20, 30});
        // The uneven scale makes a wrong multiplication order show up in the matrix.
        parent.set_localScale({1, 3, 1});
        child.set_localPosition({0, 0, 1});
        other.set_localPosition({-4, 0, 0});
        other.set_localEulerAngles({0, 0, 45});
        other.set_localScale({0.5f, 0.5f, 0.5f});
        // Read once so everything is kept, then change.
        (void)child.rotation();
        (void)child.lossyScale();
        (void)child.localToWorldMatrix();
        // Taken after the reads above, so a different stamp later can come only from the change
        // itself. By how much it moves is left open.
        const unsigned long long stamp = child.worldStamp();
        c.apply(grand, parent, other);
        EXPECT_NE(child.worldStamp(), stamp);

        // What walking the chain gives.
        Quaternion rotation = child.localRotation();
        Vector3 scale = child.localScale();
        engine::Matrix4x4 matrix =
            engine::Matrix4x4::TRS(child.localPosition(), child.localRotation(), child.localScale());
        // Starts from the child's own local values and puts each ancestor on the left, up to the
        // root. Only local getters are used, so a stale stored world value cannot leak into the
        // expected result.
        for (const engine::Transform* t = child.parent(); t; t = t->parent()) {
            rotation = t->localRotation() * rotation;
            // Lossy scale is the plain component product along the chain and takes no account of
            // rotation between levels.
            scale = Vector3::Scale(t->localScale(), scale);
            matrix = engine::Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale()) * matrix;
        }
        EXPECT_TRUE(child.rotation() == rotation);
        ExpectNear(child.lossyScale(), scale, 1e-5f);
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(child.localToWorldMatrix().m[i], matrix.m[i], 1e-4f) << i;
        // The matrix and position() are separate reads, so they must agree on where the child's
        // origin lies.
        ExpectNear(child.localToWorldMatrix().MultiplyPoint3x4(Vector3::zero()), child.position());
    }
}

TEST(CoreTransformKeptWorld, ASiblingsChangeLeavesTheOtherBranchAlone) {
    Engine e;
    auto& root = e.CreateGameObject("root").transform();
    auto& a = e.CreateGameObject("a", &root).transform();
    auto& b = e.CreateGameObject("b", &root).transform();
    a.set_localPosition({1, 0, 0});
    b.set_localPosition({0, 1, 0});
    const engine::Matrix4x4 before = b.localToWorldMatrix();
    const unsigned long long stamp = b.worldStamp();
    a.set_localPosition({9, 9, 9});
    // Exact equality is right here: nothing above or at b changed, so its matrix should not differ
    // by even a rounding step.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(b.localToWorldMatrix().m[i], before.m[i]);
    EXPECT_EQ(b.worldStamp(), stamp);
    // A change at the shared root must reach both branches: b goes to (0,1,5), and a, moved to
    // (9,9,9) above, goes to (9,9,14).
    root.set_localPosition({0, 0, 5});
    ExpectNear(b.localToWorldMatrix().MultiplyPoint3x4(Vector3::zero()), {0, 1, 5});
    ExpectNear(a.localToWorldMatrix().MultiplyPoint3x4(Vector3::zero()), {9, 9, 14});
}

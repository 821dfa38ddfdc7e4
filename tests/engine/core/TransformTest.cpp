/*
 * Checks how transforms combine scale, rotation and position through a parent chain, and how
 * siblings, reparenting and aiming behave. Vectors are compared within a tolerance because
 * rotations leave rounding error. The expected values follow from one convention: a yaw of 90
 * degrees turns +z to +x.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

using engine::Engine;
using engine::Quaternion;
using engine::Vector3;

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
    // Scale gives (0, 0, 2), the yaw turns it to (2, 0, 0), and the position is added last to give
    // (3, 0, 0).
    ExpectNear(t.TransformPoint({0, 0, 1}), {3, 0, 0});
    ExpectNear(t.InverseTransformPoint({3, 0, 0}), {0, 0, 1});
    // A direction is only rotated and keeps its length of 1. A vector is also scaled, giving 2,
    // and neither is moved.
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
    ExpectNear(child.position(), {2, 5, 0});
    child.set_position({0, 5, 3});
    // The world offset from the parent is (0, 0, 3), and undoing the parent's yaw turns it into
    // (-3, 0, 0).
    ExpectNear(child.localPosition(), {-3, 0, 0});
    child.set_localEulerAngles({-90, 0, 0});
    // Angles read back as positive degrees, so -90 becomes 270.
    ExpectNear(child.localEulerAngles(), {270, 0, 0});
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
    ExpectNear(a.localScale(), {0.5f, 0.5f, 0.5f});
    auto& b = e.CreateGameObject("b").transform();
    b.set_position({1, 1, 1});
    b.SetParent(&parent, false);
    ExpectNear(b.localPosition(), {1, 1, 1});
    // Local values were kept, so the parent now applies: 10 + 2 * 1 = 12 on x and 2 * 1 = 2 on the
    // others.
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
    c.SetAsFirstSibling();
    EXPECT_EQ(p.GetChild(0), &c);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    // An index past the end means last place, so the order goes from c, a, b to c, b, a.
    a.SetSiblingIndex(99);
    EXPECT_EQ(p.GetChild(2), &a);
    EXPECT_EQ(p.GetChild(3), nullptr);
    p.SetParent(&b);  // would make a loop: refused
    EXPECT_EQ(p.parent(), nullptr);
    auto& d = e.CreateGameObject("d", &b).transform();
    EXPECT_EQ(p.Find("b/d"), &d);
    EXPECT_EQ(p.Find("b/x"), nullptr);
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
    t.Rotate({0, 90, 0});
    // A further yaw of 90 degrees takes +x to -z, which is 180 degrees in total.
    ExpectNear(t.forward(), {0, 0, -1});
    EXPECT_TRUE(t.rotation() == Quaternion::Euler(0, 180, 0));
}

}  // namespace

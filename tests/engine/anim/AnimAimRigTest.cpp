/*
 * Checks that an aim rig turns bones so that a chosen local axis points at a target, by the share
 * its weights ask for. Each test builds an engine and a Hunter, then calls Apply directly or steps
 * the engine so that the rig runs as part of a frame. Results are mostly read as angles: from the
 * bone's axis to the target direction, and from the bone's rotation to its animated one. Several
 * tests rely on the rig starting from the animated pose each time instead of from its own last
 * result.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AimRig.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace {

using animtest::Degrees;
using animtest::DegreesBetween;
using engine::AimRig;
using engine::AnimationClip;
using engine::ClipPlayer;
using engine::Engine;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

constexpr float kFrame = 0.25f;

// A hunter: root (turned 30 degrees) -> spine -> arm, and an aim target off to its side.
struct Hunter {
    // The members are references bound in declaration order, so root has to come before spine and
    // spine before arm, each being the parent of the next. They refer to objects made by the
    // engine, which is why every test declares the engine first.
    explicit Hunter(Engine& e)
        : root(e.CreateGameObject("hunter").transform()),
          spine(animtest::Bone(e, root, "spine", {0, 1, 0})),
          arm(animtest::Bone(e, spine, "arm", {0.3f, 0.4f, 0})),
          target(e.CreateGameObject("aimTarget").transform()),
          rig(root.gameObject().AddComponent<AimRig>()) {
        // With the root turned, local and world rotations of the bones differ, so a rig that
        // confused the two would miss the target.
        root.set_eulerAngles({0, 30, 0});
        // The height 1.4 equals the arm's, 1 + 0.4, so the arm's direction to the target is level
        // as long as the spine is unturned.
        target.set_position({6, 1.4f, 2});
        rig.set_target(&target);
    }
    // Takes world positions anew on each call, because turning the spine also moves the arm and so
    // changes the direction.
    Vector3 ToTarget(const Transform& bone) const { return target.position() - bone.position(); }
    Transform& root;
    Transform& spine;
    Transform& arm;
    Transform& target;
    AimRig& rig;
};

// The weight is a share of the angle. If the arm starts 60 degrees off, weight 0.25 must leave 45
// degrees and have turned the bone by 15.
TEST(AnimAimRig, WeightBlendsFromTheAnimatedPoseTowardTheTarget) {
    for (float weight : {0.0f, 0.25f, 0.5f, 1.0f}) {
        Engine e;
        Hunter h(e);
        h.arm.set_localEulerAngles({10, -20, 5});
        const Quaternion animated = h.arm.localRotation();
        h.rig.AddBone(h.arm);
        h.rig.set_weight(weight);
        const double before = DegreesBetween(h.arm.forward(), h.ToTarget(h.arm));
        // A bone that already pointed near the target would pass the checks below at any weight.
        ASSERT_GT(before, 20.0);
        h.rig.Apply();
        const double after = DegreesBetween(h.arm.forward(), h.ToTarget(h.arm));
        EXPECT_NEAR(after, before * (1.0 - weight), 0.01) << "weight " << weight;
        // The turn itself is the part of the full aim that the weight asks for.
        EXPECT_NEAR(Degrees(h.arm.localRotation(), animated), before * weight, 0.01) << "weight " << weight;
        // Weight 0 is compared exactly, so not even rounding may alter the animated rotation.
        if (weight == 0.0f) {
            EXPECT_EQ(h.arm.localRotation(), animated);
        }
    }
}

// Without a clip nothing resets the bone between frames. If the rig blended from its own last
// result, five frames at weight 0.5 would leave 1/32 of the angle instead of half.
TEST(AnimAimRig, HoldsHalfwayFrameAfterFrameWhenNothingReanimatesTheBone) {
    Engine e;
    Hunter h(e);
    h.rig.AddBone(h.arm);
    h.rig.set_weight(0.5f);
    const double before = DegreesBetween(h.arm.forward(), h.ToTarget(h.arm));
    for (int i = 0; i < 5; ++i) e.Step(kFrame);
    EXPECT_NEAR(DegreesBetween(h.arm.forward(), h.ToTarget(h.arm)), before * 0.5, 0.01);
    h.rig.set_weight(0.0f);
    e.Step(kFrame);
    // Identity is the arm's rotation from before the first frame, so the rig must have kept it
    // through all five blends.
    EXPECT_LT(Degrees(h.arm.localRotation(), Quaternion::identity()), 1e-3);
}

// The Hunter adds the rig before this test adds the player, so the order of adding components
// cannot be what puts the aim last.
TEST(AnimAimRig, RunsAfterTheClipPlayersEveryFrame) {
    Engine e;
    Hunter h(e);
    auto sway = std::make_shared<AnimationClip>("sway", 1.0f, true);
    // On the quarter-second frames the arm's clip yaw is 0, 30, 0 and then -30 degrees at the
    // loop, so the rig gets a different start pose each frame.
    sway->SetEulerKeys("spine/arm", {{0.0f, {0, -30, 0}}, {0.5f, {0, 30, 0}}, {1.0f, {0, -30, 0}}});
    auto& player = h.root.gameObject().AddComponent<ClipPlayer>();
    player.Play(sway);
    h.rig.AddBone(h.arm);
    for (int i = 0; i < 4; ++i) {
        e.Step(kFrame);
        EXPECT_LT(DegreesBetween(h.arm.forward(), h.ToTarget(h.arm)), 0.01) << "frame " << i;
    }
    // Moving the target swings the aim on the next frame.
    h.target.set_position({-4, 3, 5});
    e.Step(kFrame);
    EXPECT_LT(DegreesBetween(h.arm.forward(), h.ToTarget(h.arm)), 0.01);
    // At weight 0 the bone shows exactly the clip's pose.
    h.rig.set_weight(0.0f);
    e.Step(kFrame);
    // The clip is read at the player's time after the step, the same time at which this frame's
    // pose was made.
    const Quaternion clipPose = sway->FindBone("spine/arm")->RotationAt(player.time());
    EXPECT_LT(Degrees(h.arm.localRotation(), clipPose), 1e-3);
}

// The arm can only be solved after the spine, since the spine's turn changes both the arm's
// position and its direction to the target.
TEST(AnimAimRig, ChainSolvesRootFirstWithPerBoneWeights) {
    Engine e;
    Hunter h(e);
    h.rig.AddBone(h.spine, 0.5f);
    h.rig.AddBone(h.arm, 1.0f);
    const Vector3 armOffset = h.arm.localPosition();
    h.rig.Apply();
    // The spine turns part of the way and carries the arm with it; the arm finishes the aim.
    EXPECT_GT(Degrees(h.spine.localRotation(), Quaternion::identity()), 1.0);
    EXPECT_LT(DegreesBetween(h.arm.forward(), h.ToTarget(h.arm)), 0.01);
    // The rig may only rotate bones; the arm's offset from the spine stays as it was.
    animtest::ExpectVec(h.arm.localPosition(), armOffset);
    // A bone weight of 0 leaves that bone alone.
    h.rig.set_boneWeight(0, 0.0f);
    h.rig.Apply();
    EXPECT_LT(Degrees(h.spine.localRotation(), Quaternion::identity()), 1e-3);
    EXPECT_LT(DegreesBetween(h.arm.forward(), h.ToTarget(h.arm)), 0.01);
}

TEST(AnimAimRig, WeightsAreClampedAndAZeroAxisIsRefused) {
    Engine e;
    Hunter h(e);
    struct Case {
        float in, out;
    };
    // NaN has to end up as 0. It compares false with both limits, so a clamp made only of
    // comparisons could let it through.
    for (const Case& c : std::vector<Case>{
             {2.0f, 1.0f}, {-1.0f, 0.0f}, {0.3f, 0.3f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        h.rig.set_weight(c.in);
        EXPECT_EQ(h.rig.weight(), c.out);
    }
    h.rig.AddBone(h.arm, 5.0f);
    EXPECT_EQ(h.rig.boneWeight(0), 1.0f);
    // Only index 0 exists here, so index 3 throws instead of being clamped or ignored.
    EXPECT_THROW(h.rig.set_boneWeight(3, 1.0f), std::out_of_range);
    animtest::LogCapture log;
    h.rig.set_aimAxis({0, 0, 0});
    // The refused axis leaves the default, forward, in place and logs one problem.
    EXPECT_EQ(h.rig.aimAxis(), Vector3::forward());
    EXPECT_EQ(log.Problems().size(), 1u);
    h.rig.set_aimAxis({0, 0, -2});
    // A usable axis is stored at unit length, so -2 along z reads back as -1.
    EXPECT_EQ(h.rig.aimAxis(), Vector3::back());
}

TEST(AnimAimRig, PointsAnyChosenLocalAxis) {
    Engine e;
    Hunter h(e);
    h.rig.AddBone(h.arm);
    h.rig.set_aimAxis(Vector3::right());
    h.rig.Apply();
    EXPECT_LT(DegreesBetween(h.arm.right(), h.ToTarget(h.arm)), 0.01);
}

// The animated pose is a yaw of 15 degrees instead of identity, so handing back a plain reset
// would not pass.
TEST(AnimAimRig, DisablingOrLosingTheTargetGivesBackTheAnimatedPose) {
    Engine e;
    Hunter h(e);
    h.arm.set_localEulerAngles({0, 15, 0});
    const Quaternion animated = h.arm.localRotation();
    h.rig.AddBone(h.arm);
    e.Step(kFrame);
    ASSERT_GT(Degrees(h.arm.localRotation(), animated), 1.0);
    h.rig.set_enabled(false);
    // No step comes in between: disabling restores the pose at once.
    EXPECT_LT(Degrees(h.arm.localRotation(), animated), 1e-3);
    h.rig.set_enabled(true);
    e.Step(kFrame);
    // Shows that the aim is on again, so that the check after the target's loss has something to
    // undo.
    ASSERT_GT(Degrees(h.arm.localRotation(), animated), 1.0);
    e.Destroy(h.target.gameObject());
    e.Step(kFrame);  // target destroyed at the end of this frame
    e.Step(kFrame);
    EXPECT_EQ(h.rig.target(), nullptr);
    EXPECT_LT(Degrees(h.arm.localRotation(), animated), 1e-3);
}

// The bone that goes away is first in the list, so the rig has to pass over it and still reach the
// arm.
TEST(AnimAimRig, BoneThatGoesAwayIsSkipped) {
    Engine e;
    Hunter h(e);
    auto& extra = animtest::Bone(e, h.root, "extra");
    h.rig.AddBone(extra);
    h.rig.AddBone(h.arm);
    e.Destroy(extra.gameObject());
    // The object goes at the end of this frame; the next one is the first that runs without it.
    e.Step(kFrame);
    e.Step(kFrame);
    EXPECT_LT(DegreesBetween(h.arm.forward(), h.ToTarget(h.arm)), 0.01);
}

}  // namespace

/*
 * Checks animation clips as plain data, with no engine running: clips are built in code from
 * poses, keys and events and then asked about chosen times. Rotations are compared by the angle
 * between them and not by components, because a quaternion and its negation are the same turn.
 * Other tests deal with time: how a running time maps into a clip's length, how keys and events
 * lengthen a clip, and which events a step between two times crosses.
 */
#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace {

using animtest::Degrees;
using engine::AnimationClip;
using engine::Quaternion;
using engine::Vector3;

TEST(AnimClip, PoseBuilderMakesAOneFrameClipOfBoneRotations) {
    const AnimationClip pose =
        AnimationClip::Pose("crouch", {{"hips", {10, 20, 30}}, {"hips/spine", {-45, 0, 0}}, {"", {0, 180, 0}}});
    EXPECT_EQ(pose.name(), "crouch");
    EXPECT_FLOAT_EQ(pose.length(), 0.0f);
    EXPECT_FALSE(pose.loops());
    EXPECT_TRUE(pose.events().empty());
    ASSERT_EQ(pose.bones().size(), 3u);
    // The list repeats the pose's input so that each bone is looked up by its path. The empty path
    // is an ordinary key here and must be found like the others.
    for (const auto& [path, euler] : std::vector<std::pair<std::string, Vector3>>{
             {"hips", {10, 20, 30}}, {"hips/spine", {-45, 0, 0}}, {"", {0, 180, 0}}}) {
        const auto* bone = pose.FindBone(path);
        ASSERT_NE(bone, nullptr) << path;
        EXPECT_TRUE(bone->hasRotation);
        EXPECT_FALSE(bone->hasPosition);
        // Any time reads the same single frame.
        for (float t : {-1.0f, 0.0f, 3.0f})
            EXPECT_LT(Degrees(bone->RotationAt(t), Quaternion::Euler(euler)), 1e-3) << path;
    }
    EXPECT_EQ(pose.FindBone("missing"), nullptr);
}

TEST(AnimClip, RotationKeysTurnTheShortWayAcrossWrapAround) {
    struct Case {
        Vector3 from, to, halfway;
    };
    // Averaging the angles would fail the first case: 350 and 10 average to 180, while the short
    // way covers 20 degrees and has its middle at 0.
    const std::vector<Case> cases = {
        {{0, 350, 0}, {0, 10, 0}, {0, 0, 0}},      // through 0, not through 180
        {{0, 10, 0}, {0, -10, 0}, {0, 0, 0}},      // negative angles are the same turns
        {{0, -170, 0}, {0, 170, 0}, {0, 180, 0}},  // through 180, not through 0
        {{350, 0, 0}, {20, 0, 0}, {5, 0, 0}},      // pitch
        {{0, 0, 0}, {0, 90, 0}, {0, 45, 0}},      {{0, 0, 270}, {0, 0, 0}, {0, 0, 315}},  // 270 -> 360 is the short way
    };
    for (const auto& c : cases) {
        // Starting from length 0 means that the length of 1 checked below can come only from the
        // last key.
        AnimationClip clip("turn", 0, false);
        clip.SetEulerKeys("b", {{0.0f, c.from}, {1.0f, c.to}});
        const auto& bone = *clip.FindBone("b");
        EXPECT_LT(Degrees(bone.RotationAt(0.0f), Quaternion::Euler(c.from)), 1e-3);
        // Between keys 0.05 degrees of error is allowed, but at the keys themselves only 0.001.
        EXPECT_LT(Degrees(bone.RotationAt(0.5f), Quaternion::Euler(c.halfway)), 0.05) << c.from.y << " -> " << c.to.y;
        EXPECT_LT(Degrees(bone.RotationAt(1.0f), Quaternion::Euler(c.to)), 1e-3);
        EXPECT_FLOAT_EQ(clip.length(), 1.0f);  // grown to the last key
    }
}

TEST(AnimClip, PositionKeysInterpolateStraightAndHoldOutside) {
    AnimationClip clip("slide", 0, false);
    clip.SetPositionKeys("rail", {{0.0f, {0, 0, 0}}, {2.0f, {4, -2, 1}}, {3.0f, {4, 0, 1}}});
    const auto& bone = *clip.FindBone("rail");
    // 0.5 is a quarter of the way to the key at 2, so the result is 0.25 * (4, -2, 1).
    animtest::ExpectVec(bone.PositionAt(0.5f), {1, -0.5f, 0.25f});
    animtest::ExpectVec(bone.PositionAt(2.5f), {4, -1, 1});
    // Outside the keys the nearest key holds; the line is not carried on past it.
    animtest::ExpectVec(bone.PositionAt(-1.0f), {0, 0, 0});
    animtest::ExpectVec(bone.PositionAt(9.0f), {4, 0, 1});
    EXPECT_FLOAT_EQ(clip.length(), 3.0f);
}

TEST(AnimClip, WrapTimeLoopsOrClamps) {
    AnimationClip looping("l", 2.0f, true), once("o", 2.0f, false), empty("e", 0.0f, true);
    struct Case {
        double time;
        float loop, clamp;
    };
    // With length 2, a looping 5.5 leaves 5.5 - 4 = 1.5 and -0.5 wraps back to 1.5. Exactly 2.0
    // becomes 0 in a loop but stays 2 when clamped, so a clip that has ended rests on its last
    // frame.
    for (const Case& c :
         std::vector<Case>{{0.5, 0.5f, 0.5f}, {2.0, 0.0f, 2.0f}, {5.5, 1.5f, 2.0f}, {-0.5, 1.5f, 0.0f}}) {
        EXPECT_NEAR(looping.WrapTime(c.time), c.loop, 1e-6) << c.time;
        EXPECT_NEAR(once.WrapTime(c.time), c.clamp, 1e-6) << c.time;
        // A length of 0 gives 0 for each of these times, although there is nothing to wrap by.
        EXPECT_EQ(empty.WrapTime(c.time), 0.0f);
    }
    EXPECT_FALSE(empty.loops());  // a looping clip of length 0 cannot loop
    // A negative length is stored as 0.
    looping.set_length(-3.0f);
    EXPECT_EQ(looping.length(), 0.0f);
}

TEST(AnimClip, EventsStayInTimeOrderAndGrowTheLength) {
    AnimationClip clip("c", 1.0f, false);
    clip.AddEvent(0.5f, "b");
    clip.AddEvent(0.2f, "a");
    clip.AddEvent(0.5f, "c");  // equal times keep the order added
    // The time is raised to 0, which also puts this event first in the list.
    clip.AddEvent(-1.0f, "start");
    clip.AddEvent(1.5f, "late");
    std::vector<std::string> names;
    for (const auto& e : clip.events()) names.push_back(e.functionName);
    EXPECT_EQ(names, (std::vector<std::string>{"start", "a", "b", "c", "late"}));
    EXPECT_EQ(clip.events().front().time, 0.0f);
    EXPECT_FLOAT_EQ(clip.length(), 1.5f);
}

TEST(AnimClip, CollectEventsCountsEveryCrossing) {
    AnimationClip looping("loop", 1.0f, true);
    looping.AddEvent(0.0f, "e0");
    looping.AddEvent(0.5f, "e1");
    AnimationClip once("once", 1.0f, false);
    once.AddEvent(0.5f, "e0");
    once.AddEvent(1.0f, "e1");
    struct Case {
        const AnimationClip* clip;
        double from, to;
        bool includeEnd;
        // Indices into the clip's events in the order they are crossed, so an index repeats when
        // the step covers several loops.
        std::vector<std::size_t> expected;
    };
    // A forward step includes its start and leaves out its end, so steps joined end to end fire an
    // event once: 0.4 to 0.5 skips e1 and 0.5 to 0.6 fires it. includeEnd closes the range for a
    // last step that no other follows.
    const std::vector<Case> cases = {
        {&looping, 0.0, 0.4, false, {0}},  // an event at the start fires on the first step
        {&looping, 0.4, 0.5, false, {}},   // reaching it is not crossing it yet
        {&looping, 0.5, 0.6, false, {1}},
        {&looping, 0.5, 0.5, false, {}},         // no motion, no events
        {&looping, 0.9, 2.1, false, {0, 1, 0}},  // 1.0, 1.5, 2.0 across two loops
        {&looping, 0.6, 0.4, false, {1}},        // backward
        {&looping, 0.1, -0.6, false, {0, 1}},    // backward through the start into the last loop
        {&once, 0.2, 1.0, false, {0}},
        {&once, 0.2, 1.0, true, {0, 1}},  // a clip that stops at its end fires the end event
        {&once, 0.0, 0.2, true, {}},
        {&once, 1.0, 2.0, false, {1}},  // leaving the end point crosses an event there
        {&once, 1.2, 2.0, false, {}},   // past the end of a clip that does not loop
    };
    for (const auto& c : cases) {
        std::vector<std::size_t> got;
        c.clip->CollectEvents(c.from, c.to, c.includeEnd, got);
        EXPECT_EQ(got, c.expected) << c.clip->name() << " " << c.from << " -> " << c.to;
    }
}

TEST(AnimClip, CollectEventsStopsARunawayStepAfterAThousandLoops) {
    AnimationClip tiny("tiny", 0.001f, true);
    tiny.AddEvent(0.0005f, "tick");
    std::vector<std::size_t> got;
    // 100 seconds over a clip of 0.001 would be 100,000 loops. With one event per loop the
    // result's size counts the loops walked, and the bounds allow one more or less than a
    // thousand.
    tiny.CollectEvents(0.0, 100.0, false, got);
    EXPECT_GE(got.size(), 999u);
    EXPECT_LE(got.size(), 1001u);
}

}  // namespace

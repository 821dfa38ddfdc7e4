/*
 * Checks the player that samples one clip onto the bones below its object, either on demand or
 * frame by frame. The Character gives it a small hierarchy, and the Slide clip moves the hips
 * along x at two units per second, so a position can be worked out from the time. The tests cover
 * binding, looping, stopping, speed and events. Events come from time that passes in a step, not
 * from sampling or from setting the time, and a handler may change the playback or even destroy
 * the object while the step is running.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace {

using animtest::Degrees;
using animtest::EventRecorder;
using animtest::ExpectVec;
using engine::AnimationClip;
using engine::ClipPlayer;
using engine::Engine;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

constexpr float kFrame = 0.25f;  // exact in binary, below the engine's longest frame

// A character: root -> hips -> spine -> chest, plus hips -> leg.
struct Character {
    // Each bone is made under one bound before it, so the order of the members matters. Clip paths
    // start below the root, as in "hips/spine/chest".
    explicit Character(Engine& e)
        : root(e.CreateGameObject("character").transform()),
          hips(animtest::Bone(e, root, "hips", {0, 1, 0})),
          spine(animtest::Bone(e, hips, "spine", {0, 0.2f, 0})),
          chest(animtest::Bone(e, spine, "chest", {0, 0.3f, 0})),
          leg(animtest::Bone(e, hips, "leg", {0.1f, -0.1f, 0})),
          player(root.gameObject().AddComponent<ClipPlayer>()) {}
    Transform& root;
    Transform& hips;
    Transform& spine;
    Transform& chest;
    Transform& leg;
    ClipPlayer& player;
};

std::shared_ptr<AnimationClip> Slide(bool loop) {
    auto clip = std::make_shared<AnimationClip>("slide", 1.0f, loop);
    // The keys hold the whole position, so playing the clip also brings the hips from their
    // starting height of 1 down to 0.
    clip->SetPositionKeys("hips", {{0.0f, {0, 0, 0}}, {1.0f, {2, 0, 0}}});
    return clip;
}

// Reads the hips in LateUpdate, to see what the bones hold once this frame's animation ran.
class LateReader : public engine::Component {
public:
    // Has to be set before the first frame, since LateUpdate reads through it without a check.
    Transform* bone = nullptr;
    Vector3 seen;

protected:
    void LateUpdate() override { seen = bone->localPosition(); }
};

// Sampling writes the pose immediately, without a frame and without starting playback.
TEST(AnimClipPlayer, PoseClipSampledShowsOnTheBonesAtOnce) {
    Engine e;
    Character c(e);
    c.leg.set_localEulerAngles({0, 0, 7});
    const auto pose = std::make_shared<const AnimationClip>(AnimationClip::Pose(
        "hands up", {{"hips", {0, 30, 0}}, {"hips/spine/chest", {-20, 0, 5}}, {"hips/tail", {90, 0, 0}}}));
    c.player.set_clip(pose);
    c.player.SampleNow();  // same frame: no Step in between
    EXPECT_LT(Degrees(c.hips.localRotation(), Quaternion::Euler(0, 30, 0)), 1e-3);
    EXPECT_LT(Degrees(c.chest.localRotation(), Quaternion::Euler(-20, 0, 5)), 1e-3);
    // Angles read back between 0 and 360, so -20 comes out as 340.
    ExpectVec(c.chest.localEulerAngles(), {340, 0, 5}, 1e-3f);
    // Bones the pose does not name keep their own rotation; a path with no bone is skipped.
    EXPECT_LT(Degrees(c.spine.localRotation(), Quaternion::identity()), 1e-3);
    EXPECT_LT(Degrees(c.leg.localRotation(), Quaternion::Euler(0, 0, 7)), 1e-3);
    // A pose is rotations only.
    ExpectVec(c.hips.localPosition(), {0, 1, 0});
    EXPECT_FALSE(c.player.isPlaying());
}

// A pose is set, not added: after the second sample the yaw of 90 from the first one must be gone.
TEST(AnimClipPlayer, NewPoseReplacesTheOldOneOnSample) {
    Engine e;
    Character c(e);
    c.player.set_clip(std::make_shared<AnimationClip>(AnimationClip::Pose("a", {{"hips", {0, 90, 0}}})));
    c.player.SampleNow();
    c.player.set_clip(std::make_shared<AnimationClip>(AnimationClip::Pose("b", {{"hips", {45, 0, 0}}})));
    c.player.SampleNow();
    EXPECT_LT(Degrees(c.hips.localRotation(), Quaternion::Euler(45, 0, 0)), 1e-3);
}

// Paths are matched to bones once and the result is kept, misses included. A bone made later is
// therefore not found until Rebind drops that result.
TEST(AnimClipPlayer, BonesAddedAfterBindingNeedARebind) {
    Engine e;
    auto& root = e.CreateGameObject("r").transform();
    auto& player = root.gameObject().AddComponent<ClipPlayer>();
    player.set_clip(std::make_shared<AnimationClip>(AnimationClip::Pose("p", {{"late", {0, 90, 0}}})));
    player.SampleNow();  // binds now; "late" does not exist yet
    auto& late = animtest::Bone(e, root, "late");
    player.SampleNow();
    EXPECT_LT(Degrees(late.localRotation(), Quaternion::identity()), 1e-3);
    player.Rebind();
    player.SampleNow();
    EXPECT_LT(Degrees(late.localRotation(), Quaternion::Euler(0, 90, 0)), 1e-3);
}

// Time and position are checked at each frame, with x = 2 * time. The fourth frame lands on the
// loop's seam, which counts as the start: time 0 and x 0, not 1 and 2.
TEST(AnimClipPlayer, PlaybackInterpolatesLoopsAndShowsBeforeLateUpdate) {
    Engine e;
    Character c(e);
    auto& reader = c.root.gameObject().AddComponent<LateReader>();
    // The reader watches the bone that the clip moves.
    reader.bone = &c.hips;
    c.player.set_clip(Slide(true));
    c.player.Play();
    const std::vector<std::pair<float, float>> expected = {{0.25f, 0.5f}, {0.5f, 1.0f},  {0.75f, 1.5f},
                                                           {0.0f, 0.0f},  {0.25f, 0.5f}, {0.5f, 1.0f}};
    for (const auto& [time, x] : expected) {
        e.Step(kFrame);
        EXPECT_NEAR(c.player.time(), time, 1e-5);
        EXPECT_NEAR(c.hips.localPosition().x, x, 1e-4);
        EXPECT_NEAR(reader.seen.x, x, 1e-4);  // the frame's pose is there by LateUpdate
    }
    EXPECT_TRUE(c.player.isPlaying());
}

// The fourth frame reaches the end at 1.0. The fifth must change nothing: the time stays at the
// clip's length and the last pose remains.
TEST(AnimClipPlayer, OneShotClipStopsOnItsLastPoseAndPlayRewinds) {
    Engine e;
    Character c(e);
    c.player.Play(Slide(false));
    for (int i = 0; i < 3; ++i) e.Step(kFrame);
    EXPECT_TRUE(c.player.isPlaying());
    e.Step(kFrame);
    e.Step(kFrame);
    EXPECT_FALSE(c.player.isPlaying());
    EXPECT_FLOAT_EQ(c.player.time(), 1.0f);
    EXPECT_FLOAT_EQ(c.player.normalizedTime(), 1.0f);
    ExpectVec(c.hips.localPosition(), {2, 0, 0});
    c.hips.set_localPosition({9, 9, 9});  // a stopped player no longer writes
    e.Step(kFrame);
    ExpectVec(c.hips.localPosition(), {9, 9, 9});
    // Starting a finished clip again begins at 0, so one frame later the time is 0.25 and x is
    // 0.5.
    c.player.Play();
    e.Step(kFrame);
    EXPECT_NEAR(c.player.time(), 0.25f, 1e-5);
    ExpectVec(c.hips.localPosition(), {0.5f, 0, 0});
    c.player.Stop();
    EXPECT_FALSE(c.player.isPlaying());
    // Stop also rewinds, unlike reaching the end, which keeps the time there.
    EXPECT_EQ(c.player.time(), 0.0f);
}

TEST(AnimClipPlayer, SpeedScalesTimeAndZeroHolds) {
    struct Case {
        float speed;
        int frames;
        float time;
        bool playing;
    };
    // Every case starts at 0.25. Speed 2 adds 0.5 in one frame, speed 0.5 adds 0.125 in each of
    // two, and speed -1 takes off 0.25 per frame, so it meets the start and is held at 0.
    const std::vector<Case> cases = {
        {0.0f, 6, 0.25f, true},                                                    // held where it was, still playing
        {2.0f, 1, 0.75f, true},  {0.5f, 2, 0.5f, true}, {-0.5f, 1, 0.125f, true},  // backward
        {-1.0f, 2, 0.0f, false},  // backward into the start stops a one-shot clip there
    };
    for (const auto& c : cases) {
        Engine e;
        Character ch(e);
        ch.player.Play(Slide(false));
        e.Step(kFrame);  // time 0.25 at speed 1
        ch.player.set_speed(c.speed);
        for (int i = 0; i < c.frames; ++i) e.Step(kFrame);
        EXPECT_NEAR(ch.player.time(), c.time, 1e-5) << "speed " << c.speed;
        // The clip moves two units per second, so the pose must match the time in either
        // direction.
        EXPECT_NEAR(ch.hips.localPosition().x, c.time * 2.0f, 1e-4) << "speed " << c.speed;
        EXPECT_EQ(ch.player.isPlaying(), c.playing) << "speed " << c.speed;
    }
}

// An event belongs to the step that passes its time. "Step" at 0.5 falls exactly on a frame and
// must not fire again in the next one; "Breathe" at 0.9 lies between two frames and must not be
// missed.
TEST(AnimClipPlayer, EventsFireOncePerCrossingOnEveryComponentThatHasTheMethod) {
    Engine e;
    Character c(e);
    auto clip = Slide(true);
    clip->AddEvent(0.5f, "Step");
    clip->AddEvent(0.9f, "Breathe");
    auto& first = c.root.gameObject().AddComponent<EventRecorder>();
    auto& second = c.root.gameObject().AddComponent<EventRecorder>();
    first.Listen("Step");
    first.Listen("Breathe");
    second.Listen("Step");
    auto& elsewhere = c.hips.gameObject().AddComponent<EventRecorder>();  // a bone is not the receiver
    elsewhere.Listen("Step");
    c.player.Play(clip);
    for (int i = 0; i < 8; ++i) e.Step(kFrame);  // two full loops
    EXPECT_EQ(first.calls, (std::vector<std::string>{"Step", "Breathe", "Step", "Breathe"}));
    EXPECT_EQ(second.calls, (std::vector<std::string>{"Step", "Step"}));
    EXPECT_TRUE(elsewhere.calls.empty());

    // One long step over several loops fires each crossing.
    first.calls.clear();
    // Starting from 0 after two full loops, 2.6 seconds pass 0.5, 0.9, 1.5, 1.9 and 2.5 but not
    // 2.9, hence five calls.
    c.player.Advance(2.6f);
    EXPECT_EQ(first.calls, (std::vector<std::string>{"Step", "Breathe", "Step", "Breathe", "Step"}));

    // Sampling, setting the time and holding at speed 0 fire nothing.
    first.calls.clear();
    c.player.set_time(0.4f);
    c.player.SampleNow();
    // The jump from 0.4 to 0.95 goes over both events, yet no time was played.
    c.player.set_time(0.95f);
    c.player.SampleNow();
    c.player.set_speed(0.0f);
    e.Step(kFrame);
    EXPECT_TRUE(first.calls.empty());
}

// The event lies exactly on the clip's end, where the player stops. It must be reached once and
// not repeated in the four frames that follow.
TEST(AnimClipPlayer, EndEventOfAOneShotClipFiresOnceAndMissingReceiverIsLogged) {
    Engine e;
    Character c(e);
    auto clip = Slide(false);
    clip->AddEvent(1.0f, "Done");
    clip->AddEvent(0.1f, "Nobody");
    auto& rec = c.root.gameObject().AddComponent<EventRecorder>();
    rec.Listen("Done");
    animtest::LogCapture log;
    c.player.Play(clip);
    for (int i = 0; i < 8; ++i) e.Step(kFrame);
    EXPECT_EQ(rec.calls, std::vector<std::string>{"Done"});
    // The message names both the event and the object, so that the wrong clip or the missing
    // component can be found.
    EXPECT_TRUE(log.Has("'Nobody'"));
    EXPECT_TRUE(log.Has("'character'"));
}

// Both events fall into the first step. After A has changed the playback, the step must neither
// fire B nor write its own time over the one the handler set.
TEST(AnimClipPlayer, HandlerThatChangesPlaybackEndsTheStepThatFiredIt) {
    Engine e;
    Character c(e);
    auto clip = Slide(true);
    clip->AddEvent(0.1f, "A");
    clip->AddEvent(0.2f, "B");
    auto& rec = c.root.gameObject().AddComponent<EventRecorder>();
    rec.Listen("A", [&] { c.player.Stop(); });
    rec.Listen("B");
    c.player.Play(clip);
    e.Step(kFrame);
    EXPECT_EQ(rec.calls, std::vector<std::string>{"A"});
    EXPECT_FALSE(c.player.isPlaying());
    EXPECT_EQ(c.player.time(), 0.0f);

    // A handler that switches the clip: the new clip plays from its start on the next frame.
    rec.calls.clear();
    auto other = Slide(true);
    rec.Listen("A", [&] { c.player.Play(other); });
    c.player.Play(clip);
    e.Step(kFrame);
    EXPECT_EQ(rec.calls, std::vector<std::string>{"A"});
    EXPECT_EQ(c.player.clip(), other);
    // The rest of the interrupted step is not passed on to the new clip.
    EXPECT_EQ(c.player.time(), 0.0f);
    EXPECT_TRUE(c.player.isPlaying());
}

// The player is in the middle of its own step when its object is marked for destruction, so it has
// to get through the rest of that step and the end of the frame.
TEST(AnimClipPlayer, HandlerMayDestroyTheAnimatedObject) {
    Engine e;
    Character c(e);
    auto clip = Slide(true);
    clip->AddEvent(0.1f, "Die");
    clip->AddEvent(0.2f, "After");
    auto& rec = c.root.gameObject().AddComponent<EventRecorder>();
    rec.Listen("Die", [&] { e.Destroy(c.root.gameObject()); });
    rec.Listen("After");
    animtest::LogCapture log;
    c.player.Play(clip);
    e.Step(kFrame);  // marked for destruction by the first event, gone at the end of the frame
    e.Step(kFrame);
    EXPECT_EQ(e.Find("character"), nullptr);
}

// A disabled player and an inactive object behave alike: no bone is written and no time passes.
// Playback then goes on from 0.25 to 0.5, which puts the hips at x = 1.
TEST(AnimClipPlayer, DisabledOrInactivePlayerLeavesBonesAloneAndKeepsItsTime) {
    Engine e;
    Character c(e);
    c.player.Play(Slide(true));
    e.Step(kFrame);
    c.player.set_enabled(false);
    c.hips.set_localPosition({7, 7, 7});
    e.Step(kFrame);
    e.Step(kFrame);
    ExpectVec(c.hips.localPosition(), {7, 7, 7});
    EXPECT_NEAR(c.player.time(), 0.25f, 1e-5);
    c.root.gameObject().SetActive(false);
    // The player is enabled again, but the inactive object alone still has to keep it from
    // running.
    c.player.set_enabled(true);
    e.Step(kFrame);
    ExpectVec(c.hips.localPosition(), {7, 7, 7});
    c.root.gameObject().SetActive(true);
    e.Step(kFrame);
    EXPECT_NEAR(c.player.time(), 0.5f, 1e-5);
    ExpectVec(c.hips.localPosition(), {1, 0, 0});
}

// Without a clip there is no length to play or divide by. The time stays 0 even after it is set to
// 3, and the hips keep the offset they were created with.
TEST(AnimClipPlayer, NoClipIsHarmless) {
    Engine e;
    Character c(e);
    c.player.Play();
    c.player.SampleNow();
    c.player.set_time(3.0f);
    e.Step(kFrame);
    EXPECT_EQ(c.player.time(), 0.0f);
    EXPECT_EQ(c.player.normalizedTime(), 0.0f);
    ExpectVec(c.hips.localPosition(), {0, 1, 0});
}

}  // namespace

/*
 * Runs animation players through real engine steps and checks pausing, resuming and which
 * component has the last word on a bone. A shared scene holds two objects with the same sliding
 * clip, one driven by a clip player and one by an animator with two states, so a test can compare
 * both kinds. Time moves only through Engine::Step; afterwards the tests read play times, bone
 * transforms and recorded events. Pauses are counted per scene and for the whole engine, and an
 * object stands still while either count that covers it is above zero.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipPlayer.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace {

using animtest::Degrees;
using animtest::EventRecorder;
using engine::AnimationClip;
using engine::AnimationSystem;
using engine::Animator;
using engine::AnimatorController;
using engine::ClipPlayer;
using engine::Engine;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// A quarter is exact in binary, so repeated steps add up without drift. As the clips last one
// second, play time and normalized time are the same number.
constexpr float kFrame = 0.25f;

// The body moves 4 units a second along x, so its position at time t is 4t. The event at 0.6 falls
// between the second step (0.5) and the third (0.75). Each call makes a new clip, so players share
// none.
std::shared_ptr<AnimationClip> Slide() {
    auto clip = std::make_shared<AnimationClip>("slide", 1.0f, true);
    clip->SetPositionKeys("body", {{0.0f, {0, 0, 0}}, {1.0f, {4, 0, 0}}});
    clip->AddEvent(0.6f, "Tick");
    return clip;
}

// A shooting-range target (clip player) and a guard (animator) side by side.
struct Scene {
    // Members are initialized in the order they are declared below, not in the order of this list.
    // The two transforms must stay ahead of the bones and components made from them.
    explicit Scene(Engine& e)
        : target(e.CreateGameObject("target").transform()),
          targetBody(animtest::Bone(e, target, "body")),
          guard(e.CreateGameObject("guard").transform()),
          guardBody(animtest::Bone(e, guard, "body")),
          player(target.gameObject().AddComponent<ClipPlayer>()),
          animator(guard.gameObject().AddComponent<Animator>()),
          events(target.gameObject().AddComponent<EventRecorder>()) {
        player.Play(Slide());
        auto controller = std::make_shared<AnimatorController>();
        controller->AddParameter("Go", AnimatorController::ParameterType::Trigger);
        // Walk is added first, and the tests find the guard in it from the start. The Go trigger
        // is the one way on to Run.
        controller->AddState("Walk", Slide());
        controller->AddState("Run", Slide());
        controller->AddTransition("Walk", "Run", {{"Go", AnimatorController::ConditionMode::If}});
        animator.set_controller(controller);
        // The guard plays a clip with the same event, so it has a listener of its own and `events`
        // holds the target's calls alone.
        guard.gameObject().AddComponent<EventRecorder>().Listen("Tick");
        events.Listen("Tick");
    }
    // These refer to objects made through the engine, so the engine has to be declared before the
    // scene and outlive it.
    Transform& target;
    Transform& targetBody;
    Transform& guard;
    Transform& guardBody;
    ClipPlayer& player;
    Animator& animator;
    EventRecorder& events;
};

TEST(AnimSystem, PausedPlayersKeepTheirTimeAndResumeExactlyWhereTheyWere) {
    Engine e;
    Scene s(e);
    auto& system = e.Subsystem<AnimationSystem>();
    e.Step(kFrame);
    e.Step(kFrame);
    ASSERT_NEAR(s.player.time(), 0.5f, 1e-5);
    ASSERT_NEAR(s.animator.normalizedTime(), 0.5f, 1e-5);

    system.PauseAll();
    s.animator.SetTrigger("Go");                // waits, like the state machine's whole state
    s.targetBody.set_localPosition({0, 9, 0});  // a frozen player does not write over this
    // Six steps are one and a half loops. Four would be a whole loop, which could end on 0.5 again
    // and hide time that leaked through.
    for (int i = 0; i < 6; ++i) e.Step(kFrame);
    EXPECT_TRUE(system.IsPaused(s.target.gameObject()));
    EXPECT_NEAR(s.player.time(), 0.5f, 1e-5);
    EXPECT_TRUE(s.player.isPlaying());
    EXPECT_NEAR(s.animator.normalizedTime(), 0.5f, 1e-5);
    EXPECT_EQ(s.animator.currentStateName(), "Walk");
    // A trigger reads as true until a transition uses it up.
    EXPECT_TRUE(s.animator.GetBool("Go"));
    animtest::ExpectVec(s.targetBody.localPosition(), {0, 9, 0});
    EXPECT_TRUE(s.events.calls.empty());  // no time passes, so the event at 0.6 waits too

    system.ResumeAll();
    e.Step(kFrame);
    // The first step after the pause adds its own 0.25 and none of the paused time. x is then 4 *
    // 0.75 = 3, and passing 0.6 fires the event once.
    EXPECT_NEAR(s.player.time(), 0.75f, 1e-5);
    animtest::ExpectVec(s.targetBody.localPosition(), {3, 0, 0});
    EXPECT_EQ(s.events.calls.size(), 1u);
    EXPECT_EQ(s.animator.currentStateName(), "Run");
}

TEST(AnimSystem, PausesCountAndExtraResumesAreIgnored) {
    Engine e;
    Scene s(e);
    auto& system = e.Subsystem<AnimationSystem>();
    system.PauseAll();
    system.PauseAll();
    system.ResumeAll();
    EXPECT_EQ(system.pauseAllCount(), 1);
    e.Step(kFrame);
    EXPECT_EQ(s.player.time(), 0.0f);  // one pause still open
    system.ResumeAll();
    system.ResumeAll();  // nothing open: ignored
    // If the extra resume took the count to -1, the next pause would only bring it back to 0 and
    // freeze nothing.
    EXPECT_EQ(system.pauseAllCount(), 0);
    e.Step(kFrame);
    EXPECT_NEAR(s.player.time(), 0.25f, 1e-5);
    system.PauseAll();  // a single pause still freezes after the extra resume
    e.Step(kFrame);
    EXPECT_NEAR(s.player.time(), 0.25f, 1e-5);
}

TEST(AnimSystem, ScenePauseFreezesOnlyThatScenesObjects) {
    Engine e;
    Scene s(e);
    e.DontDestroyOnLoad(s.guard.gameObject());  // the guard now lives in another scene
    auto& system = e.Subsystem<AnimationSystem>();
    auto& active = e.scenes().activeScene();
    system.Pause(active);
    system.Pause(active);
    e.Step(kFrame);
    EXPECT_EQ(s.player.time(), 0.0f);
    // The scene an object is in now decides, not the one it was created in, so the guard runs on.
    EXPECT_NEAR(s.animator.normalizedTime(), 0.25f, 1e-5);
    EXPECT_EQ(system.pauseCount(active), 2);
    EXPECT_EQ(system.pauseCount(e.scenes().dontDestroyOnLoadScene()), 0);
    system.Resume(active);
    e.Step(kFrame);
    EXPECT_EQ(s.player.time(), 0.0f);
    system.Resume(active);
    system.Resume(active);
    EXPECT_EQ(system.pauseCount(active), 0);
    // A whole-engine pause covers every scene on top of the scene pauses.
    system.Pause(e.scenes().dontDestroyOnLoadScene());
    system.PauseAll();
    system.Resume(e.scenes().dontDestroyOnLoadScene());
    e.Step(kFrame);
    EXPECT_EQ(s.player.time(), 0.0f);
    // The guard ran in the first two steps and stands still in this one, although its own scene's
    // pause is closed again: the whole-engine pause still holds it.
    EXPECT_NEAR(s.animator.normalizedTime(), 0.5f, 1e-5);
    system.ResumeAll();
    e.Step(kFrame);
    EXPECT_NEAR(s.player.time(), 0.25f, 1e-5);
    EXPECT_NEAR(s.animator.normalizedTime(), 0.75f, 1e-5);
}

TEST(AnimSystem, APoseStillShowsAtOnceDuringAFreeze) {
    Engine e;
    Scene s(e);
    auto& system = e.Subsystem<AnimationSystem>();
    system.PauseAll();
    s.player.Play(std::make_shared<AnimationClip>(AnimationClip::Pose("duck", {{"body", {0, 0, 40}}})));
    // Writes the pose to the bones without waiting for a step, which is why it shows while time
    // stands still.
    s.player.SampleNow();
    EXPECT_LT(Degrees(s.targetBody.localRotation(), Quaternion::Euler(0, 0, 40)), 1e-3);
    e.Step(kFrame);
    EXPECT_LT(Degrees(s.targetBody.localRotation(), Quaternion::Euler(0, 0, 40)), 1e-3);
}

TEST(AnimSystem, ClipPlayerOnTopOfAnAnimatorWinsTheSharedBone) {
    Engine e;
    Scene s(e);
    auto& over = s.guard.gameObject().AddComponent<ClipPlayer>();
    auto hold = std::make_shared<AnimationClip>("hold", 1.0f, true);
    // Two equal keys keep the body at -1 throughout. The animator's slide alone would put it at 4
    // * 0.25 = 1, so the result tells which of the two wrote last.
    hold->SetPositionKeys("body", {{0.0f, {-1, 0, 0}}, {1.0f, {-1, 0, 0}}});
    over.Play(hold);
    e.Step(kFrame);
    animtest::ExpectVec(s.guardBody.localPosition(), {-1, 0, 0});
}

TEST(AnimSystem, DestroyedAndDisabledComponentsLeaveThePass) {
    Engine e;
    Scene s(e);
    // The target's references in the scene must not be used from here on.
    e.Destroy(s.target.gameObject());
    s.animator.set_enabled(false);
    e.Step(kFrame);
    e.Step(kFrame);
    EXPECT_EQ(s.animator.normalizedTime(), 0.0f);
    s.animator.set_enabled(true);
    e.Step(kFrame);
    // Time spent disabled is not caught up: only the step after enabling counts.
    EXPECT_NEAR(s.animator.normalizedTime(), 0.25f, 1e-5);
}

}  // namespace

/*
 * Checks the animator's state machine: parameters, transitions, fades, clip events and the
 * building of its controller. Most tests share one small controller whose clips each hold a bone
 * at a different x, so the bone's position tells which state wrote the pose. A test sets
 * parameters, steps the engine by quarter seconds and reads the state name, the normalized time
 * and that marker. Parameters wait for the next step to take effect, while Play and a new
 * controller change the state at once.
 */
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace {

using animtest::EventRecorder;
using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using engine::Engine;
using engine::Transform;
using engine::Vector3;
using Param = engine::AnimatorController::ParameterType;
using Mode = engine::AnimatorController::ConditionMode;

constexpr float kFrame = 0.25f;

// A clip that holds the "arm" bone at x = marker, so the pose tells which state wrote it.
std::shared_ptr<AnimationClip> Marker(const std::string& name, float marker, float length, bool loop) {
    // Both keys hold the same value, so the marker does not depend on the time within the clip and
    // a blend of two clips shows directly as a value between their markers.
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    clip->SetPositionKeys("arm", {{0.0f, {marker, 0, 0}}, {length, {marker, 0, 0}}});
    return clip;
}

struct Clips {
    std::shared_ptr<AnimationClip> idle = Marker("idle", 1, 1.0f, true);
    // Half a second is two frames, so Reload reaches its exit time on the second step after the
    // one that enters it.
    std::shared_ptr<AnimationClip> reload = Marker("reload", 2, 0.5f, false);
    std::shared_ptr<AnimationClip> active = Marker("active", 3, 1.0f, true);
    std::shared_ptr<AnimationClip> lose = Marker("lose", 4, 1.0f, false);
};

// The gun and button animators of the game in one: a reload trigger, an "Active" bool and a
// "Lose" trigger that works from any state.
std::shared_ptr<AnimatorController> GameController(const Clips& clips) {
    // Parameters and states come first because a transition that names an unknown one is refused
    // with an exception. No default state is set, so the animator starts in Idle, the first one
    // added.
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Reload", Param::Trigger);
    c->AddParameter("Active", Param::Bool);
    c->AddParameter("Lose", Param::Trigger);
    c->AddState("Idle", clips.idle);
    c->AddState("Reload", clips.reload);
    c->AddState("Active", clips.active);
    c->AddState("Lose", clips.lose);
    c->AddTransition("Idle", "Reload", {{"Reload", Mode::If}});
    // The exit time counts in lengths of the state's clip: 1.0 is one full play of the reload, 0.5
    // seconds.
    c->AddExitTransition("Reload", "Idle", 1.0f);
    c->AddTransition("Idle", "Active", {{"Active", Mode::If}});
    c->AddTransition("Active", "Idle", {{"Active", Mode::IfNot}});
    // Nothing leads out of Lose, so once entered it stays until Play, CrossFade or a new
    // controller changes the state.
    c->AddTransition("", "Lose", {{"Lose", Mode::If}});  // from any state
    return c;
}

// An animated object with one bone. The bone's name matches the path in the Marker clips, and the
// references need the engine to be declared before the Rig.
struct Rig {
    explicit Rig(Engine& e, std::shared_ptr<const AnimatorController> controller)
        : root(e.CreateGameObject("gun").transform()),
          arm(animtest::Bone(e, root, "arm")),
          animator(root.gameObject().AddComponent<Animator>()) {
        animator.set_controller(std::move(controller));
    }
    // The x written by the current clip: 1 idle, 2 reload, 3 active, 4 lose when used with Clips.
    float marker() const { return arm.localPosition().x; }
    Transform& root;
    Transform& arm;
    Animator& animator;
};

// A trigger stays set until a transition uses it. Reload is entered at time 0, stands at 0.25 /
// 0.5 = 0.5 a step later, and leaves at 1.0 on the step after that.
TEST(AnimAnimator, TriggerTakesItsTransitionOnceAndIsConsumed) {
    Engine e;
    Clips clips;
    Rig r(e, GameController(clips));
    e.Step(kFrame);
    EXPECT_EQ(r.animator.currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(r.marker(), 1);

    r.animator.SetTrigger("Reload");
    // GetBool also reads triggers, which is how the tests see whether one is still pending.
    EXPECT_TRUE(r.animator.GetBool("Reload"));
    e.Step(kFrame);
    EXPECT_EQ(r.animator.currentStateName(), "Reload");
    EXPECT_FLOAT_EQ(r.marker(), 2);  // the new state's pose shows in the frame it is entered
    EXPECT_FALSE(r.animator.GetBool("Reload"));
    // The step that takes a transition spends none of its time on the new state.
    EXPECT_FLOAT_EQ(r.animator.normalizedTime(), 0.0f);

    e.Step(kFrame);
    EXPECT_EQ(r.animator.currentStateName(), "Reload");
    EXPECT_FLOAT_EQ(r.animator.normalizedTime(), 0.5f);
    e.Step(kFrame);  // exit time 1 reached
    EXPECT_EQ(r.animator.currentStateName(), "Idle");
    // Four more steps give a trigger that was left set the chance to start another reload.
    for (int i = 0; i < 4; ++i) e.Step(kFrame);
    EXPECT_EQ(r.animator.currentStateName(), "Idle");  // consumed: no second reload
}

// Runs the same path twice, with and without the reset, so the only difference in the outcome
// comes from the pending trigger.
TEST(AnimAnimator, TriggerWaitsForATransitionThatUsesItOrAReset) {
    for (bool reset : {false, true}) {
        Engine e;
        Clips clips;
        Rig r(e, GameController(clips));
        r.animator.SetBool("Active", true);
        e.Step(kFrame);
        ASSERT_EQ(r.animator.currentStateName(), "Active");
        r.animator.SetTrigger("Reload");
        e.Step(kFrame);
        EXPECT_EQ(r.animator.currentStateName(), "Active");  // no Reload transition from here
        EXPECT_TRUE(r.animator.GetBool("Reload"));
        if (reset) r.animator.ResetTrigger("Reload");
        r.animator.SetBool("Active", false);
        e.Step(kFrame);
        // One step takes one transition: the pending Reload has to wait although Idle could
        // already use it.
        EXPECT_EQ(r.animator.currentStateName(), "Idle");
        e.Step(kFrame);
        EXPECT_EQ(r.animator.currentStateName(), reset ? "Idle" : "Reload") << "reset " << reset;
    }
}

TEST(AnimAnimator, BoolHoldsItsStateBothWays) {
    Engine e;
    Clips clips;
    Rig r(e, GameController(clips));
    EXPECT_FALSE(r.animator.GetBool("Active"));
    // The repeated values check that a state is held while the bool stays the same, as well as
    // each change of it.
    for (bool on : {true, true, false, false, true}) {
        r.animator.SetBool("Active", on);
        e.Step(kFrame);
        EXPECT_EQ(r.animator.currentStateName(), on ? "Active" : "Idle");
        EXPECT_FLOAT_EQ(r.marker(), on ? 3 : 1);
        EXPECT_EQ(r.animator.GetBool("Active"), on);  // bools are not consumed
    }
}

// A transition from any state also applies in its own target, where taking it would set the time
// back to 0. Lose is entered at 0 and reads 0.25, then 0.5 after the second trigger.
TEST(AnimAnimator, AnyStateTransitionLeavesEveryStateButDoesNotRestartItsTarget) {
    Engine e;
    Clips clips;
    Rig r(e, GameController(clips));
    r.animator.SetBool("Active", true);
    e.Step(kFrame);
    r.animator.SetTrigger("Lose");
    e.Step(kFrame);
    EXPECT_EQ(r.animator.currentStateName(), "Lose");
    e.Step(kFrame);
    r.animator.SetTrigger("Lose");
    e.Step(kFrame);
    EXPECT_EQ(r.animator.currentStateName(), "Lose");
    EXPECT_FLOAT_EQ(r.animator.normalizedTime(), 0.5f);  // not restarted
    // A one-shot state holds its last pose and keeps counting.
    for (int i = 0; i < 6; ++i) e.Step(kFrame);
    // Six steps add 1.5 to the 0.5 above. For a one-shot state the normalized time runs on past 1
    // while the pose stays at the end.
    EXPECT_FLOAT_EQ(r.animator.normalizedTime(), 2.0f);
    EXPECT_FLOAT_EQ(r.marker(), 4);
}

TEST(AnimAnimator, HashIsStableAndStandsForTheName) {
    // Checked by the compiler, so the hash has to stay usable in constant expressions. The fixed
    // value for the sentence makes a change of the hash function fail the build.
    static_assert(Animator::StringToHash("") == 0);
    static_assert(Animator::StringToHash("The quick brown fox jumps over the lazy dog") ==
                  static_cast<int>(0x414FA339u));
    // The hash tells upper from lower case, as the names themselves do.
    static_assert(Animator::StringToHash("Reload") != Animator::StringToHash("reload"));
    Engine e;
    Clips clips;
    Rig r(e, GameController(clips));
    constexpr int reload = Animator::StringToHash("Reload");
    r.animator.SetTrigger(reload);
    EXPECT_TRUE(r.animator.GetBool("Reload"));
    e.Step(kFrame);
    EXPECT_EQ(r.animator.currentStateName(), "Reload");
    r.animator.SetBool(Animator::StringToHash("Active"), true);
    EXPECT_TRUE(r.animator.GetBool("Active"));
    r.animator.Play(Animator::StringToHash("Lose"));
    // Play works without a step, by hash as well as by name.
    EXPECT_TRUE(r.animator.IsInState("Lose"));
}

// Speed 0 stops time and the taking of transitions, but the pose is still written in each frame,
// which sets an animator at speed 0 apart from a disabled one.
TEST(AnimAnimator, SpeedZeroFreezesTimeAndTransitionsAndSpeedScales) {
    Engine e;
    Clips clips;
    Rig r(e, GameController(clips));
    e.Step(kFrame);
    r.animator.set_speed(0.0f);
    r.animator.SetTrigger("Reload");
    // Moves the bone by hand, so that reading 1 afterwards proves the animator wrote it again.
    r.arm.set_localPosition({0, 0, 0});
    for (int i = 0; i < 4; ++i) e.Step(kFrame);
    EXPECT_EQ(r.animator.currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(r.animator.normalizedTime(), 0.25f);
    EXPECT_FLOAT_EQ(r.marker(), 1);  // the frozen pose is still held
    // The trigger was not lost during the freeze and is used on the first step with time in it.
    EXPECT_TRUE(r.animator.GetBool("Reload"));
    r.animator.set_speed(1.0f);
    e.Step(kFrame);
    EXPECT_EQ(r.animator.currentStateName(), "Reload");
    r.animator.set_speed(0.5f);
    e.Step(kFrame);
    // 0.25 seconds at half speed are 0.125, a quarter of the 0.5 second clip.
    EXPECT_FLOAT_EQ(r.animator.normalizedTime(), 0.25f);
}

TEST(AnimAnimator, StateSpeedMultipliesAnimatorSpeed) {
    Engine e;
    Clips clips;
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Fast", clips.idle, 3.0f);
    Rig r(e, c);
    r.animator.set_speed(0.5f);
    e.Step(kFrame);
    // 0.25 seconds * 0.5 animator speed * 3 state speed, over a clip one second long.
    EXPECT_FLOAT_EQ(r.animator.normalizedTime(), 0.375f);
}

// While disabled, the animator still accepts parameters but neither advances nor writes. The bool
// set in that time takes effect on the first step after enabling.
TEST(AnimAnimator, DisabledAnimatorMovesNoBoneAndKeepsItsState) {
    Engine e;
    Clips clips;
    Rig r(e, GameController(clips));
    e.Step(kFrame);
    r.animator.set_enabled(false);
    r.animator.SetBool("Active", true);
    r.arm.set_localPosition({-5, 0, 0});
    for (int i = 0; i < 3; ++i) e.Step(kFrame);
    EXPECT_FLOAT_EQ(r.marker(), -5);
    EXPECT_EQ(r.animator.currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(r.animator.normalizedTime(), 0.25f);
    r.animator.set_enabled(true);
    e.Step(kFrame);
    EXPECT_EQ(r.animator.currentStateName(), "Active");
    EXPECT_FLOAT_EQ(r.marker(), 3);
}

// During a fade the current state is still the one being left. The step that takes the transition
// shows blend 0; the next shows 0.25 / 0.5, half way from 0 to 10; the one after completes the
// fade.
TEST(AnimAnimator, CrossfadeBlendsFromOnePoseToTheNext) {
    Engine e;
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Go", Param::Trigger);
    c->AddState("A", Marker("a", 0, 1.0f, true));
    c->AddState("B", Marker("b", 10, 1.0f, true));
    c->AddTransition("A", "B", {{"Go", Mode::If}}, 0.5f);
    Rig r(e, c);
    e.Step(kFrame);
    r.animator.SetTrigger("Go");
    e.Step(kFrame);
    EXPECT_TRUE(r.animator.isInTransition());
    EXPECT_EQ(r.animator.nextStateName(), "B");
    EXPECT_EQ(r.animator.currentStateName(), "A");
    EXPECT_NEAR(r.marker(), 0.0f, 1e-4);
    e.Step(kFrame);
    EXPECT_NEAR(r.marker(), 5.0f, 1e-4);
    e.Step(kFrame);
    EXPECT_FALSE(r.animator.isInTransition());
    EXPECT_EQ(r.animator.currentStateName(), "B");
    EXPECT_EQ(r.animator.nextStateName(), "");
    EXPECT_NEAR(r.marker(), 10.0f, 1e-4);

    // CrossFade by hand, and Play cutting a fade short.
    r.animator.CrossFade("A", 1.0f);
    e.Step(kFrame);
    // A fade started by hand already advances on the next step: a quarter of one second leads from
    // 10 down to 7.5.
    EXPECT_NEAR(r.marker(), 7.5f, 1e-4);
    r.animator.Play("A");
    e.Step(kFrame);
    EXPECT_FALSE(r.animator.isInTransition());
    EXPECT_NEAR(r.marker(), 0.0f, 1e-4);
}

TEST(AnimAnimator, ExitTimeBelowOneInALoopingStateIsMetAtThatPointOfEachLoop) {
    Engine e;
    Clips clips;
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Active", Param::Bool);
    c->AddState("Idle", clips.idle);
    c->AddState("Active", clips.active);
    // Both must hold: the exit point is reached and the bool is true.
    c->AddExitTransition("Idle", "Active", 0.5f, {{"Active", Mode::If}});
    Rig r(e, c);
    for (int i = 0; i < 3; ++i) e.Step(kFrame);  // 0.75: past this loop's exit point
    r.animator.SetBool("Active", true);
    e.Step(kFrame);
    e.Step(kFrame);
    EXPECT_EQ(r.animator.currentStateName(), "Idle");
    e.Step(kFrame);  // 1.5
    EXPECT_EQ(r.animator.currentStateName(), "Active");
}

// The recorder sits on the animator's own object. The four idle steps cross 0.5 once, and the six
// after the trigger hold one reload and the way back past 0.5 in Idle.
TEST(AnimAnimator, StateClipEventsCallNamedMethods) {
    Engine e;
    Clips clips;
    clips.reload->AddEvent(0.25f, "ReloadSound");
    clips.idle->AddEvent(0.5f, "Footstep");
    Rig r(e, GameController(clips));
    auto& rec = r.root.gameObject().AddComponent<EventRecorder>();
    rec.Listen("ReloadSound");
    rec.Listen("Footstep");
    for (int i = 0; i < 4; ++i) e.Step(kFrame);
    EXPECT_EQ(rec.calls, std::vector<std::string>{"Footstep"});
    rec.calls.clear();
    r.animator.SetTrigger("Reload");
    for (int i = 0; i < 6; ++i) e.Step(kFrame);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"ReloadSound", "Footstep"}));
}

// Both events lie inside the first quarter second. Once the first has replaced the controller, the
// second belongs to a state that no longer runs and must be dropped.
TEST(AnimAnimator, HandlerThatSwapsTheControllerEndsTheStep) {
    Engine e;
    Clips clips;
    clips.idle->AddEvent(0.1f, "Swap");
    clips.idle->AddEvent(0.2f, "Late");
    Rig r(e, GameController(clips));
    auto& rec = r.root.gameObject().AddComponent<EventRecorder>();
    auto other = std::make_shared<AnimatorController>();
    other->AddState("Other", clips.active);
    rec.Listen("Swap", [&] { r.animator.set_controller(other); });
    // Listens for the event that must not come, so that a call would show up in the record.
    rec.Listen("Late");
    e.Step(kFrame);
    EXPECT_EQ(rec.calls, std::vector<std::string>{"Swap"});
    EXPECT_EQ(r.animator.currentStateName(), "Other");
    e.Step(kFrame);
    EXPECT_FLOAT_EQ(r.marker(), 3);
}

// Starting at 0.5 leaves 0.25 seconds of the reload, exactly one step, so the exit transition is
// taken at once.
TEST(AnimAnimator, PlayJumpsToAStateAtANormalizedTime) {
    Engine e;
    Clips clips;
    Rig r(e, GameController(clips));
    r.animator.Play("Reload", 0.5f);
    EXPECT_EQ(r.animator.currentStateName(), "Reload");
    EXPECT_FLOAT_EQ(r.animator.normalizedTime(), 0.5f);
    e.Step(kFrame);
    EXPECT_EQ(r.animator.currentStateName(), "Idle");  // exit time reached on the first step
}

// Nothing carries over to a new controller, neither the state nor parameter values of the same
// name. Active was false before and reads true from the new default.
TEST(AnimAnimator, NewControllerStartsOverWithDefaults) {
    Engine e;
    Clips clips;
    auto c = GameController(clips);
    c->SetDefaultState("Active");
    Rig r(e, c);
    r.animator.SetTrigger("Lose");
    e.Step(kFrame);
    ASSERT_EQ(r.animator.currentStateName(), "Lose");
    auto other = std::make_shared<AnimatorController>();
    other->AddParameter("Active", Param::Bool, true);
    other->AddState("Only", nullptr);
    r.animator.set_controller(other);
    EXPECT_EQ(r.animator.currentStateName(), "Only");
    EXPECT_TRUE(r.animator.GetBool("Active"));
    // Without a clip there is no length to divide by; the state counts as finished, at 1.
    EXPECT_FLOAT_EQ(r.animator.normalizedTime(), 1.0f);  // a state without a clip
    r.arm.set_localPosition({8, 0, 0});
    e.Step(kFrame);
    EXPECT_FLOAT_EQ(r.marker(), 8);  // and it moves nothing
    r.animator.set_controller(nullptr);
    // Stepping without a controller must work and leaves the state name empty.
    e.Step(kFrame);
    EXPECT_EQ(r.animator.currentStateName(), "");
}

// A wrong name or a parameter of the wrong kind is reported and ignored instead of thrown, so a
// misspelled call does not stop the game.
TEST(AnimAnimator, UnknownNamesAreLoggedAndChangeNothing) {
    Engine e;
    Clips clips;
    Rig r(e, GameController(clips));
    animtest::LogCapture log;
    r.animator.SetTrigger("Nope");
    r.animator.SetBool("Reload", true);  // a trigger, not a bool
    r.animator.SetTrigger("Active");     // a bool, not a trigger
    r.animator.Play("Nowhere");
    r.animator.CrossFade("Nowhere", 0.2f);
    // One problem for each of the five calls above.
    EXPECT_EQ(log.Problems().size(), 5u);
    EXPECT_FALSE(r.animator.GetBool("Reload"));
    EXPECT_FALSE(r.animator.GetBool("Active"));
    EXPECT_FALSE(r.animator.GetBool("Nope"));
    EXPECT_EQ(r.animator.currentStateName(), "Idle");

    auto& bare = e.CreateGameObject("bare").AddComponent<Animator>();
    bare.SetTrigger("Reload");
    e.Step(kFrame);
    EXPECT_EQ(bare.currentStateName(), "");
    // Just one more problem is counted, although the animator without a controller has also run a
    // whole step.
    EXPECT_EQ(log.Problems().size(), 6u);
}

// Each case gets a fresh controller with one trigger and two states, breaks one rule and must be
// refused with an exception that names the culprit or the rule.
TEST(AnimAnimator, ControllerRefusesBadData) {
    struct Case {
        std::string what;
        // Makes the one bad call. It must throw std::invalid_argument; another type is not caught
        // below.
        std::function<void(AnimatorController&)> build;
        std::string message;
    };
    // Fills in a Transition directly, so a case can leave the exit time out, which an empty {}
    // does, or pass values such as a negative duration.
    auto T = [](std::string from, std::string to, std::vector<AnimatorController::Condition> conditions,
                std::optional<float> exitTime, float duration = 0.0f) {
        AnimatorController::Transition t;
        t.from = std::move(from);
        t.to = std::move(to);
        t.conditions = std::move(conditions);
        t.exitTime = exitTime;
        t.duration = duration;
        return t;
    };
    const std::vector<Case> cases = {
        {"duplicate state", [](auto& c) { c.AddState("Idle", nullptr); }, "'Idle' is defined twice"},
        {"nameless state", [](auto& c) { c.AddState("", nullptr); }, "without a name"},
        {"duplicate parameter", [](auto& c) { c.AddParameter("Go", Param::Bool); }, "'Go' is defined twice"},
        {"unknown target", [&](auto& c) { c.AddTransition(T("Idle", "Run", {}, 1.0f)); }, "'Run'"},
        {"unknown source", [&](auto& c) { c.AddTransition(T("Walk", "Idle", {}, 1.0f)); }, "'Walk'"},
        {"unknown default", [](auto& c) { c.SetDefaultState("Walk"); }, "'Walk'"},
        {"unknown parameter",
         [&](auto& c) {
             c.AddTransition(T("Idle", "Shoot", {{"Fire", Mode::If}}, {}));
         },
         "'Fire'"},
        {"unset trigger",
         [&](auto& c) {
             // A trigger can only be tested for being set, so IfNot on one is refused.
             c.AddTransition(T("Idle", "Shoot", {{"Go", Mode::IfNot}}, {}));
         },
         "trigger 'Go'"},
        {"never fires", [&](auto& c) { c.AddTransition(T("Idle", "Shoot", {}, {})); }, "neither a condition"},
        {"negative exit time", [&](auto& c) { c.AddExitTransition("Idle", "Shoot", -0.5f); }, "negative exit time"},
        {"negative duration", [&](auto& c) { c.AddTransition(T("Idle", "Shoot", {}, 1.0f, -1.0f)); },
         "negative duration"},
    };
    for (const auto& c : cases) {
        AnimatorController controller;
        controller.AddParameter("Go", Param::Trigger);
        controller.AddState("Idle", nullptr);
        controller.AddState("Shoot", nullptr);
        try {
            c.build(controller);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.what << ": " << error.what();
        }
        // A refused call must leave nothing behind: the states stay the two added above and no
        // link is stored.
        EXPECT_EQ(controller.states().size(), 2u) << c.what;
        EXPECT_TRUE(controller.links().empty()) << c.what;
    }
}

}  // namespace

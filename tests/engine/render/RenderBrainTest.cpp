/*
 * Runs a small engine frame by frame and checks which virtual camera, or shot, drives the real
 * camera and how the picture moves from one shot to the next. Shots are chosen by priority, then
 * by which was enabled last; a change starts a blend that weighs position, rotation and field of
 * view over time. The frame that notices a switch shows the blend at time zero, so a test steps
 * once for that and then counts the time. Following, aiming, zoom by distance and camera shake are
 * checked through the same rig.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/CameraShake.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VirtualCamera.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::CameraBlendDefinition;
using engine::CameraBrain;
using engine::Engine;
using engine::Quaternion;
using engine::Vector3;
using engine::VirtualCamera;
using Style = CameraBlendDefinition::Style;

// An engine with one camera and its brain. The references are bound from the engine, so it must be
// declared before them: members are initialised in the order of declaration.
struct Rig {
    Engine e;
    engine::Camera& cam;
    CameraBrain& brain;
    // The camera starts at height 50, away from the shots, so a shot that was never applied shows
    // up in the position.
    explicit Rig() : cam(rendertest::MakeCamera(e, {0, 50, 0})), brain(cam.gameObject().AddComponent<CameraBrain>()) {}

    // Creates an object carrying a virtual camera with the given pose, field of view and priority.
    // The reference stays usable while the engine keeps the object, so tests change shots through
    // it.
    VirtualCamera& Shot(const char* name, const Vector3& pos, const Vector3& euler, float fov, int priority = 10) {
        auto& go = e.CreateGameObject(name);
        go.transform().SetPositionAndRotation(pos, Quaternion::Euler(euler));
        auto& v = go.AddComponent<VirtualCamera>();
        v.set_fieldOfView(fov);
        v.set_priority(priority);
        return v;
    }
    // Four steps of the default length make one second.
    void Step(int frames, float dt = 0.25f) {
        for (int i = 0; i < frames; ++i) e.Step(dt);
    }
    Vector3 pos() const { return cam.transform().position(); }
};

TEST(RenderBrain, FirstShotIsACutAndASwitchBlendsHalfwayAtHalfTime) {
    Rig r;
    auto& a = r.Shot("A", {0, 0, 0}, {0, 0, 0}, 60);
    // Priority 5 is below the default 10 used for A, so B waits until its priority is raised.
    auto& b = r.Shot("B", {10, 0, 0}, {0, 90, 0}, 20, 5);
    r.Step(1);
    EXPECT_EQ(r.brain.activeVirtualCamera(), &a);
    EXPECT_FALSE(r.brain.isBlending());
    rendertest::ExpectNear(r.pos(), {0, 0, 0});
    EXPECT_FLOAT_EQ(r.cam.fieldOfView(), 60.0f);

    b.set_priority(20);
    r.Step(1);  // the switch is seen: the blend starts where A is
    ASSERT_TRUE(r.brain.isBlending());
    EXPECT_EQ(r.brain.activeVirtualCamera(), &b);
    EXPECT_EQ(r.brain.activeBlend()->from, &a);
    EXPECT_FLOAT_EQ(r.brain.activeBlend()->duration, 2.0f);  // the default blend
    rendertest::ExpectNear(r.pos(), {0, 0, 0});

    // Two steps are 0.5 s of the 2 s blend, so u is 0.25. The field of view has covered 0.15625 of
    // the 40 degrees and stands at 53.75.
    r.Step(2);  // a quarter of the way in time: ease-in-out gives 3u^2 - 2u^3 = 0.15625
    EXPECT_NEAR(r.cam.fieldOfView(), 60.0f - 40.0f * 0.15625f, 1e-3f);
    r.Step(2);  // half time: half fov, half position, half turn
    EXPECT_NEAR(r.brain.activeBlend()->timeInBlend, 1.0f, 1e-6f);
    EXPECT_NEAR(r.brain.activeBlend()->weight, 0.5f, 1e-6f);
    EXPECT_NEAR(r.cam.fieldOfView(), 40.0f, 1e-3f);
    rendertest::ExpectNear(r.pos(), {5, 0, 0});
    EXPECT_NEAR(Quaternion::Angle(r.cam.transform().rotation(), Quaternion::Euler(0, 45, 0)), 0.0f, 0.05f);

    // Eight steps since the switch was seen make 2 s, the full duration.
    r.Step(4);  // done: exactly B
    EXPECT_FALSE(r.brain.isBlending());
    rendertest::ExpectNear(r.pos(), {10, 0, 0});
    EXPECT_FLOAT_EQ(r.cam.fieldOfView(), 20.0f);
}

TEST(RenderBrain, SwitchingByActivationBlendsFromTheCameraJustSwitchedOff) {
    // How the game switches: activate the new shot and deactivate the old one, same priority.
    Rig r;
    auto& a = r.Shot("A", {0, 0, 0}, {0, 0, 0}, 60);
    r.Step(1);
    // Created after the first frame, with the same priority as A. Both would compete if A stayed
    // active.
    auto& b = r.Shot("B", {0, 10, 0}, {0, 0, 0}, 30);
    a.gameObject().SetActive(false);
    // Set before the next step, which is the one that sees the switch and starts the blend.
    r.brain.defaultBlend().time = 1.0f;
    // Half a second of a one second blend is the midpoint, where ease-in-out gives exactly one
    // half: 45 is midway between 60 and 30.
    r.Step(3);  // seen, then half a second
    EXPECT_EQ(r.brain.activeVirtualCamera(), &b);
    EXPECT_NEAR(r.cam.fieldOfView(), 45.0f, 1e-3f);
    rendertest::ExpectNear(r.pos(), {0, 5, 0});
}

TEST(RenderBrain, HighestPriorityWinsAndTheLastEnabledWinsATie) {
    Rig r;
    auto& a = r.Shot("A", {1, 0, 0}, {}, 60);
    auto& b = r.Shot("B", {2, 0, 0}, {}, 60);
    // With cuts, the position in the same frame already shows which shot won.
    r.brain.defaultBlend().style = Style::Cut;
    r.Step(1);
    EXPECT_EQ(r.brain.activeVirtualCamera(), &b);  // enabled after A
    // Switching A off and on again makes it the last one enabled, which reverses the tie without
    // touching the priorities.
    a.set_enabled(false);
    a.set_enabled(true);
    r.Step(1);
    EXPECT_EQ(r.brain.activeVirtualCamera(), &a);
    b.set_priority(11);
    r.Step(1);
    EXPECT_EQ(r.brain.activeVirtualCamera(), &b);
    b.gameObject().SetActive(false);
    r.Step(1);
    EXPECT_EQ(r.brain.activeVirtualCamera(), &a);
    rendertest::ExpectNear(r.pos(), {1, 0, 0});  // a cut: no blend in between
    r.e.Destroy(a.gameObject());
    r.Step(1);
    EXPECT_EQ(r.brain.activeVirtualCamera(), nullptr);
    rendertest::ExpectNear(r.pos(), {1, 0, 0});  // no shot: the camera stays where it was
}

TEST(RenderBrain, CutsHappenAtOnce) {
    struct Case {
        const char* what;
        CameraBlendDefinition blend;
    } cases[] = {{"cut style", {Style::Cut, 2.0f}},
                 {"zero time", {Style::EaseInOut, 0.0f}},
                 {"negative time", {Style::Linear, -1.0f}}};
    // A definition cuts if its style says so or if its time is zero or less, whatever the style.
    // With a negative time the weight could not be worked out by dividing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rig r;
        r.Shot("A", {0, 0, 0}, {}, 60);
        auto& b = r.Shot("B", {4, 0, 0}, {}, 30, 0);
        r.Step(1);
        // Changed only after A is live, so the definition applies to the switch from A to B.
        r.brain.set_defaultBlend(c.blend);
        b.set_priority(50);
        r.Step(1);
        EXPECT_FALSE(r.brain.isBlending());
        rendertest::ExpectNear(r.pos(), {4, 0, 0});
        EXPECT_FLOAT_EQ(r.cam.fieldOfView(), 30.0f);
    }
    // A running blend can be cut short.
    Rig r;
    r.Shot("A", {0, 0, 0}, {}, 60);
    auto& b = r.Shot("B", {4, 0, 0}, {}, 30, 0);
    r.Step(1);
    b.set_priority(50);
    // One step to see the switch and 0.25 s into the default 2 s blend, so it is still running
    // when it is cut.
    r.Step(2);
    ASSERT_TRUE(r.brain.isBlending());
    r.brain.CutToLive();
    r.Step(1);
    rendertest::ExpectNear(r.pos(), {4, 0, 0});
}

// The most specific entry wins: the exact pair first, then one that names a single side, then the
// default. B to C matches no entry, as the entries naming B have it as the target.
TEST(RenderBrain, CustomBlendsPickedByPairThenAnyThenDefault) {
    Rig r;
    auto& a = r.Shot("A", {0, 0, 0}, {}, 60);
    auto& b = r.Shot("B", {10, 0, 0}, {}, 60, 0);
    auto& c = r.Shot("C", {0, 10, 0}, {}, 60, 0);
    r.brain.SetCustomBlend("A", "B", {Style::Linear, 1.0f});
    r.brain.SetCustomBlend("", "B", {Style::HardIn, 3.0f});
    r.brain.SetCustomBlend("A", "", {Style::EaseOut, 4.0f});
    EXPECT_EQ(r.brain.BlendFor(&a, &b).style, Style::Linear);
    EXPECT_EQ(r.brain.BlendFor(&c, &b).style, Style::HardIn);
    EXPECT_EQ(r.brain.BlendFor(&a, &c).style, Style::EaseOut);
    EXPECT_EQ(r.brain.BlendFor(&b, &c).style, Style::EaseInOut);  // the default
    r.brain.SetCustomBlend("A", "B", {Style::Linear, 2.0f});      // replaces the pair
    EXPECT_FLOAT_EQ(r.brain.BlendFor(&a, &b).time, 2.0f);

    r.Step(1);
    b.set_priority(20);
    r.Step(3);  // seen, then 0.5 s of a 2 s linear blend
    // A linear blend at 0.5 s of 2 s has covered a quarter of the 10 units. The default curve
    // would have given about 1.56, so this shows that the custom entry is used.
    rendertest::ExpectNear(r.pos(), {2.5f, 0, 0});
}

TEST(RenderBrain, BlendCurvesRunFromZeroToOne) {
    for (Style s : {Style::EaseInOut, Style::EaseIn, Style::EaseOut, Style::HardIn, Style::HardOut, Style::Linear,
                    Style::Custom}) {
        // The ease is supplied for all styles so that one loop can also cover Custom, which has no
        // built-in curve here.
        CameraBlendDefinition d{s, 2.0f, engine::Ease::InOutSine};
        EXPECT_FLOAT_EQ(d.Weight(0.0f), 0.0f);
        EXPECT_FLOAT_EQ(d.Weight(2.0f), 1.0f);
        // Past the end the weight stays at 1, so a long frame cannot overshoot the target.
        EXPECT_FLOAT_EQ(d.Weight(5.0f), 1.0f);
        float last = 0.0f;
        // Twenty samples of 0.1 s span the 2 s and check that the weight does not fall back. The
        // tolerance allows for float rounding.
        for (int i = 1; i <= 20; ++i) {
            const float w = d.Weight(0.1f * static_cast<float>(i));
            EXPECT_GE(w, last - 1e-6f);
            last = w;
        }
    }
    EXPECT_FLOAT_EQ((CameraBlendDefinition{Style::EaseInOut, 2.0f}).Weight(1.0f), 0.5f);
    EXPECT_LT((CameraBlendDefinition{Style::EaseIn, 1.0f}).Weight(0.5f), 0.5f);
    EXPECT_GT((CameraBlendDefinition{Style::EaseOut, 1.0f}).Weight(0.5f), 0.5f);
    // At half time HardIn gives 0.5 squared, 0.25, and HardOut mirrors it with 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ((CameraBlendDefinition{Style::HardIn, 1.0f}).Weight(0.5f), 0.25f);
    EXPECT_FLOAT_EQ((CameraBlendDefinition{Style::HardOut, 1.0f}).Weight(0.5f), 0.75f);
}

TEST(RenderBrain, ASwitchMidBlendStartsFromThePoseOnScreen) {
    Rig r;
    r.Shot("A", {0, 0, 0}, {}, 60);
    auto& b = r.Shot("B", {10, 0, 0}, {}, 20, 0);
    auto& c = r.Shot("C", {0, 0, 10}, {}, 60, 0);
    r.Step(1);
    b.set_priority(20);
    r.Step(5);  // halfway to B: (5, 0, 0), fov 40
    c.set_priority(30);
    r.Step(1);
    ASSERT_TRUE(r.brain.isBlending());
    // A blend from the pose on screen has no source camera, so code that reads from has to expect
    // null.
    EXPECT_EQ(r.brain.activeBlend()->from, nullptr);
    EXPECT_EQ(r.brain.activeVirtualCamera(), &c);
    rendertest::ExpectNear(r.pos(), {5, 0, 0});
    EXPECT_NEAR(r.cam.fieldOfView(), 40.0f, 1e-3f);
    // One more second is half of the new blend: midway between (5, 0, 0) and (0, 0, 10), and
    // between 40 and 60 degrees.
    r.Step(4);
    rendertest::ExpectNear(r.pos(), {2.5f, 0, 5});
    EXPECT_NEAR(r.cam.fieldOfView(), 50.0f, 1e-3f);
}

TEST(RenderBrain, ScaledTimeByDefaultRealTimeOnRequest) {
    for (bool unscaled : {false, true}) {
        Rig r;
        r.Shot("A", {0, 0, 0}, {}, 60);
        auto& b = r.Shot("B", {10, 0, 0}, {}, 60, 0);
        r.brain.set_ignoreTimeScale(unscaled);
        r.Step(1);
        // Stopped after the first frame, so A is already live and the blend alone is affected.
        r.e.time().set_timeScale(0.0f);
        b.set_priority(20);
        r.Step(5);
        // Five steps are one to see the switch and 1 s of blend. In real time that is half of 10
        // units; in scaled time the blend has started but does not advance.
        rendertest::ExpectNear(r.pos(), unscaled ? Vector3{5, 0, 0} : Vector3{0, 0, 0});
    }
}

TEST(RenderBrain, FollowAndLookAtTargetsPlaceTheShot) {
    Rig r;
    auto& target = r.e.CreateGameObject("target");
    target.transform().SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 90, 0));
    auto& v = r.Shot("V", {100, 100, 100}, {}, 50);
    v.set_follow(&target.transform());
    // Without binding, the offset is added along the world axes: (1, 2, 3) plus (0, 1, -5) is (1,
    // 3, -2), although the target is turned.
    v.set_followOffset({0, 1, -5});
    rendertest::ExpectNear(v.State().position, {1, 3, -2});
    // Turned by 90 degrees about Y, the offset becomes (-5, 1, 0), which gives (-4, 3, 3).
    v.set_bindOffsetToTarget(true);  // the offset turns with the target: -5 along its forward (+X)
    rendertest::ExpectNear(v.State().position, {-4, 3, 3});
    EXPECT_EQ(v.State().rotation, Quaternion::identity());  // no look-at: its own rotation

    v.set_lookAt(&target.transform());
    // Aims one unit below the target, at (1, 1, 3), so the direction has a downward part that can
    // be checked.
    v.set_lookAtOffset({0, -1, 0});
    r.Step(1);
    // From (-4, 3, 3) to (1, 1, 3): the camera looks along that line.
    rendertest::ExpectNear(r.cam.transform().forward(), Vector3(5, -2, 0).normalized());
    rendertest::ExpectNear(v.transform().position(), {100, 100, 100});  // its own transform stays

    r.e.Destroy(target);
    r.Step(2);                                         // gone at the end of the first frame
    rendertest::ExpectNear(r.pos(), {100, 100, 100});  // targets gone: its own pose
}

TEST(RenderBrain, FollowZoomKeepsTheShotWidthAtTheTargetDistance) {
    struct Case {
        // The angle is 2 * atan(width / 2 / distance), held between the limits 3 and 60 passed
        // below. For width 2 at distance 10 that is 2 * atan(0.1). At distance zero the widest
        // angle is expected.
        float width, distance, expected;
    } cases[] = {
        {2.0f, 10.0f, 2.0f * std::atan(0.1f) * engine::Mathf::Rad2Deg},  // 11.42 degrees
        {14.0f, 20.0f, 2.0f * std::atan(0.35f) * engine::Mathf::Rad2Deg},
        {40.0f, 10.0f, 60.0f},  // 126.9 wanted: held at the widest
        {0.01f, 50.0f, 3.0f},   // held at the narrowest
        {2.0f, 0.0f, 60.0f},    // target on the camera
    };
    for (const auto& c : cases)
        EXPECT_NEAR(VirtualCamera::FollowZoomFov(c.width, c.distance, 3, 60), c.expected, 1e-4f);

    Rig r;
    auto& hider = r.e.CreateGameObject("hider");
    hider.transform().set_position({0, 0, 10});
    auto& v = r.Shot("look", {0, 0, 0}, {}, 40);
    v.set_lookAt(&hider.transform());
    v.followZoom().enabled = true;
    // The target is 10 units ahead, so this repeats the first row of the table through a live shot
    // instead of the plain function.
    v.followZoom().width = 2.0f;
    r.Step(1);
    EXPECT_NEAR(r.cam.fieldOfView(), 11.4212f, 1e-3f);
    hider.transform().set_position({0, 0, 20});  // twice as far: narrower
    r.Step(1);
    EXPECT_NEAR(r.cam.fieldOfView(), 2.0f * std::atan(0.05f) * engine::Mathf::Rad2Deg, 1e-3f);
    v.followZoom().enabled = false;
    r.Step(1);
    // Zooming has not overwritten the field of view set on the shot, so it returns once zooming is
    // off.
    EXPECT_FLOAT_EQ(r.cam.fieldOfView(), 40.0f);
}

TEST(RenderBrain, ImpulseShakesTheCameraAndDecaysToZero) {
    Rig r;
    r.Shot("A", {0, 0, 0}, {}, 60);
    auto& source = r.e.CreateGameObject("gun").AddComponent<engine::CameraShake>();
    source.set_amplitude(0.2f);
    source.set_duration(0.5f);
    source.set_frequency(4.0f);
    source.set_direction({0, 0, -1});
    // Makes the shot live before the impulse, so the offsets below come from the shake and not
    // from the first cut. The short step gives ten frames over the 0.5 s duration.
    r.Step(1, 0.05f);
    source.GenerateImpulse();
    auto& impulses = r.e.Subsystem<engine::RenderSystem>().impulses();
    EXPECT_EQ(impulses.activeCount(), 1);
    r.Step(1, 0.05f);
    rendertest::ExpectNear(r.pos(), {0, 0, -0.2f});                     // full kick on the frame it is raised
    rendertest::ExpectNear(r.brain.outputState().position, {0, 0, 0});  // the shot itself is still
    // The shake swings, so its exact offset is not compared, just held under an envelope of 0.2 *
    // (1 - t / 0.5)^2. At t = 0.25 that is 0.05. The first frame was t = 0, so i = 1 is 0.05 s.
    float previousBound = 0.2f;
    for (int i = 1; i < 10; ++i) {
        r.Step(1, 0.05f);
        const float t = 0.05f * static_cast<float>(i);
        const float bound = 0.2f * (1.0f - t / 0.5f) * (1.0f - t / 0.5f);
        EXPECT_LE(r.pos().magnitude(), bound + 1e-5f);
        EXPECT_LE(bound, previousBound);
        previousBound = bound;
    }
    // The loop ended at 0.45 s; two more frames pass the 0.5 s end, and the impulse is dropped
    // with no offset left behind.
    r.Step(2, 0.05f);
    EXPECT_EQ(impulses.activeCount(), 0);
    EXPECT_EQ(r.pos(), Vector3(0, 0, 0));

    // Stronger along a given velocity; a zero-strength shake is dropped at once.
    source.GenerateImpulse({0, 3, 0});
    r.Step(1, 0.05f);
    // The velocity replaces the set direction and scales the amplitude: 0.2 times 3 is 0.6 along
    // Y.
    rendertest::ExpectNear(r.pos(), {0, 0.6f, 0});
    source.set_amplitude(0.0f);
    source.GenerateImpulse();
    // The one still counted is the velocity impulse from a frame ago; the zero-strength one was
    // not added.
    EXPECT_EQ(impulses.activeCount(), 1);
}

}  // namespace

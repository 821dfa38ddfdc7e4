#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/TouchPad.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameManager.h"
#include "game/hunt/CameraManager.h"
#include "game/hunt/HunterCameraControl.h"

namespace {

// With the easing factor of 15 used below, one frame covers 15 / 60 = a quarter of the way still
// to go.
constexpr float kDt = 1.0f / 60.0f;

// A hunter view on its own: the hub, a camera with brain and manager, and the
// control with its two virtual cameras under it.
struct View {
    // Must stay declared before input: members are initialised in this order, and input is a
    // reference taken from the engine.
    engine::Engine engine;
    engine::Input& input = engine.Subsystem<engine::Input>();
    game::HunterCameraControl* control = nullptr;
    engine::VirtualCamera* vCam = nullptr;
    engine::VirtualCamera* aimVCam = nullptr;
    // The values OnScoped sent, in order of arrival: true for a scope opened, false for one left.
    std::vector<bool> scoped;

    View() {
        // The hub comes first, since this constructor later subscribes to it through hub(), which
        // dereferences the instance without a check.
        engine.CreateGameObject("EventGlobalManager").AddComponent<game::EventGlobalManager>();
        engine::GameObject& cam = engine.CreateGameObject("Main Camera");
        cam.set_tag("MainCamera");
        cam.AddComponent<engine::Camera>();
        game::CameraManager& manager = cam.AddComponent<game::CameraManager>();
        manager.cameraBrain = &cam.AddComponent<engine::CameraBrain>();

        engine::GameObject& view = engine.CreateGameObject("View");
        control = &view.AddComponent<game::HunterCameraControl>();
        vCam = &engine.CreateGameObject("vCam", &view.transform()).AddComponent<engine::VirtualCamera>();
        aimVCam = &engine.CreateGameObject("aimVCam", &view.transform()).AddComponent<engine::VirtualCamera>();
        aimVCam->set_fieldOfView(20.0f);
        // As the hunter template makes it: off until the scope opens.
        aimVCam->set_enabled(false);
        control->vCam = vCam;
        control->aimVCam = aimVCam;
        control->rotationSpeed = 2.0f;
        // The fixture's address is the key under which the destructor removes the listener.
        // Subscribing before the first step means that a stray scope event during start-up would
        // be recorded too.
        hub().OnScoped.AddListener(this, [this](bool on) { scoped.push_back(on); });
        Step();
    }
    ~View() {
        // The lambda holds this fixture's address, so it must go before the fixture does. The body
        // of a destructor runs before the members are destroyed, so the engine is still there; the
        // check covers a hub that is already gone.
        if (game::EventGlobalManager* h = game::EventGlobalManager::Instance()) h->OnScoped.RemoveListener(this);
    }
    game::EventGlobalManager& hub() { return *game::EventGlobalManager::Instance(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
    // One frame of drag, as the touchpad would publish it.
    void Drag(float h, float v) {
        input.SetAxis(engine::TouchPad::kHorizontalAim, h);
        input.SetAxis(engine::TouchPad::kVerticalAim, v);
        Step();
        // Back to zero after the frame, otherwise each later Step would go on turning the view.
        input.SetAxis(engine::TouchPad::kHorizontalAim, 0.0f);
        input.SetAxis(engine::TouchPad::kVerticalAim, 0.0f);
    }
};

// Angles as read back from a transform lie in [0, 360).
float Wrap(float degrees) {
    // fmod keeps the sign of its input, so -5 stays -5 here and the next line makes it 355, while
    // 365 becomes 5.
    float d = std::fmod(degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

TEST(HunterView, BoundsAreOffsetsFromTheInitialRotationAndHoldForAnyDrag) {
    struct Case {
        const char* name;
        float h, v;
        float pitch, yaw;  // where the target comes to rest
    };
    // Map bounds (-10, 20, -45, 45) around (5, 90, 0): pitch -5..25, yaw 45..135.
    const Case cases[] = {
        {"drag up tilts up to the lowest pitch", 0.0f, 1e5f, -5.0f, 90.0f},
        {"drag down stops at the highest pitch", 0.0f, -1e5f, 25.0f, 90.0f},
        {"drag right stops at the largest yaw", 1e5f, 0.0f, 5.0f, 135.0f},
        {"drag left stops at the smallest yaw", -1e5f, 0.0f, 5.0f, 45.0f},
        {"both at once", 1e5f, -1e5f, 25.0f, 135.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View view;
        game::HunterCameraControl& control = *view.control;
        // The start rotation goes in before the bounds, which are offsets from it: 5 - 10 = -5 and
        // 90 + 45 = 135.
        control.InitRot({5.0f, 90.0f, 0.0f});
        control.InitBounds(-10.0f, 20.0f, -45.0f, 45.0f);
        EXPECT_FLOAT_EQ(control.MinXRot(), -5.0f);
        EXPECT_FLOAT_EQ(control.MaxXRot(), 25.0f);
        EXPECT_FLOAT_EQ(control.MinYRot(), 45.0f);
        EXPECT_FLOAT_EQ(control.MaxYRot(), 135.0f);
        // InitRot shows the view at once, no blend.
        EXPECT_FLOAT_EQ(control.XRotLerp(), 5.0f);
        EXPECT_FLOAT_EQ(control.YRotLerp(), 90.0f);

        // At rotationSpeed 2 a drag of 1e5 asks for 1e5 * 2 / 50 = 4000 degrees, so the first one
        // already reaches the bound. The other two show that pushing on does not get past it.
        for (int i = 0; i < 3; ++i) {
            view.Drag(c.h, c.v);
            EXPECT_GE(control.TargetXRot(), -5.0f);
            EXPECT_LE(control.TargetXRot(), 25.0f);
            EXPECT_GE(control.TargetYRot(), 45.0f);
            EXPECT_LE(control.TargetYRot(), 135.0f);
        }
        EXPECT_FLOAT_EQ(control.TargetXRot(), c.pitch);
        EXPECT_FLOAT_EQ(control.TargetYRot(), c.yaw);
        // The shown rotation eases after the target and the transform shows it.
        view.Step(120);
        // A quarter of the rest per frame leaves 0.75 to the power of 120 of the way, far below
        // the tolerance.
        EXPECT_NEAR(control.XRotLerp(), c.pitch, 1e-3f);
        EXPECT_NEAR(control.YRotLerp(), c.yaw, 1e-3f);
        const engine::Vector3 e = control.transform().eulerAngles();
        EXPECT_NEAR(e.x, Wrap(c.pitch), 1e-2f);
        EXPECT_NEAR(e.y, Wrap(c.yaw), 1e-2f);
        // The roll should be 0 but may be read back as just under 360. Shifting by half a turn
        // brings both close to 180: 359.999 + 180 wraps to 179.999.
        EXPECT_NEAR(Wrap(e.z + 180.0f), 180.0f, 1e-2f);
    }
}

TEST(HunterView, ADragTurnsByItsPixelsAndOnlyAThirdAsFarInTheScope) {
    View view;
    game::HunterCameraControl& control = *view.control;
    control.InitRot({0.0f, 0.0f, 0.0f});
    control.InitBounds(-80.0f, 80.0f, -170.0f, 170.0f);

    // rotationSpeed 2: 100 px are 100 * 2 / 50 = 4 degrees.
    view.Drag(100.0f, 50.0f);
    EXPECT_FLOAT_EQ(control.TargetYRot(), 4.0f);
    // A positive vertical drag lowers the pitch: 50 px are 50 * 2 / 50 = 2 degrees.
    EXPECT_FLOAT_EQ(control.TargetXRot(), -2.0f);
    // The shown rotation takes dt * 15 of the way in one frame.
    EXPECT_NEAR(control.YRotLerp(), 4.0f * kDt * 15.0f, 1e-4f);

    control.StartAiming();
    EXPECT_TRUE(control.IsAiming());
    view.Drag(100.0f, 50.0f);
    // The scope scales the same drag by 0.3, so yaw goes from 4 to 5.2 and pitch from -2 to -2.6.
    EXPECT_NEAR(control.TargetYRot(), 4.0f + 4.0f * 0.3f, 1e-4f);
    EXPECT_NEAR(control.TargetXRot(), -2.0f - 2.0f * 0.3f, 1e-4f);

    control.StopAiming();
    view.Drag(-100.0f, 0.0f);
    // Out of the scope the full rate is back: 5.2 - 4 = 1.2.
    EXPECT_NEAR(control.TargetYRot(), 1.2f, 1e-4f);
}

TEST(HunterView, AimingSwitchesCamerasAndTellsTheHub) {
    View view;
    game::HunterCameraControl& control = *view.control;
    EXPECT_EQ(game::HunterCameraControl::Instance.get(), &control);
    view.Step();
    // The normal view is live from the start.
    EXPECT_TRUE(view.vCam->enabled());
    EXPECT_FALSE(view.aimVCam->enabled());

    engine::CameraBrain& brain = *game::CameraManager::Instance()->cameraBrain;
    EXPECT_EQ(brain.activeVirtualCamera(), view.vCam);

    control.StartAiming();
    view.Step();
    EXPECT_TRUE(view.aimVCam->enabled());
    EXPECT_FALSE(view.vCam->enabled());
    EXPECT_EQ(brain.activeVirtualCamera(), view.aimVCam);
    // The scope blends in quickly.
    EXPECT_FLOAT_EQ(brain.defaultBlend().time, 0.1f);
    control.StopAiming();
    view.Step();
    EXPECT_TRUE(view.vCam->enabled());
    EXPECT_FALSE(view.aimVCam->enabled());
    EXPECT_EQ(brain.activeVirtualCamera(), view.vCam);
    // Exactly two events: none from start-up and no repeats.
    EXPECT_EQ(view.scoped, (std::vector<bool>{true, false}));
}

TEST(HunterView, AShotFreezesTheViewThenLeavesTheScopeOnceAndIgnoresASecondShot) {
    View view;
    game::HunterCameraControl& control = *view.control;
    control.InitRot({0.0f, 0.0f, 0.0f});
    control.InitBounds(-80.0f, 80.0f, -170.0f, 170.0f);
    control.StartAiming();

    std::vector<std::string> calls;
    control.OnShot([&] {
        // The scope is left before the caller's completion runs.
        calls.push_back(control.IsAiming() ? "first while scoped" : "first");
    });
    // The freeze begins inside OnShot itself, before any frame has passed.
    EXPECT_FALSE(control.canControl);
    // Frozen: a second shot is ignored and its completion never runs.
    control.OnShot([&] { calls.push_back("second"); });
    // Frozen: drags do not turn the view.
    view.Drag(100.0f, 100.0f);
    EXPECT_FLOAT_EQ(control.TargetYRot(), 0.0f);
    EXPECT_FLOAT_EQ(control.TargetXRot(), 0.0f);
    EXPECT_TRUE(calls.empty());

    // The hold lasts 0.3 s, about 18 frames. The cast cuts off any fraction and could give 17, so
    // two more frames make sure the hold is over.
    view.Step(static_cast<int>(0.3f / kDt) + 2);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    EXPECT_TRUE(control.canControl);
    EXPECT_FALSE(control.IsAiming());
    EXPECT_EQ(view.scoped, (std::vector<bool>{true, false}));
    // Another second, to show that the second completion was dropped and not merely delayed.
    view.Step(60);
    EXPECT_EQ(calls.size(), 1u);
    // Free again: drags turn.
    view.Drag(100.0f, 0.0f);
    // Exactly 4 degrees from 0: the drag made during the hold was not saved up, and the scope's
    // slower rate no longer applies.
    EXPECT_FLOAT_EQ(control.TargetYRot(), 4.0f);
}

TEST(HunterView, OnShotWithoutCompletionStillReturnsControl) {
    View view;
    // An empty completion has to be skipped when the hold ends. The scope was never opened here
    // either, so the hold does not depend on it.
    view.control->OnShot({});
    view.Step(static_cast<int>(0.3f / kDt) + 2);
    EXPECT_TRUE(view.control->canControl);
}

TEST(HunterView, LookSensitivityScalesTheTurnAndInvertFlipsTheVerticalAtOnce) {
    struct Case {
        const char* name;
        float sensitivity;
        bool invert;
        float yaw, pitch;  // degrees turned by one drag
    };
    // rotationSpeed 2: a drag of 50 px right and 50 px up turns 2 degrees right and 2 up (pitch -2).
    const Case cases[] = {
        {"as shipped", 1.0f, false, 2.0f, -2.0f},
        {"twice as fast", 2.0f, false, 4.0f, -4.0f},
        {"inverted", 1.0f, true, 2.0f, 2.0f},
        {"half as fast, inverted", 0.5f, true, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View view;
        game::GameManager& gm = view.engine.CreateGameObject("GameManager").AddComponent<game::GameManager>();
        gm.set_enabled(false);  // no start-up sequence: only the choices are wanted
        view.Step();
        game::HunterCameraControl& control = *view.control;
        control.InitRot({10.0f, 90.0f, 0.0f});
        view.Drag(50.0f, 50.0f);
        EXPECT_FLOAT_EQ(control.TargetYRot(), 92.0f);
        EXPECT_FLOAT_EQ(control.TargetXRot(), 8.0f);
        // The choice is read on every frame: no restart needed.
        gm.controls.lookSensitivity = c.sensitivity;
        gm.controls.invertLook = c.invert;
        view.Drag(50.0f, 50.0f);
        EXPECT_FLOAT_EQ(control.TargetYRot(), 92.0f + c.yaw);
        EXPECT_FLOAT_EQ(control.TargetXRot(), 8.0f + c.pitch);
    }
}

}  // namespace

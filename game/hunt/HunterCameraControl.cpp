/*
 * Turns drag on the aim touchpad into the hunter's view rotation and switches between the normal
 * and the scope camera. Each frame the drag moves a clamped target pitch and yaw, and the shown
 * angles ease toward it before they reach the transform. InitRot must come before InitBounds,
 * which measures from the target. canControl gates both Rotate and OnShot, so a shot freezes the
 * view until its delayed call has run.
 */
#include "game/hunt/HunterCameraControl.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/TouchPad.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/TweenManager.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameManager.h"
#include "game/hunt/CameraManager.h"

namespace game {

namespace {

void ChangeCamera(engine::VirtualCamera* cam, float blendTime) {
    if (!cam) return;
    if (CameraManager* manager = CameraManager::Instance()) manager->ChangeActiveCamera(*cam, blendTime);
}

}  // namespace

void HunterCameraControl::Awake() { Instance = this; }

// The template fills vCam after the component is made, so the first switch waits for Start.
void HunterCameraControl::Start() { ChangeCamera(vCam.get(), -1.0f); }

void HunterCameraControl::OnDestroy() {
    // A control already replaced in Instance leaves the newer one registered.
    if (Instance == this) Instance.reset();
}

void HunterCameraControl::Update() {
    if (canControl) Rotate();
}

void HunterCameraControl::Rotate() {
    const engine::Input& input = engine().Subsystem<engine::Input>();
    const float v = input.GetAxis(engine::TouchPad::kVerticalAim);
    const float h = input.GetAxis(engine::TouchPad::kHorizontalAim);
    const float speed = TurnSpeed();

    // Dragging up lowers the pitch angle, which tilts the view up (down when inverted).
    _targetXRot = std::clamp(_targetXRot - PitchSign() * v * speed / kPixelsPerDegree, _minXRot, _maxXRot);
    // At rotationSpeed 5 and sensitivity 1, a drag of 100 pixels turns the target by 100 * 5 / 50
    // = 10 degrees, or by 3 while aiming.
    _targetYRot = std::clamp(_targetYRot + h * speed / kPixelsPerDegree, _minYRot, _maxYRot);

    // At 60 frames per second t is 15 / 60 = 0.25. Frames longer than 1/15 s are capped at 1,
    // otherwise the angles would overshoot the target.
    const float t = std::clamp(engine().time().deltaTime() * kLerpRate, 0.0f, 1.0f);
    _xRotLerp += (_targetXRot - _xRotLerp) * t;
    _yRotLerp += (_targetYRot - _yRotLerp) * t;

    engine::Transform& tr = Transform();
    tr.set_eulerAngles({_xRotLerp, _yRotLerp, tr.eulerAngles().z});
}

// Read every frame, so a change in the settings applies at once.
float HunterCameraControl::TurnSpeed() const {
    const GameManager* gm = GameManager::Instance();
    const float sensitivity = gm ? gm->controls.lookSensitivity : 1.0f;
    return rotationSpeed * sensitivity * (_isAiming ? kAimSpeedFactor : 1.0f);
}

float HunterCameraControl::PitchSign() const {
    const GameManager* gm = GameManager::Instance();
    return gm && gm->controls.invertLook ? -1.0f : 1.0f;
}

void HunterCameraControl::InitRot(engine::Vector3 rot) {
    Transform().set_eulerAngles(rot);
    _targetXRot = _xRotLerp = rot.x;
    _targetYRot = _yRotLerp = rot.y;
}

void HunterCameraControl::InitBounds(float minXRot, float maxXRot, float minYRot, float maxYRot) {
    // With a target pitch of 5, offsets of -10 and 10 give bounds of -5 and 15. A second call
    // measures from wherever the target is by then.
    _minXRot = _targetXRot + minXRot;
    _maxXRot = _targetXRot + maxXRot;
    _minYRot = _targetYRot + minYRot;
    _maxYRot = _targetYRot + maxYRot;
}

void HunterCameraControl::StartAiming() {
    ChangeCamera(aimVCam.get(), kAimBlendTime);
    _isAiming = true;
    if (EventGlobalManager* hub = Evm()) hub->OnScoped.Dispatch(true);
}

void HunterCameraControl::StopAiming() {
    ChangeCamera(vCam.get(), kAimBlendTime);
    _isAiming = false;
    if (EventGlobalManager* hub = Evm()) hub->OnScoped.Dispatch(false);
}

void HunterCameraControl::OnShot(std::function<void()> onComplete) {
    // A refused shot also drops its onComplete, which then never runs.
    if (!canControl) return;
    canControl = false;
    const engine::Ref<HunterCameraControl> self(this);
    engine()
        .tweens()
        .DelayedCall(kShotHoldTime,
                     [self, onComplete = std::move(onComplete)] {
                         if (!self) return;
                         self->StopAiming();
                         if (onComplete) onComplete();
                         // onComplete may destroy this object, hence the second test. Control
                         // comes back only after it, so an OnShot made inside the callback is
                         // ignored.
                         if (self) self->canControl = true;
                     })
        .SetTarget(*this);
}

}  // namespace game

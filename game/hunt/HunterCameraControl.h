#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/core/QoBehaviour.h"

namespace engine {
class VirtualCamera;
}  // namespace engine

namespace game {

// The hunter's view: the rotation of this object's transform is where the
// player looks. A drag on the aim touchpad turns it (slower in the scope);
// the target rotation is clamped to bounds around the map's initial rotation
// and the shown rotation eases toward it.
class HunterCameraControl : public QoBehaviour {
public:
    // Share of the turning speed kept while scoped.
    static constexpr float kAimSpeedFactor = 0.3f;
    // Axis pixels per degree at rotationSpeed 1.
    static constexpr float kPixelsPerDegree = 50.0f;
    // Smoothing rate of the shown rotation, per second.
    static constexpr float kLerpRate = 15.0f;
    static constexpr float kAimBlendTime = 0.1f;
    // How long the view holds still on a shot before it leaves the scope.
    static constexpr float kShotHoldTime = 0.3f;

    static inline engine::Ref<HunterCameraControl> Instance;

    engine::Ref<engine::VirtualCamera> vCam;
    // Its narrower field of view is the scope's magnification.
    engine::Ref<engine::VirtualCamera> aimVCam;
    float rotationSpeed = 1.0f;
    bool canControl = true;

    void InitRot(engine::Vector3 rot);
    // Offsets from the current target rotation (call InitRot first).
    void InitBounds(float minXRot, float maxXRot, float minYRot, float maxYRot);
    void StartAiming();
    void StopAiming();
    // Freezes the view for a moment, then leaves the scope and runs `onComplete`.
    // Ignored while the view is already frozen.
    void OnShot(std::function<void()> onComplete);

    bool IsAiming() const { return _isAiming; }
    // Degrees per kPixelsPerDegree of drag now: rotationSpeed times the player's look
    // sensitivity, less in the scope.
    float TurnSpeed() const;
    // 1, or -1 when the player inverted the vertical look.
    float PitchSign() const;
    float TargetXRot() const { return _targetXRot; }
    float TargetYRot() const { return _targetYRot; }
    float XRotLerp() const { return _xRotLerp; }
    float YRotLerp() const { return _yRotLerp; }
    float MinXRot() const { return _minXRot; }
    float MaxXRot() const { return _maxXRot; }
    float MinYRot() const { return _minYRot; }
    float MaxYRot() const { return _maxYRot; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Rotate();

    bool _isAiming = false;
    float _targetXRot = 0.0f;
    float _targetYRot = 0.0f;
    float _xRotLerp = 0.0f;
    float _yRotLerp = 0.0f;
    // Open until InitBounds: the view turns freely.
    float _minXRot = -360.0f;
    float _maxXRot = 360.0f;
    float _minYRot = -720.0f;
    float _maxYRot = 720.0f;
};

}  // namespace game

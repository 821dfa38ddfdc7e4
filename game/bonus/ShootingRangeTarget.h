#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/core/QoBehaviour.h"

namespace engine {
class AnimationClip;
class ClipPlayer;
class Transform;
}  // namespace engine

namespace game {

class Target;

// A target of the shooting range. On its first frame it either stands still at a
// random point of its rail or slides along the rail at a random speed r, and is
// worth (r / 2 + 1) times its base money. It freezes while a finishing bullet
// flies and falls over when hit.
class ShootingRangeTarget : public QoBehaviour {
public:
    // The range of the speed factor r.
    static constexpr float kMinSpeed = 0.5f;
    static constexpr float kMaxSpeed = 1.5f;

    // Set by the target template.
    engine::Ref<Target> target;
    engine::Ref<engine::ClipPlayer> soloAnimation;
    std::shared_ptr<const engine::AnimationClip> idle, moving, killed;
    // The body that a standing target places on its rail (the moving clip slides it).
    engine::Ref<engine::Transform> targetTrans;
    // The two ends of the rail.
    engine::Ref<engine::Transform> min, max;
    int baseRewardValue = 10;

    // round((r * 0.5 + 1) * baseRewardValue), halves to the even neighbour.
    static int RewardFor(int baseRewardValue, float r);

    // The first frame's choice, with the draws given: moving or standing, the
    // speed factor r, and the rail point u (0 at min, 1 at max) of a standing one.
    void Setup(bool isMoving, float r, float u);
    // Target.onGetHit: the fall at speed 1, the reward sound; later shots pass it by.
    void GetHit();
    // Hub relays: frozen while the finishing bullet flies, speed restored after.
    void OnLastShotStart();
    void OnLastShotEnd();

    bool IsMoving() const { return _isMoving; }
    bool IsHit() const { return _isHit; }
    float SpeedFactor() const { return _speedFactor; }
    float CurrentSpeed() const { return _currentSpeed; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Play(const std::shared_ptr<const engine::AnimationClip>& clip, float speed);

    float _currentSpeed = 1.0f;
    float _speedFactor = 1.0f;
    bool _isMoving = false;
    bool _isHit = false;
};

}  // namespace game

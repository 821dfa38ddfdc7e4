#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/core/QoBehaviour.h"
#include "game/data/GunSkin.h"

namespace engine {
class AimRig;
class Animator;
class Transform;
class VirtualCamera;
}  // namespace engine

namespace game {

class Character;
class Gun;
class GunLaser;

// The hide mode's computer hunter. It stands at the map's perch and carries out
// the round controller's decisions: it swings its aim at a point, holds it,
// fires one real shot along its laser and resolves what that shot hit. It also
// owns the three cameras the hide round is watched through.
class BotHunter : public QoBehaviour {
public:
    // Filled by BotHunterTemplate.
    engine::Ref<engine::Animator> animator;
    engine::Ref<Gun> gun;
    engine::Ref<GunLaser> gunLaser;
    // The aim rig keeps the gun pointed at it: moving it swings the aim.
    engine::Ref<engine::Transform> aimTarget;
    // Its weight blends the hunter from the lowered pose (0) to aiming (1).
    engine::Ref<engine::AimRig> aimRigLayout;
    engine::Ref<engine::VirtualCamera> botHunterVCam, characterLookVCam, characterSpecVCam;
    // The hunter's own camera looks at the aim target, but never more than
    // viewMaxLookUp degrees above level: a high miss would show only sky.
    float viewMaxLookUp = 90.0f;

    static constexpr float kAimPoseTime = 0.3f, kLookWidth = 14.0f, kSpecWidth = 8.0f, kBulletTime = 2.0f;
    static constexpr const char* kLoseTrigger = "Lose";
    // The skin the hunter always carries.
    static constexpr GunSkin kSkin = GunSkin::Sniper1;

    // Set while an aim-and-shoot action is running; the hunt routine polls it.
    bool IsShooting = false;

    // Lowered pose, laser hidden, the sniper skin on the gun, and the aim
    // target's place remembered for Spectate.
    void Init();
    void SetLaserVisible(bool visible);
    // Raises the gun (rig weight to 1 over kAimPoseTime); the laser shows when it is up.
    void AimPose();
    // The look camera on `character`, kLookWidth x its local scale across, made live.
    void LookAtCharacter(engine::Transform& character);
    // The spectator camera on `character`, kSpecWidth x its local scale across, made live.
    void SpecCharacter(engine::Transform& character);
    // The hunter's own camera made live; any tween on the aim target (the
    // tutorial sweep) stops where it is and the target goes back to its place.
    void Spectate();
    // IsShooting, then: aim target to `aimPos` over `lookTime` (in-out sine),
    // hold `aimTime`, Shot.
    void AimAndShot(engine::Vector3 aimPos, float lookTime, float aimTime);
    // One shot along the laser. A hit hider is reported (killCharacter, else the
    // round controller); the player's hider dies when the bullet arrives
    // kBulletTime later, a computer hider at once. IsShooting clears when the
    // shot is over.
    void Shot();
    // Laser off, the "Lose" animation, rig weight back to 0 over kAimPoseTime.
    void Lose();

    Gun* GetGun() const;
    engine::Transform* AimTarget() const;
    // Where Init found the aim target.
    const engine::Vector3& AimTargetInitPos() const { return _aimTargetInitPos; }

    // Who is told of a hit; empty: HideGameController::Instance. (tests)
    std::function<void(Character&, bool& isPlayer)> killCharacter;

protected:
    void LateUpdate() override;

private:
    void ReportKill(Character& character, bool& isPlayer);
    void TweenRigWeight(float to, std::function<void()> onComplete);
    // Whether the beam is drawn; the laser's shown or hidden state is apart.
    void DrawLaser(bool draw);
    void ShowCamera(engine::VirtualCamera* cam, engine::Transform& character, float width);

    engine::Vector3 _aimTargetInitPos{};
};

}  // namespace game

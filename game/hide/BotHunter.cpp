/*
 * Performs the hunter's side of a hide round: it poses, aims, fires and switches the cameras.
 * AimAndShot queues the swing, the hold and Shot as one sequence; Shot takes its ray from the
 * laser, reports a hit through ReportKill and then applies it at once or when the bullet lands.
 * IsShooting spans all of this and is cleared on each way out of Shot. Init has to run before
 * Spectate, which relies on the aim position stored there. Callbacks that run later hold Refs, so
 * they do nothing once their object is gone.
 */
#include "game/hide/BotHunter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/AimRig.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/cosmetics/GunSkinManager.h"
#include "game/hide/HideGameController.h"
#include "game/hunt/Bullet.h"
#include "game/hunt/CameraManager.h"
#include "game/hunt/Character.h"
#include "game/hunt/Gun.h"
#include "game/hunt/GunLaser.h"
#include "game/hunt/ITarget.h"
#include "game/hunt/SpeedLineController.h"

namespace game {

namespace {

// The camera system's authored default blend.
constexpr float kDefaultBlend = -1.0f;

void MakeLive(engine::VirtualCamera& cam) {
    if (CameraManager* cameras = CameraManager::Instance()) cameras->ChangeActiveCamera(cam, kDefaultBlend);
}

}  // namespace

// The weight is set directly, with no tween, so the hunter starts lowered. Until the last step has
// run the stored position is zero, and Spectate would send the aim target to the origin.
void BotHunter::Init() {
    if (engine::AimRig* rig = aimRigLayout.get()) rig->set_weight(0.0f);
    SetLaserVisible(false);
    if (Gun* g = gun.get())
        if (GunSkinManager* skins = g->SkinManager()) skins->SetSkin(kSkin);
    if (engine::Transform* target = aimTarget.get()) _aimTargetInitPos = target->position();
}

void BotHunter::SetLaserVisible(bool visible) {
    if (GunLaser* laser = gunLaser.get()) laser->gameObject().SetActive(visible);
}

// Switches only the line and leaves the laser object's active state alone, so AimAndShot can bring
// the beam back after a bullet flight without touching SetLaserVisible.
void BotHunter::DrawLaser(bool draw) {
    if (GunLaser* laser = gunLaser.get())
        if (engine::LineRenderer* line = laser->laserLine.get()) line->set_enabled(draw);
}

// Without a rig the callback runs at once, so AimPose still shows the laser.
void BotHunter::TweenRigWeight(float to, std::function<void()> onComplete) {
    engine::AimRig* rig = aimRigLayout.get();
    if (!rig) {
        if (onComplete) onComplete();
        return;
    }
    // The tween reads and writes through this Ref on later frames, when the rig may be gone.
    const engine::Ref<engine::AimRig> ref(rig);
    engine::Tween tween = engine().tweens().To([ref] { return ref ? ref->weight() : 0.0f; },
                                               [ref](float w) {
                                                   if (ref) ref->set_weight(w);
                                               },
                                               to, kAimPoseTime);
    tween.SetTarget(*rig);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

void BotHunter::AimPose() {
    TweenRigWeight(1.0f, [self = engine::Ref<BotHunter>(this)] {
        if (self) self->SetLaserVisible(true);
    });
}

// Only the x scale counts: the look width of 14 on a character scaled 1.5 gives 21. The camera is
// set up before it goes live, so it does not start on the previous character. Without a camera the
// current view stays.
void BotHunter::ShowCamera(engine::VirtualCamera* cam, engine::Transform& character, float width) {
    if (!cam) return;
    cam->set_lookAt(&character);
    cam->followZoom().width = width * character.localScale().x;
    MakeLive(*cam);
}

void BotHunter::LookAtCharacter(engine::Transform& character) {
    ShowCamera(characterLookVCam.get(), character, kLookWidth);
}

void BotHunter::SpecCharacter(engine::Transform& character) {
    ShowCamera(characterSpecVCam.get(), character, kSpecWidth);
}

void BotHunter::Spectate() {
    if (engine::VirtualCamera* cam = botHunterVCam.get()) MakeLive(*cam);
    if (engine::Transform* target = aimTarget.get()) {
        // The kill comes first, or a running tween would move the target away again on its next
        // step.
        engine::DOKill(*target);
        target->set_position(_aimTargetInitPos);
    }
}

// With a lookTime of 1 and an aimTime of 0.5 the shot falls 1.5 seconds after the call. A missing
// aim target is replaced by a pause of the same length, so the timing holds.
void BotHunter::AimAndShot(engine::Vector3 aimPos, float lookTime, float aimTime) {
    IsShooting = true;
    DrawLaser(true);
    engine::Sequence sequence = engine().tweens().NewSequence();
    if (engine::Transform* target = aimTarget.get())
        sequence.Append(engine::DOMove(*target, aimPos, lookTime).SetEase(engine::Ease::InOutSine));
    else
        sequence.AppendInterval(lookTime);
    sequence.AppendInterval(aimTime);
    sequence.AppendCallback([self = engine::Ref<BotHunter>(this)] {
        if (self) self->Shot();
    });
    // Gone with the hunter; Spectate's kill on the aim target leaves a shot in progress alone.
    sequence.SetTarget(*this);
}

// A set killCharacter replaces the round controller entirely. If neither is there, isPlayer keeps
// the caller's false and the victim is handled as a computer hider.
void BotHunter::ReportKill(Character& character, bool& isPlayer) {
    if (killCharacter) {
        killCharacter(character, isPlayer);
        return;
    }
    if (HideGameController* round = HideGameController::Instance.get()) round->KillCharacter(character, isPlayer);
}

void BotHunter::Shot() {
    Gun* g = gun.get();
    GunLaser* laser = gunLaser.get();
    if (!g || !laser) {
        IsShooting = false;
        return;
    }
    const engine::Ray ray = laser->GetShotRay();
    engine::RaycastHit hit;
    bool hasHit = false;
    ITarget* hitTarget = nullptr;
    g->Shot(ray, hit, hasHit, hitTarget);

    // A hit on a target that is not a Character ends the shot just as a miss does.
    auto* character = hasHit ? dynamic_cast<Character*>(hitTarget) : nullptr;
    if (!character) {
        IsShooting = false;
        return;
    }
    bool isPlayer = false;
    ReportKill(*character, isPlayer);
    const engine::Ref<BotHunter> self(this);
    // The hit's details are copied because this may run after Shot has returned. If the victim is
    // gone by then, IsShooting is still cleared and the hunt routine does not wait forever.
    auto applyHit = [self, victim = engine::Ref<Character>(character), bone = hit.rigidbody, point = hit.point,
                     direction = ray.direction()] {
        if (victim) victim->GetHit(bone.get(), point, direction);
        if (self) self->IsShooting = false;
    };
    if (!isPlayer) {
        applyHit();
        return;
    }
    if (SpeedLineController* lines = SpeedLineController::Instance()) lines->SetSpeedLineVisible(true);
    Bullet* bullet = g->SpawnBullet(ray.direction());
    if (!bullet) {
        applyHit();  // a skin without a bullet still kills
        return;
    }
    // The bullet's camera rides down the laser's line, where the beam would fill
    // the view: it is not drawn until the next aim.
    DrawLaser(false);
    bullet->Move(hit.point, kBulletTime, std::move(applyHit));
}

void BotHunter::Lose() {
    SetLaserVisible(false);
    if (engine::Animator* a = animator.get()) a->SetTrigger(kLoseTrigger);
    TweenRigWeight(0.0f, nullptr);
}

void BotHunter::LateUpdate() {
    const engine::Transform* target = aimTarget.get();
    engine::VirtualCamera* cam = botHunterVCam.get();
    if (!target || !cam) return;
    // Starts each frame without an offset, so the correction is worked out afresh and does not add
    // up.
    cam->set_lookAtOffset(engine::Vector3::zero());
    const engine::Vector3 eye = cam->State().position;
    const engine::Vector3 at = target->position();
    const float across = engine::Vector3(at.x - eye.x, 0.0f, at.z - eye.z).magnitude();
    // The highest point the camera may look at, at the target's level distance. With the eye at 2,
    // a distance of 10 and a limit of 30 degrees it is about 7.77: a target at 9 gets an offset of
    // -1.23, while one at 5 gets 0, since the view is only ever lowered.
    const float highest = eye.y + across * std::tan(viewMaxLookUp * engine::Mathf::Deg2Rad);
    cam->set_lookAtOffset({0.0f, std::min(0.0f, highest - at.y), 0.0f});
}

Gun* BotHunter::GetGun() const { return gun.get(); }

engine::Transform* BotHunter::AimTarget() const { return aimTarget.get(); }

}  // namespace game

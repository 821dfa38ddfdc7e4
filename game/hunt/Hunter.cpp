/*
 * Turns a press of the trigger into a shot along the centre of the screen and decides how its
 * result plays out. Shot lets the gun find what was hit, reports the victim to the running round,
 * and learns from it whether that was the last one. An ordinary shot hurts the victim at once and
 * reloads after the camera's hold; the last one shows speed lines and sends a visible bullet that
 * delivers the hit on arrival.
 */
#include "game/hunt/Hunter.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/core/EventGlobalManager.h"
#include "game/hunt/Bullet.h"
#include "game/hunt/Character.h"
#include "game/hunt/CharacterTemplate.h"
#include "game/hunt/Gun.h"
#include "game/hunt/HuntGameController.h"
#include "game/hunt/HunterCameraControl.h"
#include "game/hunt/LevelKey.h"
#include "game/hunt/SpeedLineController.h"
#include "game/hunt/Target.h"
#include "game/hunt/TargetRound.h"

namespace game {

namespace {

// The object a hit counts for: the body's when the collider has one, else the collider's own.
bool IsHeadHit(const engine::RaycastHit& hit) {
    const engine::GameObject* hitObject = nullptr;
    if (const engine::Rigidbody* body = hit.rigidbody.get())
        hitObject = &body->gameObject();
    else if (const engine::Collider* collider = hit.collider.get())
        hitObject = &collider->gameObject();
    return hitObject && hitObject->CompareTag(CharacterTemplate::kHeadTag);
}

// What the shot does to its victim, when the victim is still there.
struct HitEffect {
    // Held as Refs because the last shot's effect waits for the bullet to arrive, and the victim
    // may be destroyed before then.
    engine::Ref<Character> character;
    engine::Ref<Target> target;
    engine::Ref<engine::Rigidbody> bone;
    engine::Vector3 point;
    engine::Vector3 direction;

    explicit operator bool() const { return character || target; }
    // Looks the victim up again when it runs; if it has gone since the shot, nothing happens.
    void operator()() const {
        if (Character* victim = character.get())
            victim->GetHit(bone.get(), point, direction);
        else if (Target* hitTarget = target.get())
            hitTarget->GetHit(point, direction);
    }
};

}  // namespace

void Hunter::Awake() {
    SingletonDestroy<Hunter>::Awake();
    _mainCamera = engine::Camera::main(engine());
}

engine::Camera* Hunter::MainCamera() {
    // Looks again when the stored camera is missing, whether it was not there yet in Awake or has
    // since been destroyed.
    if (!_mainCamera) _mainCamera = engine::Camera::main(engine());
    return _mainCamera.get();
}

void Hunter::Aim() {
    if (HunterCameraControl* control = cameraControl.get()) control->StartAiming();
    if (Gun* g = gun.get()) g->SetVisibility(false);
}

void Hunter::Shot(std::function<void()> onComplete, bool& isLastShot) {
    isLastShot = false;
    engine::Camera* cam = MainCamera();
    Gun* g = gun.get();
    if (!cam || !g) {
        // The caller still gets its completion call when no shot can be made, so whatever waits on
        // it is not left hanging.
        if (onComplete) onComplete();
        return;
    }
    // The centre of the screen, where the scope's reticle is.
    const engine::Ray ray = cam->ScreenPointToRay(
        engine::Vector2(static_cast<float>(cam->pixelWidth()) * 0.5f, static_cast<float>(cam->pixelHeight()) * 0.5f));

    engine::RaycastHit hit;
    bool hasHit = false;
    ITarget* hitTarget = nullptr;
    g->Shot(ray, hit, hasHit, hitTarget);

    bool isLast = false;
    float bulletTime = kCharacterBulletTime;
    HitEffect hitEffect;
    if (hasHit && hitTarget) {
        const bool isHead = IsHeadHit(hit);
        hitEffect.point = hit.point;
        hitEffect.direction = ray.direction();
        if (auto* character = dynamic_cast<Character*>(hitTarget)) {
            // The round counts the kill before the victim is hurt, because isLast decides whether
            // the hit lands now or with the bullet. Without a running round, isLast stays false
            // and the shot ends as an ordinary one.
            if (HuntGameController* round = HuntGameController::Instance.get())
                round->KillCharacter(*character, isHead, isLast);
            hitEffect.character = engine::Ref<Character>(character);
            hitEffect.bone = hit.rigidbody;
        } else if (auto* key = dynamic_cast<LevelKey*>(hitTarget)) {
            // A key is collected on the spot. It sets neither a hit effect nor isLast, so the shot
            // goes on to the usual hold and reload.
            key->Collect();
        } else if (auto* target = dynamic_cast<Target*>(hitTarget)) {
            if (TargetRound* range = TargetRound::Instance.get()) range->KillTarget(*target, isHead, isLast);
            bulletTime = kTargetBulletTime;
            hitEffect.target = engine::Ref<Target>(target);
        }
    }

    if (isLast) {
        if (SpeedLineController* lines = SpeedLineController::Instance()) lines->SetSpeedLineVisible(true);
        g->SetVisibility(true);
        // Completion comes at once here instead of after the camera's hold, and this path does not
        // reload the gun.
        if (onComplete) onComplete();
        if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnScoped.Dispatch(false);
        if (Bullet* bullet = g->SpawnBullet(ray.direction())) {
            std::function<void()> onArrival;
            // Left empty when there is no victim to hurt, so the bullet then flies without an
            // arrival call.
            if (hitEffect) onArrival = hitEffect;
            bullet->Move(hit.point, bulletTime, std::move(onArrival));
        } else if (hitEffect) {
            hitEffect();  // a skin without a bullet still kills
        }
        // Set only now, so onComplete, which has already run above, still finds the flag false if
        // it reads it.
        isLastShot = true;
        return;
    }

    // Not the last: the victim falls at once, with no closure made for it.
    if (hitEffect) hitEffect();
    // The camera control may run the closure later, so the gun is held by a Ref and checked again
    // before it is shown and reloaded. A miss passes through here too and also reloads.
    const engine::Ref<Gun> shooter(g);
    auto afterHold = [onComplete = std::move(onComplete), shooter] {
        if (onComplete) onComplete();
        if (Gun* gunNow = shooter.get()) {
            gunNow->SetVisibility(true);
            gunNow->Reload();
        }
    };
    // With no camera control there is no hold to wait for, and the closure runs straight away so
    // that the gun still comes back.
    if (HunterCameraControl* control = cameraControl.get())
        control->OnShot(std::move(afterHold));
    else
        afterHold();
}

}  // namespace game

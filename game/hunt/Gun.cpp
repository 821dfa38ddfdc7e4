/*
 * Resolves a hunter's shot and supplies the skin-dependent parts of the gun. Shot casts a sphere,
 * sorts the result into target, scenery or miss, and reports it through its out parameters;
 * killing is left to the caller. Muzzle, animator and bullet are looked up in the skin manager's
 * current skin on each call, so a skin change takes effect at once and nothing here has to be
 * refreshed. Without a manager or skin those lookups give null or an empty Prefab, and the methods
 * built on them do nothing.
 */
#include "game/hunt/Gun.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/CameraShake.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/AnimatorParam.h"
#include "game/core/GameLayer.h"
#include "game/core/SimplePool.h"
#include "game/cosmetics/GunSkinData.h"
#include "game/cosmetics/GunSkinManager.h"
#include "game/hunt/Bullet.h"
#include "game/hunt/ITarget.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/QoVibrate.h"

namespace game {

namespace {

// BulletPrefab returns a reference, so the case without a skin needs an object that outlives the
// call.
const Prefab kNoPrefab;

GunSkinData* SkinOf(const engine::Ref<GunSkinManager>& manager) { return manager ? manager->CurrentSkin() : nullptr; }

// Silent when the name is empty, no AudioAssistant exists or the clip is not found.
void PlayClip(const std::string& name) {
    if (name.empty()) return;
    AudioAssistant* audio = AudioAssistant::Instance();
    if (!audio) return;
    if (auto clip = audio->Clip(name)) AudioAssistant::Shot(clip);
}

}  // namespace

void Gun::Shot(const engine::Ray& ray, engine::RaycastHit& hit, bool& hasHit, ITarget*& hitTarget) {
    hitTarget = nullptr;
    // Cleared first, so a caller that reuses its variables sees nothing from the previous shot
    // after a miss.
    hit = engine::RaycastHit{};
    hasHit = engine::Physics::SphereCast(engine(), ray, kShotRadius, hit);
    if (hasHit) {
        engine::GameObject* hitObject = hit.gameObject();
        // The layer decides, not the component: an object on the target layer without an ITarget
        // above it gives hasHit true and hitTarget null, with no impact or pulse.
        if (hitObject && hitObject->layer() == GameLayer::Target()) {
            // The kill is the caller's; a target hit has no impact and no pulse here.
            hitTarget = hitObject->GetComponentInParent<ITarget>();
        } else {
            if (hitFxPrefab) {
                engine::GameObject* fx =
                    SimplePool::Spawn(hitFxPrefab, hit.point, engine::Quaternion::LookRotation(hit.normal));
                if (fx)
                    if (auto* particles = fx->GetComponent<engine::ParticleSystem>()) particles->Play();
            }
            QoVibrate::Haptic(QoHapticTypes::Failure);
        }
    } else {
        QoVibrate::Haptic(QoHapticTypes::Failure);
    }
    // Outside the branches, because sound and recoil belong to the shot and not to its result.
    if (skinManager)
        if (const auto& config = skinManager->CurrentSkinConfig()) PlayClip(config->shotSound);
    if (impulseSource) impulseSource->GenerateImpulse();
}

void Gun::SetVisibility(bool visible) {
    // Switches the model's object only; the gun's own object stays active.
    if (engine::Animator* animator = Animator()) animator->gameObject().SetActive(visible);
}

void Gun::PrepareSounds() {
    if (skinManager)
        if (const auto& config = skinManager->CurrentSkinConfig()) AudioAssistant::Prepare(config->shotSound);
}

void Gun::Reload() {
    engine::Animator* animator = Animator();
    // An animator without a controller (a bare model) has nothing to play.
    if (animator && animator->controller()) animator->SetTrigger(AnimatorParam::Reload);
}

Bullet* Gun::SpawnBullet(engine::Vector3 direction) {
    engine::Transform* muzzle = ShotPoint();
    const Prefab& prefab = BulletPrefab();
    // Checked before anything is made, so a skin lacking either part leaves no stray object
    // behind.
    if (!muzzle || !prefab) return nullptr;
    engine::GameObject* made = prefab.Instantiate(engine(), muzzle->position(),
                                                  engine::Quaternion::LookRotation(direction, engine::Vector3::up()));
    return made ? made->GetComponent<Bullet>() : nullptr;
}

engine::Transform* Gun::ShotPoint() const {
    GunSkinData* skin = SkinOf(skinManager);
    return skin ? skin->shootPoint.get() : nullptr;
}

engine::Animator* Gun::Animator() const {
    GunSkinData* skin = SkinOf(skinManager);
    return skin ? skin->animator.get() : nullptr;
}

const Prefab& Gun::BulletPrefab() const {
    GunSkinData* skin = SkinOf(skinManager);
    return skin ? skin->bulletPrefab : kNoPrefab;
}

}  // namespace game

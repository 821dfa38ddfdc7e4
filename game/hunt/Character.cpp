/*
 * Poses and colours a hider, rates how suspicious it looks, makes it glow for night vision and
 * turns it into a ragdoll when shot. SetPose and SetMaterial keep the configuration they apply,
 * and SusProbability later compares those two with the fitting lists. SetMaterial, SetNightGlow
 * and GetHit all write the material of the same parts, so switching the glow off must respect
 * whatever was put on since. GetHit marks the character dead first, which bars any new glow, and
 * books the body's switch-off last.
 */
#include "game/hunt/Character.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameLayer.h"
#include "game/core/GameManager.h"
#include "game/core/SimplePool.h"
#include "game/core/Utils.h"
#include "game/data/ConfigManager.h"
#include "game/data/TypeSound.h"
#include "game/hunt/RagdollController.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/QoVibrate.h"

namespace game {

namespace {

template <class T>
bool Contains(const std::vector<std::shared_ptr<const T>>& list, const std::shared_ptr<const T>& item) {
    // Compares pointers, so a configuration matches only as the same shared object, not as an
    // equal copy.
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The lowest point of a collider, as a height in `root`'s space.
float LowestY(const engine::Collider& collider, const engine::Transform& root) {
    const engine::Transform& t = collider.transform();
    const engine::ColliderShape shape = collider.shape();
    const auto height = [&](const engine::Vector3& local) {
        return root.InverseTransformPoint(t.TransformPoint(local)).y;
    };
    const float rootScale = root.lossyScale().x;
    // Brings the radius into the root's space: a collider scaled 2 under a root scaled 4 gives
    // 0.5. Only the x scales are read, so this relies on uniform scaling.
    const float radiusScale = rootScale != 0.0f ? t.lossyScale().x / rootScale : 1.0f;
    switch (shape.kind) {
        case engine::ColliderShape::Kind::Sphere:
            return height(shape.center) - shape.radius * radiusScale;
        case engine::ColliderShape::Kind::Capsule: {
            engine::Vector3 axis;
            // Half the distance between the centres of the two end caps: height 2 and radius 0.5
            // give 0.5. A capsule shorter than its diameter is clamped to a sphere.
            axis[shape.direction] = std::max(0.0f, shape.height * 0.5f - shape.radius);
            return std::min(height(shape.center + axis), height(shape.center - axis)) - shape.radius * radiusScale;
        }
        case engine::ColliderShape::Kind::Box:
            break;
    }
    float lowest = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the sign on x, y and z, so 0 to 7 visits each corner once;
        // 5 is +x, -y, +z.
        const engine::Vector3 corner((i & 1 ? 0.5f : -0.5f) * shape.size.x, (i & 2 ? 0.5f : -0.5f) * shape.size.y,
                                     (i & 4 ? 0.5f : -0.5f) * shape.size.z);
        lowest = std::min(lowest, height(shape.center + corner));
    }
    return lowest;
}

}  // namespace

void Character::PutOnGround() {
    if (!ragdollController) return;
    engine::Transform& root = Transform();
    float lowest = std::numeric_limits<float>::infinity();
    for (const engine::Collider* collider : gameObject().GetComponentsInChildren<engine::Collider>(true))
        lowest = std::min(lowest, LowestY(*collider, root));
    // Still infinite when there are no colliders; shifting by that would ruin the bone positions.
    if (!std::isfinite(lowest)) return;
    // The top bones carry the rest of the body with them.
    for (const auto& body : ragdollController->rigidbodies) {
        // Only direct children of the root move; shifting a deeper bone too would move it twice.
        if (!body || body->transform().parent() != &root) continue;
        engine::Transform& top = body->transform();
        // The height and the local position are both in the root's space, so they subtract
        // directly: a lowest point of -0.3 raises the body by 0.3, one of 0.2 lowers it by 0.2.
        top.set_localPosition(top.localPosition() - engine::Vector3(0.0f, lowest, 0.0f));
    }
}

void Character::SetPose(std::shared_ptr<const CharacterPoseConfig> poseConfig) {
    if (!poseConfig) return;
    _poseConfig = std::move(poseConfig);
    // A pose names only the bones it turns; the others go back to rest first.
    if (ragdollController) {
        ragdollController->CaptureRestPose();
        ragdollController->ApplyRestPose();
    }
    if (soloAnimation) {
        // The clip lives inside the shared pose configuration.
        soloAnimation->set_clip(std::shared_ptr<const engine::AnimationClip>(_poseConfig, &_poseConfig->poseAnim));
        soloAnimation->SampleNow();
    }
    // Comes last because it measures the colliders where the new pose has put them.
    if (keepOnGround) PutOnGround();
}

void Character::SetMaterial(std::shared_ptr<const CharacterMaterialConfig> matConfig) {
    if (!matConfig) return;
    _matConfig = std::move(matConfig);
    for (const auto& part : rend)
        if (part) part->set_sharedMaterial(_matConfig->mat);
}

void Character::SetNightGlow(bool on) {
    if (!on) {
        // _glow runs in step with rend by index. A part whose material was changed since, by
        // SetMaterial or by death, no longer wears its copy and keeps what it has.
        for (std::size_t i = 0; i < _glow.size() && i < rend.size(); ++i)
            if (engine::MeshRenderer* part = rend[i].get())
                if (part->sharedMaterial() == _glow[i].second) part->set_sharedMaterial(_glow[i].first);
        _glow.clear();
        return;
    }
    // A filled _glow means the glow is already on; going through again would record the glowing
    // copies as the originals.
    if (!_glow.empty() || IsDead() || nightGlow == engine::Color::black()) return;
    for (const auto& ref : rend) {
        engine::MeshRenderer* part = ref.get();
        std::shared_ptr<engine::Material> before = part ? part->sharedMaterial() : nullptr;
        // Cloned because the material is shared: setting emission on the original would light
        // everything else that wears it.
        std::shared_ptr<engine::Material> lit = before ? before->Clone() : nullptr;
        if (lit) {
            lit->emission = nightGlow;
            part->set_sharedMaterial(lit);
        }
        // Added even for a missing part, as a pair of nulls, to keep the indices in step with
        // rend.
        _glow.emplace_back(std::move(before), std::move(lit));
    }
}

void Character::SetInitPoseAndMaterial() {
    if (!canBePlayer) return;
    GameManager* gm = Gm();
    ConfigManager* cfg = Cfg();
    if (!gm || !cfg) return;
    SetPose(gm->data.user.showHideTut ? cfg->gameCfg.terrifyPose : cfg->gameCfg.defaultPose);
    SetMaterial(cfg->gameCfg.defaultMat);
}

float Character::SusProbability() const {
    if (!canBePlayer || !_poseConfig || !_matConfig) return 0.75f;
    // Each fit takes off 0.5: neither gives 1, one of the two gives 0.5, both give 0.
    float p = Contains(fitPoseConfigs, _poseConfig) ? 0.5f : 1.0f;
    if (Contains(fitMaterialConfigs, _matConfig)) p -= 0.5f;
    return p;
}

// The comparison is strict, so a probability of 0 can never come out suspicious. Each call rolls
// anew and advances the engine's random sequence.
bool Character::IsSus() { return engine().random().Range(0.0f, 1.0f) < SusProbability(); }

void Character::SetHighlight(bool isHighlighted) {
    if (!targetHighlightEffect) return;
    targetHighlightEffect->set_highlighted(isHighlighted);
    if (!isHighlighted) return;
    // Cached once: scaling the live value again would compound on every reveal.
    if (_targetFxEndScale < 0.0f) _targetFxEndScale = targetHighlightEffect->targetRingEndScale();
    // An authored end scale of 2 on a character scaled 1.5 gives 3 on every reveal.
    targetHighlightEffect->set_targetRingEndScale(_targetFxEndScale * Transform().localScale().x);
}

engine::Transform* Character::Chest() const { return ragdollController ? ragdollController->chest.get() : nullptr; }

void Character::GetHit(engine::Rigidbody* hitBone, engine::Vector3 hitPoint, engine::Vector3 direction) {
    _isDead = true;
    engine::Transform& self = Transform();

    // Blood at the wound, spraying back toward the shooter.
    if (bloodFxPrefab) {
        const engine::Vector3 back = -direction;
        const engine::Quaternion facing =
            back.sqrMagnitude() > 1e-12f ? engine::Quaternion::LookRotation(back) : engine::Quaternion::identity();
        // A shot without a usable direction has nothing to look along, so the blood then keeps the
        // identity rotation.
        if (engine::GameObject* blood = SimplePool::Spawn(bloodFxPrefab, hitPoint, facing, true)) {
            // As a child of the character, the blood is switched off together with the body.
            blood->transform().SetParent(&self, true);
            if (auto* particles = blood->GetComponent<engine::ParticleSystem>()) particles->Play();
        }
    }

    // A root of the scene, so nothing the map moves drags the falling body along.
    self.SetParent(nullptr, true);

    if (ragdollController) {
        // Ragdoll first, then the push: physics ignores forces on bodies that are still kinematic.
        ragdollController->EnableRagdoll();
        ragdollController->AddForce(direction * kBodyImpulse);
    }
    if (hitBone) hitBone->AddForce(direction * kHitBoneImpulse, engine::ForceMode::Impulse);

    // The offset is added to Dead1, so the yelps must stay consecutive in TypeSound from there on.
    const int yelp = static_cast<int>(TypeSound::Dead1) + engine().random().Range(0, 5);
    AudioAssistant::Shot(static_cast<TypeSound>(yelp));
    QoVibrate::Haptic(QoHapticTypes::RigidImpact);

    // Later shots pass the body by as scenery.
    const int deadLayer = GameLayer::DeadCharacter();
    if (deadLayer >= 0) Utils::ChangeLayersRecursively(self, deadLayer);

    // Replaces a glowing copy as well, so a later glow-off leaves the dead colour alone.
    if (deadMat)
        for (const auto& part : rend)
            if (part) part->set_sharedMaterial(deadMat);

    // Sent once the body is dead, loose and recoloured, so listeners already see the final state.
    if (EventGlobalManager* evm = Evm()) evm->OnHiderKilled.Dispatch();

    // Held by reference and checked, since the body may be destroyed before the delay runs out.
    engine::Ref<engine::GameObject> body(gameObject());
    engine()
        .tweens()
        .DelayedCall(kDeactivateDelay,
                     [body] {
                         if (engine::GameObject* obj = body.get()) obj->SetActive(false);
                     })
        .SetTarget(*this);
}

}  // namespace game

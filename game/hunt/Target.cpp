/*
 * Answers a hit on a range target: GetHit spawns the pooled effect, starts the money label and
 * calls onGetHit last. All hits share one label, so each new hit restarts it.
 */
#include "game/hunt/Target.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/SimplePool.h"
#include "game/core/Utils.h"

namespace game {

void Target::Awake() {
    if (moneyNotifCanvasGroup) moneyNotifCanvasGroup->set_alpha(0.0f);
    _mainCam = engine::Camera::main(engine());
}

void Target::GetHit(engine::Vector3 hitPoint, engine::Vector3 direction) {
    if (hitFxPrefab) {
        const engine::Vector3 back = -direction;
        const engine::Quaternion facing =
            back.sqrMagnitude() > 1e-12f ? engine::Quaternion::LookRotation(back) : engine::Quaternion::identity();
        if (engine::GameObject* fx = SimplePool::Spawn(hitFxPrefab, hitPoint, facing, true))
            if (auto* particles = fx->GetComponent<engine::ParticleSystem>()) particles->Play();
    }
    NotifMoney(hitPoint);
    if (onGetHit) onGetHit();
}

void Target::NotifMoney(engine::Vector3 position) {
    if (moneyText) moneyText->set_text("+" + Utils::ToFormatString(rewardValue));
    engine::CanvasGroup* group = moneyNotifCanvasGroup.get();
    if (!group) return;
    engine::Transform& label = group->transform();
    // A second hit during the fade would otherwise leave the old tweens pulling against the new
    // ones.
    engine::DOKill(*group);
    engine::DOKill(label);
    group->set_alpha(1.0f);
    // The camera may have come after this target.
    if (!_mainCam) _mainCam = engine::Camera::main(engine());
    if (_mainCam) {
        const engine::Vector3 screen = _mainCam->WorldToScreenPoint(position);
        label.set_position({screen.x, screen.y, label.position().z});
    }
    // Relative to the place just set, so it must start after the label is positioned. The rise
    // ends after 0.5 s and the fade goes on for another 0.5 s.
    engine::DOLocalMoveY(label, kNotifRise, kNotifRiseTime).SetRelative();
    engine::DOFade(*group, 0.0f, kNotifFadeTime);
}

}  // namespace game

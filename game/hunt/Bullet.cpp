/*
 * Flies the finishing bullet along a straight line with its own camera, then gives the view back.
 * Move stores the line and starts the tween; while _flying is set, LateUpdate reads that line each
 * frame to place the camera mount and fade the trail. Arrival ends the flight, tells the listeners
 * and the caller, and books ReturnView for later.
 */
#include "game/hunt/Bullet.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/core/EventGlobalManager.h"
#include "game/hunt/CameraManager.h"
#include "game/hunt/HunterCameraControl.h"
#include "game/hunt/SpeedLineController.h"

namespace game {

void Bullet::Move(engine::Vector3 destination, float time, std::function<void()> onComplete) {
    if (EventGlobalManager* hub = Evm()) hub->OnLastShotStart.Dispatch();
    if (engine::VirtualCamera* cam = vCam.get())
        if (CameraManager* cameras = CameraManager::Instance()) {
            // Must be read before the switch below, after which the brain could report the
            // bullet's own camera.
            if (engine::CameraBrain* brain = cameras->cameraBrain.get()) _viewBefore = brain->activeVirtualCamera();
            cameras->ChangeActiveCamera(*cam, kCameraBlend);
        }

    _destination = destination;
    const engine::Vector3 path = destination - transform().position();
    _direction = path.normalized();
    // A short flight keeps the camera at the muzzle rather than behind it.
    _cameraStop = std::min(cameraStopShort, path.magnitude());
    _flying = true;
    _trailFade = 0.0f;
    // The callbacks run later and check this reference, since the bullet may be gone by then.
    engine::Ref<Bullet> self(this);
    engine::DOMove(transform(), destination, time)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, onComplete = std::move(onComplete)] {
            if (Bullet* bullet = self.get()) {
                // One last update at the destination, while _flying still lets it through, so the
                // mount ends at its stop.
                bullet->LateUpdate();
                bullet->_flying = false;
                if (engine::GameObject* body = bullet->model.get()) body->SetActive(false);
                if (EventGlobalManager* hub = bullet->Evm()) hub->OnLastShotEnd.Dispatch();
            }
            if (onComplete) onComplete();
            // Looked up again because onComplete may have destroyed the bullet.
            if (Bullet* bullet = self.get())
                bullet->engine()
                    .tweens()
                    .DelayedCall(kReturnHold,
                                 [self] {
                                     if (Bullet* b = self.get()) b->ReturnView();
                                 })
                    .SetTarget(*bullet);
        });

    // The swing starts from zero and lasts as long as the flight, so it reaches kFollowSwing on
    // arrival.
    if (engine::Transform* follow = vCamFollow.get()) {
        follow->set_localEulerAngles(engine::Vector3::zero());
        engine::DOLocalRotate(*follow, kFollowSwing, time).SetEase(engine::Ease::Linear);
    }
}

void Bullet::LateUpdate() {
    if (!_flying) return;
    // Distance still to fly along the line. With a stop of 3, the mount rides the bullet at 4 left
    // and stays 3 short of the destination from then on.
    const float left = engine::Vector3::Dot(_destination - transform().position(), _direction);
    // The camera's mount holds its place on the line once the bullet is that close.
    if (engine::Transform* follow = vCamFollow.get())
        follow->set_position(left < _cameraStop ? _destination - _direction * _cameraStop : transform().position());
    if (_trailFade >= 1.0f || left >= _cameraStop + trailCutoff) return;
    // The puffs go on being made (the run's random draws stay the same), but
    // fade out of sight, the ones behind with them.
    const float before = 1.0f - _trailFade;
    _trailFade = std::min(1.0f, _trailFade + engine().time().deltaTime() / kTrailFade);
    // Alpha is scaled by the ratio of new to old visibility, so the steps multiply up to 1 -
    // _trailFade of the authored alpha: going from 0.2 to 0.4 faded gives 0.6 / 0.8 = 0.75, and
    // 0.8 * 0.75 = 0.6.
    const float keep = before > 0.0f ? (1.0f - _trailFade) / before : 0.0f;
    for (engine::ParticleSystem* trail : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
        auto& fade = trail->colorOverLifetime();
        if (!fade.enabled) {
            fade.enabled = true;
            fade.start = fade.end = engine::Color::white();
        }
        fade.start.a *= keep;
        fade.end.a *= keep;
    }
}

void Bullet::ReturnView() {
    engine::VirtualCamera* own = vCam.get();
    const HunterCameraControl* hunter = HunterCameraControl::Instance.get();
    // A hunter whose camera is missing gives null here, not _viewBefore, and the view then stays
    // where it is.
    engine::VirtualCamera* view = hunter ? hunter->vCam.get() : _viewBefore.get();
    CameraManager* cameras = CameraManager::Instance();
    // A disabled own camera means another one has been made active; switching now would take the
    // view from it.
    if (!own || !view || view == own || !cameras || !own->enabled()) return;
    cameras->ChangeActiveCamera(*view, kReturnBlend);
    if (SpeedLineController* lines = SpeedLineController::Instance()) lines->SetSpeedLineVisible(false);
}

}  // namespace game

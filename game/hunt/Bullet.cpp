/*
 * Flies a bullet to its destination under its own virtual camera, then gives the view back. Move
 * switches the camera and starts the tween, whose completion hides the model, announces the end,
 * runs the caller's callback and books ReturnView after a hold. The callbacks keep a Ref to the
 * bullet and test it at each step, since it may be gone by then.
 */
#include "game/hunt/Bullet.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraBrain.h"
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
            // Read before the switch below, after which the active camera could be the bullet's
            // own.
            if (engine::CameraBrain* brain = cameras->cameraBrain.get()) _viewBefore = brain->activeVirtualCamera();
            cameras->ChangeActiveCamera(*cam, kCameraBlend);
        }

    engine::Ref<Bullet> self(this);
    engine::DOMove(transform(), destination, time)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, onComplete = std::move(onComplete)] {
            if (Bullet* bullet = self.get()) {
                if (engine::GameObject* body = bullet->model.get()) body->SetActive(false);
                if (EventGlobalManager* hub = bullet->Evm()) hub->OnLastShotEnd.Dispatch();
            }
            // Runs even when the bullet is gone, so the caller still hears of the end. It may also
            // destroy the bullet, which is why `self` is tested again afterwards.
            if (onComplete) onComplete();
            if (Bullet* bullet = self.get())
                bullet->engine()
                    .tweens()
                    .DelayedCall(kReturnHold,
                                 [self] {
                                     if (Bullet* b = self.get()) b->ReturnView();
                                 })
                    .SetTarget(*bullet);
        });

    if (engine::Transform* follow = vCamFollow.get()) {
        // The swing starts from zero, whatever rotation an earlier flight left.
        follow->set_localEulerAngles(engine::Vector3::zero());
        engine::DOLocalRotate(*follow, kFollowSwing, time).SetEase(engine::Ease::Linear);
    }
}

void Bullet::ReturnView() {
    engine::VirtualCamera* own = vCam.get();
    const HunterCameraControl* hunter = HunterCameraControl::Instance.get();
    // The remembered camera is used only when there is no hunter control.
    engine::VirtualCamera* view = hunter ? hunter->vCam.get() : _viewBefore.get();
    CameraManager* cameras = CameraManager::Instance();
    // A disabled bullet camera means there is no view to give back.
    if (!own || !view || view == own || !cameras || !own->enabled()) return;
    cameras->ChangeActiveCamera(*view, kReturnBlend);
    if (SpeedLineController* lines = SpeedLineController::Instance()) lines->SetSpeedLineVisible(false);
}

}  // namespace game

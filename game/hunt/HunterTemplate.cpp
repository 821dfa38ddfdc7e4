/*
 * Describes the rig as a prefab whose builder makes a Hunter root, a view object below it that
 * turns, and both virtual cameras and the gun below the view. The links between them are set as
 * the parts come into being, since Hunter and its view control reach the others through these
 * references and do not search for them.
 */
#include "game/hunt/HunterTemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/VirtualCamera.h"
#include "game/hunt/Gun.h"
#include "game/hunt/GunTemplate.h"
#include "game/hunt/Hunter.h"
#include "game/hunt/HunterCameraControl.h"

namespace game {

namespace {

engine::VirtualCamera& MakeVCam(engine::Engine& engine, engine::Transform& parent, const char* name, float fov) {
    engine::VirtualCamera& cam = engine.CreateGameObject(name, &parent).AddComponent<engine::VirtualCamera>();
    cam.set_fieldOfView(fov);
    cam.set_nearClipPlane(HunterTemplate::kNearClip);
    return cam;
}

}  // namespace

Prefab HunterTemplate::Make(const HunterConfig& config) {
    // The config is captured by value, because the builder can run after the caller's own copy is
    // gone.
    return Prefab(kName, [config](engine::Engine& engine) -> engine::GameObject& {
        engine::GameObject& root = engine.CreateGameObject(kName);
        Hunter& hunter = root.AddComponent<Hunter>();

        engine::GameObject& view = engine.CreateGameObject(kViewName, &root.transform());
        HunterCameraControl& control = view.AddComponent<HunterCameraControl>();
        control.rotationSpeed = config.rotationSpeed;
        control.vCam = &MakeVCam(engine, view.transform(), kVCamName, config.fieldOfView);
        engine::VirtualCamera& aim = MakeVCam(engine, view.transform(), kAimVCamName, config.aimFieldOfView);
        // Off until the scope opens; the normal view goes live first.
        aim.set_enabled(false);
        control.aimVCam = &aim;

        // Placed under the view, so the gun turns with the cameras and gunOffset is measured along
        // the view's own axes.
        Gun& gun = GunTemplate::Build(engine, &view.transform());
        gun.transform().set_localPosition(config.gunOffset);

        hunter.cameraControl = &control;
        hunter.gun = &gun;
        return root;
    });
}

}  // namespace game

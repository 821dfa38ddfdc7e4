#include "game/hunt/GameplayScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "game/cosmetics/GunSkinManager.h"
#include "game/cosmetics/SkinPreviewRig.h"
#include "game/hunt/CameraManager.h"
#include "game/hunt/EnvironmentLightingController.h"
#include "game/hunt/Gun.h"
#include "game/hunt/GunModels.h"
#include "game/hunt/GunTemplate.h"
#include "game/hunt/SpeedLineController.h"
#include "game/services/GadsmeCamera.h"

namespace game {

engine::GameObject& GameplayScene::BuildCommon(engine::Engine& engine) {
    engine::GameObject& cam = engine.CreateGameObject("Main Camera");
    cam.set_tag(kMainCameraTag);
    cam.AddComponent<engine::Camera>();
    CameraManager& cameras = cam.AddComponent<CameraManager>();
    cameras.cameraBrain = &cam.AddComponent<engine::CameraBrain>();
    cam.AddComponent<GadsmeCamera>().Reset();

    // The ambient light and the speed lines are persistent: made by the first
    // gameplay scene, kept by the later ones. Each map brings its own key light.
    if (!engine.FindObjectOfType<EnvironmentLightingController>(true))
        engine.CreateGameObject("EnvironmentLightingController").AddComponent<EnvironmentLightingController>();
    if (!engine.FindObjectOfType<SpeedLineController>(true)) SpeedLineController::Create(engine);

    // Every main screen opens the shop, whose preview shows these models.
    const GunModels& models = GunTemplate::LoadModels(engine);
    SkinPreviewRig::Build(
        engine,
        [&](engine::Transform& parent) -> GunSkinManager& {
            return *GunTemplate::Build(engine, &parent, models).SkinManager();
        },
        [&](engine::Transform& parent) -> BulletTrailSkinManager& {
            return GunTemplate::BuildTrails(engine, &parent, models);
        });
    return cam;
}

}  // namespace game

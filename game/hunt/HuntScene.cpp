#include "game/hunt/HuntScene.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "game/core/GameEnvironment.h"
#include "game/hunt/CameraManager.h"
#include "game/hunt/EnvironmentLightingController.h"
#include "game/hunt/HuntGameController.h"
#include "game/hunt/HunterConfig.h"
#include "game/hunt/HunterTemplate.h"
#include "game/hunt/SpeedLineController.h"

namespace game {

namespace {

constexpr const char* kMainCameraTag = "MainCamera";

}  // namespace

void HuntScene::Build(engine::Engine& engine, engine::Scene& /*scene*/) {
    engine::GameObject& cam = engine.CreateGameObject("Main Camera");
    cam.set_tag(kMainCameraTag);
    cam.AddComponent<engine::Camera>();
    CameraManager& cameras = cam.AddComponent<CameraManager>();
    cameras.cameraBrain = &cam.AddComponent<engine::CameraBrain>();

    // The ambient light and the speed lines are persistent: made by the first
    // gameplay scene, kept by the later ones. Each map brings its own key light.
    if (!engine.FindObjectOfType<EnvironmentLightingController>(true))
        engine.CreateGameObject("EnvironmentLightingController").AddComponent<EnvironmentLightingController>();
    if (!engine.FindObjectOfType<SpeedLineController>(true)) SpeedLineController::Create(engine);

    const GameEnvironment* env = engine.FindSubsystem<GameEnvironment>();
    const HunterConfig config = HunterConfig::LoadOrDefault(env ? env->contentDir : std::filesystem::path{});
    engine::GameObject& controller = engine.CreateGameObject(kControllerName);
    controller.AddComponent<HuntGameController>().hunterPrefab = HunterTemplate::Make(config);
}

}  // namespace game

#include "game/bonus/BonusScene.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "game/bonus/BonusGameController.h"
#include "game/core/GameEnvironment.h"
#include "game/hunt/CameraManager.h"
#include "game/hunt/EnvironmentLightingController.h"
#include "game/hunt/HunterConfig.h"
#include "game/hunt/HunterTemplate.h"
#include "game/hunt/SpeedLineController.h"

namespace game {

namespace {

constexpr const char* kMainCameraTag = "MainCamera";

}  // namespace

void BonusScene::Build(engine::Engine& engine, engine::Scene& /*scene*/) {
    engine::GameObject& cam = engine.CreateGameObject("Main Camera");
    cam.set_tag(kMainCameraTag);
    cam.AddComponent<engine::Camera>();
    CameraManager& cameras = cam.AddComponent<CameraManager>();
    cameras.cameraBrain = &cam.AddComponent<engine::CameraBrain>();

    // Persistent, made by the first gameplay scene and kept by the later ones.
    if (!engine.FindObjectOfType<EnvironmentLightingController>(true))
        engine.CreateGameObject("EnvironmentLightingController").AddComponent<EnvironmentLightingController>();
    if (!engine.FindObjectOfType<SpeedLineController>(true)) SpeedLineController::Create(engine);

    const GameEnvironment* env = engine.FindSubsystem<GameEnvironment>();
    const HunterConfig config = HunterConfig::LoadOrDefault(env ? env->contentDir : std::filesystem::path{});
    engine::GameObject& controller = engine.CreateGameObject(kControllerName);
    controller.AddComponent<BonusGameController>().hunterPrefab = HunterTemplate::Make(config);
}

}  // namespace game

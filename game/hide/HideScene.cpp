#include "game/hide/HideScene.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "game/core/GameEnvironment.h"
#include "game/hide/BotHunterConfig.h"
#include "game/hide/BotHunterTemplate.h"
#include "game/hide/FadeObstruction.h"
#include "game/hide/HideGameController.h"
#include "game/hide/HideRoundConfig.h"
#include "game/hunt/CameraManager.h"
#include "game/hunt/EnvironmentLightingController.h"
#include "game/hunt/SpeedLineController.h"

namespace game {

namespace {

constexpr const char* kMainCameraTag = "MainCamera";

}  // namespace

void HideScene::Build(engine::Engine& engine, engine::Scene& /*scene*/) {
    const GameEnvironment* env = engine.FindSubsystem<GameEnvironment>();
    const std::filesystem::path contentDir = env ? env->contentDir : std::filesystem::path{};
    const HideRoundConfig round = HideRoundConfig::LoadOrDefault(contentDir);

    engine::GameObject& cam = engine.CreateGameObject("Main Camera");
    cam.set_tag(kMainCameraTag);
    cam.AddComponent<engine::Camera>();
    CameraManager& cameras = cam.AddComponent<CameraManager>();
    cameras.cameraBrain = &cam.AddComponent<engine::CameraBrain>();
    FadeObstruction& fade = cam.AddComponent<FadeObstruction>();
    fade.fadeAlpha = round.fadeAlpha;
    fade.castRadius = round.fadeCastRadius;

    // Persistent: made by the first gameplay scene, kept by the later ones.
    if (!engine.FindObjectOfType<EnvironmentLightingController>(true))
        engine.CreateGameObject("EnvironmentLightingController").AddComponent<EnvironmentLightingController>();
    if (!engine.FindObjectOfType<SpeedLineController>(true)) SpeedLineController::Create(engine);

    engine::GameObject& controllerObject = engine.CreateGameObject(kControllerName);
    HideGameController& controller = controllerObject.AddComponent<HideGameController>();
    controller.botHunterPrefab = BotHunterTemplate::Make(BotHunterConfig::LoadOrDefault(contentDir));
    controller.fadeObstruction = &fade;
}

}  // namespace game

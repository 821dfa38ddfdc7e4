/*
 * Assembles the hide scene: the common gameplay camera gains obstruction fading, and a controller
 * object gets the bot hunter's template and a link to that fading. The tuning comes from the
 * engine's cached configs.
 */
#include "game/hide/HideScene.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/GameEnvironment.h"
#include "game/core/TuningCache.h"
#include "game/hide/BotHunterConfig.h"
#include "game/hide/BotHunterTemplate.h"
#include "game/hide/FadeObstruction.h"
#include "game/hide/HideGameController.h"
#include "game/hide/HideRoundConfig.h"
#include "game/hunt/GameplayScene.h"

namespace game {

void HideScene::Build(engine::Engine& engine, engine::Scene& /*scene*/) {
    const HideRoundConfig& round = TuningCache<HideRoundConfig>::Get(engine);

    // The camera has to be built first, as the fade component lives on it and the controller
    // refers to that component.
    engine::GameObject& cam = GameplayScene::BuildCommon(engine);
    FadeObstruction& fade = cam.AddComponent<FadeObstruction>();
    fade.fadeAlpha = round.fadeAlpha;
    fade.castRadius = round.fadeCastRadius;

    engine::GameObject& controllerObject = engine.CreateGameObject(kControllerName);
    HideGameController& controller = controllerObject.AddComponent<HideGameController>();
    controller.botHunterPrefab = BotHunterTemplate::Make(TuningCache<BotHunterConfig>::Get(engine));
    // The controller only refers to the fade component; the camera's object carries it.
    controller.fadeObstruction = &fade;
}

}  // namespace game

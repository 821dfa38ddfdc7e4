/*
 * Fills the bonus scene in two steps: the setup shared with other gameplay comes first, then a
 * controller object that receives a hunter template made from the HunterConfig. The scene argument
 * is unused; objects are created through the engine.
 */
#include "game/bonus/BonusScene.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/bonus/BonusGameController.h"
#include "game/core/GameEnvironment.h"
#include "game/core/TuningCache.h"
#include "game/hunt/GameplayScene.h"
#include "game/hunt/HunterConfig.h"
#include "game/hunt/HunterTemplate.h"

namespace game {

void BonusScene::Build(engine::Engine& engine, engine::Scene& /*scene*/) {
    GameplayScene::BuildCommon(engine);

    const HunterConfig& config = TuningCache<HunterConfig>::Get(engine);
    engine::GameObject& controller = engine.CreateGameObject(kControllerName);
    controller.AddComponent<BonusGameController>().hunterPrefab = HunterTemplate::Make(config);
}

}  // namespace game

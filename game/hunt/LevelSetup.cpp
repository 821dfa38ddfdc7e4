/*
 * Provides the steps for starting a level: find its config and map template, instantiate the map,
 * place the hunter, then point the view. The steps keep no state between them and pass their
 * results through arguments. Problems in finding the level are logged under the owner's name and
 * returned as false.
 */
#include "game/hunt/LevelSetup.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/GameEnvironment.h"
#include "game/core/GameManager.h"
#include "game/data/ConfigManager.h"
#include "game/data/GameContent.h"
#include "game/hunt/Hunter.h"
#include "game/hunt/HunterCameraControl.h"
#include "game/hunt/Map.h"
#include "game/hunt/MapTemplates.h"

namespace game {

// A failed template lookup comes after levelConfig has been filled, so the two outputs count only
// when this returns true.
bool LevelSetup::CurrentLevel(const GameManager* gm, const ConfigManager* cfg, const std::string& owner,
                              LevelConfig& levelConfig, Prefab& mapTemplate) {
    const GameEnvironment* env = GameEnvironment::Current();
    if (!gm || !cfg || !env || !env->content) {
        engine::Log::Error("[" + owner + "] no game manager or content: the level stays empty");
        return false;
    }
    try {
        int totalPrevMapLv = 0;
        // A saved level outside the plan arrives below as out_of_range and becomes a logged
        // failure instead of ending the game.
        cfg->gameCfg.mapCfgGroup.GetMapConfig(gm->data.user.level, totalPrevMapLv, levelConfig);
    } catch (const std::out_of_range& e) {
        engine::Log::Error("[" + owner + "] no level " + std::to_string(gm->data.user.level) +
                           " in the plan: " + e.what());
        return false;
    }
    mapTemplate = MapTemplates::Get(*env->content, levelConfig.mapPrefab);
    if (!mapTemplate) {
        engine::Log::Error("[" + owner + "] no map template named '" + levelConfig.mapPrefab + "'");
        return false;
    }
    return true;
}

engine::GameObject* LevelSetup::Instantiate(engine::Engine& engine, const Prefab& mapTemplate) {
    return mapTemplate.Instantiate(engine);
}

void LevelSetup::NoMap(const std::string& owner, const Prefab& mapTemplate, const char* kind) {
    engine::Log::Error("[" + owner + "] the map template '" + mapTemplate.name() + "' has no " + kind);
}

// A map without a spawn point still gets a hunter, instantiated with no position or rotation
// given.
engine::GameObject* LevelSetup::SpawnHunter(engine::Engine& engine, const Prefab& hunterPrefab, const Map& map) {
    engine::Transform* spawn = map.HunterSpawnPoint();
    return spawn ? hunterPrefab.Instantiate(engine, spawn->position(), spawn->rotation(), spawn)
                 : hunterPrefab.Instantiate(engine);
}

void LevelSetup::AimPlayerView(engine::GameObject* hunterObject, const Map& map) {
    const Hunter* hunter = hunterObject ? hunterObject->GetComponentInChildren<Hunter>(true) : nullptr;
    // The shared Instance is used only when no Hunter is found; a Hunter without a view control
    // leaves everything unchanged.
    HunterCameraControl* control = hunter ? hunter->CameraControl() : HunterCameraControl::Instance.get();
    if (!control) return;
    // The bounds are offsets from the target that InitRot sets, so swapping these two calls would
    // centre them on the previous rotation.
    control->InitRot(map.InitRot());
    control->InitBounds(map.MinXRot(), map.MaxXRot(), map.MinYRot(), map.MaxYRot());
}

}  // namespace game

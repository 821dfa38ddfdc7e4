#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "game/core/Prefab.h"
#include "game/data/LevelConfig.h"

namespace engine {
class Engine;
}  // namespace engine

namespace game {

class ConfigManager;
class GameManager;
class Map;

// The steps the round controllers share when they build a level.
class LevelSetup {
public:
    LevelSetup() = delete;

    // The save's level in the plan and its map template. False, with an error
    // naming `owner`, when the game, the plan entry or the map is missing.
    static bool CurrentLevel(const GameManager* gm, const ConfigManager* cfg, const std::string& owner,
                             LevelConfig& levelConfig, Prefab& mapTemplate);
    // The template's instance and its map component of type M (`kind` names it
    // in the error); null, with an error naming `owner`, when it has none.
    template <class M>
    static M* CreateMap(engine::Engine& engine, const Prefab& mapTemplate, const std::string& owner, const char* kind);
    // `hunterPrefab` at the map's hunter spawn point, as its child (at the origin
    // without one).
    static engine::GameObject* SpawnHunter(engine::Engine& engine, const Prefab& hunterPrefab, const Map& map);
    // The player's hunter view starts at the map's rotation, within its bounds.
    static void AimPlayerView(engine::GameObject* hunterObject, const Map& map);

private:
    static engine::GameObject* Instantiate(engine::Engine& engine, const Prefab& mapTemplate);
    static void NoMap(const std::string& owner, const Prefab& mapTemplate, const char* kind);
};

template <class M>
M* LevelSetup::CreateMap(engine::Engine& engine, const Prefab& mapTemplate, const std::string& owner,
                         const char* kind) {
    engine::GameObject* mapObject = Instantiate(engine, mapTemplate);
    M* map = mapObject ? mapObject->template GetComponent<M>() : nullptr;
    if (!map) NoMap(owner, mapTemplate, kind);
    return map;
}

}  // namespace game

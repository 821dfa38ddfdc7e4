#pragma once

#include <string>

#include "game/core/Prefab.h"
#include "game/hunt/MapPropBuilder.h"

namespace game {

class GameContent;
struct MapData;

// The map templates of the game, built from the map records of GameContent.
class MapTemplates {
public:
    // The template of a map by the level plan's `mapPrefab` name ("Farm"); an empty Prefab if unknown.
    // Instantiating it makes the root with a Map component, its props, its characters (Character
    // built by CharacterTemplate::Build, posed and coloured as authored, all active), groups,
    // hunter spawn point, bounds, fog, skybox (the day look), the map's light, and (night looks)
    // a NightMap with its light, on an inactive child that a night level switches on.
    // The prefab keeps its own copy of the record and the configs it needs, so it outlives `content`.
    static Prefab Get(const GameContent& content, const std::string& mapPrefab);

    // The template of one map record; the pose and colour names are resolved through `content`.
    static Prefab Make(const GameContent& content, const MapData& map);

    // Names of the scene objects the builder makes, for finding them in a built map.
    static constexpr const char* kPropsName = "Props";
    static constexpr const char* kCharactersName = "Characters";
    static constexpr const char* kGroupsName = "Groups";
    static constexpr const char* kSpawnPointName = "HunterSpawnPoint";
    static constexpr const char* kMapLightName = MapPropBuilder::kMapLightName;
    // Holds the NightMap; inactive as built (see Get).
    static constexpr const char* kNightMapName = MapPropBuilder::kNightMapName;
};

}  // namespace game

#pragma once

#include <filesystem>
#include <string>

#include "game/core/Prefab.h"
#include "game/hunt/MapPropBuilder.h"

namespace game {

struct BonusMapData;

// The bonus map templates, built from the files under content/game/bonus_maps/.
class BonusMapTemplates {
public:
    BonusMapTemplates() = delete;

    // The template of the bonus map named `bonusMapPrefab` ("ShootingRange") in
    // `contentDir`; an empty Prefab, with the problem logged, when the file is
    // missing or broken. Instantiating it makes the root with a BonusMap, its
    // props, its targets (each a ShootingRangeTarget with its Target, all active),
    // the hunter's spawn point, bounds, fog, the day sky, the map's light, a
    // NightMap on an inactive child that a night level switches on, and a
    // screen-space canvas with the targets' money labels.
    static Prefab Get(const std::filesystem::path& contentDir, const std::string& bonusMapPrefab);
    // The template of one record; the prefab keeps its own copy of it.
    static Prefab Make(const BonusMapData& data);

    // Names of the scene objects the builder makes, for finding them in a built map.
    static constexpr const char* kPropsName = "Props";
    static constexpr const char* kTargetsName = "Targets";
    static constexpr const char* kSpawnPointName = "HunterSpawnPoint";
    static constexpr const char* kMapLightName = MapPropBuilder::kMapLightName;
    static constexpr const char* kNightMapName = MapPropBuilder::kNightMapName;
    static constexpr const char* kLabelCanvasName = "MoneyNotifCanvas";
    // Above the screens, under the popups.
    static constexpr int kLabelSortingOrder = 15;
};

}  // namespace game

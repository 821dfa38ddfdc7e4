/*
 * Takes over the loaded content and finds poses and materials in it by name.
 */
#include "game/data/ConfigManager.h"

#include <algorithm>

namespace game {

// Moves each part out of the by-value argument, replacing all earlier configuration. Poses are
// compared by identity, so pointers fetched before a second call may not match those fetched after
// it.
void ConfigManager::Set(GameContent content) {
    audioCfg = std::move(content.audioCfg);
    gameCfg = std::move(content.gameCfg);
    uiConfig = std::move(content.uiConfig);
    poseConfigs = std::move(content.poseConfigs);
    materialConfigs = std::move(content.materialConfigs);
}

std::shared_ptr<const CharacterPoseConfig> ConfigManager::FindPose(std::string_view name) const {
    // The match is exact and the first one wins; entries are dereferenced unchecked, so the list
    // must hold no null pointers.
    auto it = std::find_if(poseConfigs.begin(), poseConfigs.end(), [&](const auto& p) { return p->name == name; });
    return it == poseConfigs.end() ? nullptr : *it;
}

std::shared_ptr<const CharacterMaterialConfig> ConfigManager::FindMaterial(std::string_view name) const {
    auto it =
        std::find_if(materialConfigs.begin(), materialConfigs.end(), [&](const auto& m) { return m->name == name; });
    return it == materialConfigs.end() ? nullptr : *it;
}

}  // namespace game

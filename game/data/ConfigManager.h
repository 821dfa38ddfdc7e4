#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/core/Singleton.h"
#include "game/data/GameContent.h"

namespace game {

// Holds the configuration for the whole run (persistent, in the Splash scene).
// Read-only once set; components reach it through ConfigManager::Instance() or
// QoBehaviour::Cfg().
class ConfigManager : public Singleton<ConfigManager> {
public:
    SoundConfig audioCfg;
    GameConfig gameCfg;
    UiConfig uiConfig;
    std::vector<std::shared_ptr<const CharacterPoseConfig>> poseConfigs;
    std::vector<std::shared_ptr<const CharacterMaterialConfig>> materialConfigs;

    // Takes the loaded configuration (the game settings go to GameManager).
    void Set(GameContent content);

    std::shared_ptr<const CharacterPoseConfig> FindPose(std::string_view name) const;
    std::shared_ptr<const CharacterMaterialConfig> FindMaterial(std::string_view name) const;
};

}  // namespace game

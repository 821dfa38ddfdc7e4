#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/CharacterMaterialConfig.h"
#include "game/data/CharacterPoseConfig.h"
#include "game/data/GameConfig.h"
#include "game/data/HiderBody.h"
#include "game/data/MapData.h"
#include "game/data/QoGameSetting.h"
#include "game/data/SoundConfig.h"
#include "game/data/UiConfig.h"

namespace game {

// Every configuration record of the game, loaded from the JSON files under the
// content folder; GameContentLoader::Steps() lists the files and what each fills.
// Every problem is reported as "content/game/x.json: field.path: problem"
// (the folder as it is named on disk).
class GameContent {
public:
    QoGameSetting gameSetting;
    GameConfig gameCfg;
    SoundConfig audioCfg;
    UiConfig uiConfig;
    // The pose and colour libraries; map templates and GameConfig refer to
    // their entries by name.
    std::vector<std::shared_ptr<const CharacterPoseConfig>> poseConfigs;
    std::vector<std::shared_ptr<const CharacterMaterialConfig>> materialConfigs;
    // The maps, in the order the level plan first names them.
    std::vector<std::shared_ptr<const MapData>> maps;
    // Proportions and looks of the hider template.
    HiderBody hiderBody;

    // Nothing for an unknown name.
    std::shared_ptr<const CharacterPoseConfig> FindPose(std::string_view name) const;
    std::shared_ptr<const CharacterMaterialConfig> FindMaterial(std::string_view name) const;
    std::shared_ptr<const MapData> FindMap(std::string_view name) const;

    // Loads everything; throws engine::ContentError with the first problem.
    static GameContent Load(const std::filesystem::path& contentDir);
    // Loads everything and lists every problem found, in file order; empty when
    // the content is sound (for --validate-content).
    static std::vector<std::string> Validate(const std::filesystem::path& contentDir);

    // The bones a pose may turn, as paths below the hider's root.
    static const std::vector<std::string>& HiderBonePaths();
    // The fewest names the names list may hold: rival and victim names repeat
    // visibly on the leaderboard below that.
    static constexpr std::size_t kMinNames = 100;
};

}  // namespace game

#include "game/data/GameContent.h"

#include <algorithm>

#include "game/data/ContentSession.h"
#include "game/data/GameContentLoader.h"

namespace game {

std::shared_ptr<const CharacterPoseConfig> GameContent::FindPose(std::string_view name) const {
    auto it = std::find_if(poseConfigs.begin(), poseConfigs.end(), [&](const auto& p) { return p->name == name; });
    return it == poseConfigs.end() ? nullptr : *it;
}

std::shared_ptr<const CharacterMaterialConfig> GameContent::FindMaterial(std::string_view name) const {
    auto it =
        std::find_if(materialConfigs.begin(), materialConfigs.end(), [&](const auto& m) { return m->name == name; });
    return it == materialConfigs.end() ? nullptr : *it;
}

std::shared_ptr<const MapData> GameContent::FindMap(std::string_view name) const {
    auto it = std::find_if(maps.begin(), maps.end(), [&](const auto& m) { return m->name == name; });
    return it == maps.end() ? nullptr : *it;
}

GameContent GameContent::Load(const std::filesystem::path& contentDir) {
    ContentSession session(contentDir, engine::ContentReader::Mode::StopAtFirst);
    GameContentLoader loader(session);
    for (const GameContentLoader::Step& step : GameContentLoader::Steps()) step.read(loader);
    return loader.Take();
}

std::vector<std::string> GameContent::Validate(const std::filesystem::path& contentDir) {
    ContentSession session(contentDir, engine::ContentReader::Mode::Collect);
    GameContentLoader loader(session);
    for (const GameContentLoader::Step& step : GameContentLoader::Steps()) step.read(loader);
    return session.problems();
}

const std::vector<std::string>& GameContent::HiderBonePaths() {
    static const std::vector<std::string> paths = {
        "pelvis",
        "pelvis/chest",
        "pelvis/chest/head",
        "pelvis/chest/upperArm.L",
        "pelvis/chest/upperArm.L/lowerArm.L",
        "pelvis/chest/upperArm.R",
        "pelvis/chest/upperArm.R/lowerArm.R",
        "pelvis/upperLeg.L",
        "pelvis/upperLeg.L/lowerLeg.L",
        "pelvis/upperLeg.R",
        "pelvis/upperLeg.R/lowerLeg.R",
    };
    return paths;
}

}  // namespace game

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/data/BonusMapData.h"

namespace engine {
class ContentNode;
}

namespace game {

class ContentSession;

// Reads and checks the bonus map files, content/game/bonus_maps/<name>.json.
// Problems read "content/game/bonus_maps/x.json: field.path: problem".
class BonusMapReader {
public:
    BonusMapReader() = delete;

    static constexpr const char* kFolder = "game/bonus_maps";
    // The level plan, for the name of the bonus map it plays.
    static constexpr const char* kLevelPlanFile = "game/level_plan.json";

    // The fewest targets a bonus map may have, and the rewards a target may be worth.
    static constexpr std::size_t kMinTargets = 1;
    static constexpr int kMinBaseReward = 1;
    static constexpr int kMaxBaseReward = 10000;

    // content/game/bonus_maps/<name>.json under `contentDir`; throws
    // engine::ContentError with the first problem.
    static BonusMapData Load(const std::filesystem::path& contentDir, const std::string& name);
    // The bonus map the level plan names, read through `session`; nothing when the
    // plan names none that can be read (the reason is reported).
    static std::optional<BonusMapData> LoadPlanned(ContentSession& session);
    // Every problem of the bonus map the level plan names (the plan's own
    // problems are GameContent's), in file order; empty when it is sound.
    static std::vector<std::string> Validate(const std::filesystem::path& contentDir);
    // Reads one record; `name` is what the file must call itself.
    static BonusMapData Read(const engine::ContentNode& root, const std::string& name);
    // The file of a bonus map, relative to the content folder.
    static std::filesystem::path FileOf(const std::string& name);
};

}  // namespace game

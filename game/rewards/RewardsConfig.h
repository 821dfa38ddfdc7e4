#pragma once

#include <filesystem>
#include <vector>

namespace engine {
class ContentNode;
}

namespace game {

class ContentSession;

// Tuning of the lucky wheel, the chest room's keys and the leaderboard's level
// scores, from content/game/rewards.json. Loading also checks the parts of
// extra_features.json these features cannot do without.
class RewardsConfig {
public:
    static constexpr const char* kFile = "game/rewards.json";
    static constexpr const char* kExtraFeaturesFile = "game/extra_features.json";

    // A progress mark of the wheel: reaching `progress` spins pays `coins`.
    struct Milestone {
        int progress = 0;
        int coins = 0;
    };

    // Percent chance that a spin lands on the gift segment.
    float giftRate = 10.0f;
    std::vector<Milestone> wheelMilestones{{3, 500}, {6, 1000}, {10, 1500}};
    // Chance that a hunt level from keyLevelFrom on holds a key.
    float keyChance = 0.35f;
    int keyLevelFrom = 3;
    // Leaderboard score of a won level.
    int scorePerHider = 10;
    int scoreHideSurvived = 30;
    int scorePerTarget = 2;

    // Reads `kFile` under `contentDir` and checks extra_features.json; throws
    // engine::ContentError naming file and field on a bad value.
    static RewardsConfig Load(const std::filesystem::path& contentDir);
    // The same through a reading in progress (the content table's walk).
    static RewardsConfig Read(ContentSession& session);
    // What the wheel, the room and the board need of extra_features.json.
    static void CheckExtraFeatures(const engine::ContentNode& root);
    // The file's values, or the defaults (with a warning) when it cannot be read.
    static RewardsConfig LoadOrDefault(const std::filesystem::path& contentDir);
};

void ReadContent(const engine::ContentNode& node, RewardsConfig& out);
void ReadContent(const engine::ContentNode& node, RewardsConfig::Milestone& out);

}  // namespace game

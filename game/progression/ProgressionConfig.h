#pragma once

#include <filesystem>
#include <vector>

namespace engine {
class ContentNode;
}

namespace game {

// Tuning of the result screens, from content/game/progression.json.
class ProgressionConfig {
public:
    static constexpr const char* kFile = "game/progression.json";

    // The multiplier bar's zones, left to right.
    std::vector<int> multiplierZones{2, 3, 5, 3, 2};
    // Seconds for the pointer to cross the bar once.
    float multiplierSwingSeconds = 1.2f;
    // Pieces of one confetti burst.
    int confettiPieces = 48;

    // Reads `kFile` under `contentDir`; throws engine::ContentError on a bad file.
    static ProgressionConfig Load(const std::filesystem::path& contentDir);
    // The file's values, or the defaults (with a warning) when it cannot be read.
    static ProgressionConfig LoadOrDefault(const std::filesystem::path& contentDir);
};

void ReadContent(const engine::ContentNode& node, ProgressionConfig& out);

}  // namespace game

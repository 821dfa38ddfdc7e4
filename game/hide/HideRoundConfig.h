#pragma once

#include <filesystem>

namespace engine {
class ContentNode;
}

namespace game {

// Tuning of the hide round's scene, from content/game/hide_round.json.
class HideRoundConfig {
public:
    static constexpr const char* kFile = "game/hide_round.json";

    // Alpha of scenery that stands between the camera and the hunter's aim point.
    float fadeAlpha = 0.3f;
    // Radius of the sphere swept from the camera to that point to find what is in the way.
    float fadeCastRadius = 0.2f;

    // Reads `kFile` under `contentDir`; throws engine::ContentError on a bad file.
    static HideRoundConfig Load(const std::filesystem::path& contentDir);
    // The file's values, or the defaults (with a warning) when it cannot be read.
    static HideRoundConfig LoadOrDefault(const std::filesystem::path& contentDir);
};

void ReadContent(const engine::ContentNode& node, HideRoundConfig& out);

}  // namespace game

#pragma once

#include <filesystem>

#include "engine/math/Vector3.h"

namespace engine {
class ContentNode;
}

namespace game {

// Tuning of the hunter rig, from content/game/hunter.json.
class HunterConfig {
public:
    static constexpr const char* kFile = "game/hunter.json";

    // Turning sensitivity: degrees per 50 px of drag (a third of it in the scope).
    float rotationSpeed = 5.0f;
    // Vertical fields of view of the normal view and of the scope, in degrees.
    float fieldOfView = 60.0f;
    float aimFieldOfView = 15.0f;
    // The gun model's place in front of the view (right, down, forward).
    engine::Vector3 gunOffset{0.25f, -0.3f, 0.55f};

    // Reads `kFile` under `contentDir`; throws engine::ContentError on a bad file.
    static HunterConfig Load(const std::filesystem::path& contentDir);
    // The file's values, or the defaults (with a warning) when it cannot be read.
    static HunterConfig LoadOrDefault(const std::filesystem::path& contentDir);
};

void ReadContent(const engine::ContentNode& node, HunterConfig& out);

}  // namespace game

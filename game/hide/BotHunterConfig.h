#pragma once

#include <filesystem>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class ContentNode;
}

namespace game {

// Looks and tuning of the bot hunter, from content/game/bot_hunter.json.
// Hunter-local space: the root is the map's spawn point (the hunter's eyes),
// +Z ahead, +Y up, metres; colours [r, g, b] or [r, g, b, a] in 0..1.
class BotHunterConfig {
public:
    static constexpr const char* kFile = "game/bot_hunter.json";

    // A virtual camera of the hunter: where it stands and its lens.
    struct Camera {
        engine::Vector3 position{};
        // Added to the looked-at point (world), e.g. to frame a hider's middle, not its feet.
        engine::Vector3 lookAtOffset{};
        float fieldOfView = 40.0f;
        // Follow-zoom's limits (look and spectator cameras).
        float minFov = 3.0f;
        float maxFov = 60.0f;
        // Degrees above level the camera may tilt to follow what it looks at
        // (the hunter's own view, which would show only sky at a high miss).
        float maxLookUp = 90.0f;
    };

    // Height of the figure, feet to the top of the cap.
    float height = 1.8f;
    // How far below the root (the spawn point) the feet are: the perch's floor.
    float eyeHeight = 1.6f;

    engine::Color skinColor{0.86f, 0.68f, 0.54f, 1.0f};
    engine::Color jacketColor{0.2f, 0.24f, 0.2f, 1.0f};
    engine::Color trousersColor{0.15f, 0.15f, 0.17f, 1.0f};
    engine::Color bootsColor{0.1f, 0.08f, 0.07f, 1.0f};
    engine::Color capColor{0.12f, 0.14f, 0.12f, 1.0f};
    engine::Color glovesColor{0.08f, 0.08f, 0.08f, 1.0f};

    // Where the aim target waits at the start, from the root.
    engine::Vector3 aimTargetOffset{0.0f, -3.0f, 20.0f};
    // How far the chest and the head turn with the aim (the arms and the gun turn fully).
    float chestAimWeight = 0.3f;
    float headAimWeight = 0.6f;
    // Degrees the gun points down while lowered (rig weight 0).
    float loweredPitch = 40.0f;
    // How far ahead of the shoulder the gun's grip sits.
    float gunReach = 0.3f;

    engine::Color laserColor{1.0f, 0.08f, 0.05f, 0.9f};
    float laserWidth = 0.02f;

    // The hunter's own view over its shoulder (its position is taken from the
    // aiming bone at the right shoulder and turns with the aim), the look camera
    // and the spectator camera (positions from the root).
    Camera hunterCamera{{0.35f, 0.3f, -1.4f}, {}, 45.0f, 3.0f, 60.0f};
    Camera lookCamera{{-0.9f, 0.2f, 0.6f}, {0.0f, 0.9f, 0.0f}, 30.0f, 3.0f, 40.0f};
    Camera spectatorCamera{{0.8f, 0.6f, -0.4f}, {0.0f, 0.9f, 0.0f}, 30.0f, 3.0f, 40.0f};

    // The "Lose" slump: its length, how far the chest bends and the head hangs
    // (degrees), and how far the shoulders rise in the shrug (metres).
    float loseTime = 0.8f;
    float loseChestBend = 18.0f;
    float loseHeadDrop = 30.0f;
    float loseShrug = 0.06f;

    // Reads kFile under `contentDir`; throws engine::ContentError naming the file and field.
    static BotHunterConfig Load(const std::filesystem::path& contentDir);
    // The file's values, or the defaults (with a warning) when it cannot be read.
    static BotHunterConfig LoadOrDefault(const std::filesystem::path& contentDir);
};

void ReadContent(const engine::ContentNode& node, BotHunterConfig& out);
void ReadContent(const engine::ContentNode& node, BotHunterConfig::Camera& out);

}  // namespace game

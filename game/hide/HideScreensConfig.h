#pragma once

#include <filesystem>

#include "engine/math/Color.h"

namespace engine {
class ContentNode;
}

namespace game {

// Layout and looks of the hide screens, from content/game/hide_screens.json.
class HideScreensConfig {
public:
    static constexpr const char* kFile = "game/hide_screens.json";

    // The select screen's buttons (canvas units), laid out in rows of up to
    // `columns`, a short last row centred.
    float buttonSize = 172.0f;
    float buttonSpacing = 22.0f;
    int columns = 5;
    // Pixels of a drawn button picture.
    int iconPixels = 256;
    // How far the little figure on a pose button is turned from facing the
    // player, in degrees: a side-on share shows bends that a front view hides.
    float poseViewYaw = 35.0f;
    engine::Color figureColor{0.98f, 0.96f, 0.92f, 1.0f};
    engine::Color figureShade{0.72f, 0.68f, 0.62f, 1.0f};
    // Pieces of the win confetti.
    int confettiPieces = 60;

    // Reads `kFile` under `contentDir`; throws engine::ContentError on a bad file.
    static HideScreensConfig Load(const std::filesystem::path& contentDir);
    // The file's values, or the defaults (with a warning) when it cannot be read.
    static HideScreensConfig LoadOrDefault(const std::filesystem::path& contentDir);
};

void ReadContent(const engine::ContentNode& node, HideScreensConfig& out);

}  // namespace game

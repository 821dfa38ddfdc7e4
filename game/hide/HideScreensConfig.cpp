/*
 * Reads the sizes, colours and counts of the hide screens from their content file, with a range
 * for each number. Load passes errors on; LoadOrDefault turns them into a warning and the built-in
 * values.
 */
#include "game/hide/HideScreensConfig.h"

#include <exception>
#include <string>

#include "engine/assets/ContentNode.h"
#include "engine/core/Log.h"
#include "game/data/ContentSession.h"

namespace game {

void ReadContent(const engine::ContentNode& node, HideScreensConfig& out) {
    // Canvas units; the canvas is about a thousand wide.
    node.Read("buttonSize", out.buttonSize, engine::ContentBounds::Above(0.0f, 1000.0f));
    node.Read("buttonSpacing", out.buttonSpacing, engine::ContentBounds::From(0.0f, 500.0f));
    // At least one column, or a row could hold no button.
    node.Read("columns", out.columns, engine::ContentBounds::From(1, 12));
    node.Read("iconPixels", out.iconPixels, engine::ContentBounds::From(32, 1024));
    node.Read("poseViewYaw", out.poseViewYaw, engine::ContentBounds::From(-90.0f, 90.0f));
    node.Read("figureColor", out.figureColor);
    node.Read("figureShade", out.figureShade);
    node.Read("confettiPieces", out.confettiPieces, engine::ContentBounds::From(0, 1000));
    node.CheckAllFieldsRead();
}

HideScreensConfig HideScreensConfig::Load(const std::filesystem::path& contentDir) {
    ContentSession session(contentDir, engine::ContentReader::Mode::StopAtFirst);
    return session.Open(kFile).As<HideScreensConfig>();
}

// No folder means the defaults, silently. A file that fails partway also gives untouched defaults,
// never a mix.
HideScreensConfig HideScreensConfig::LoadOrDefault(const std::filesystem::path& contentDir) {
    if (contentDir.empty()) return HideScreensConfig{};
    try {
        return Load(contentDir);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[HideScreensConfig] using the built-in values: ") + e.what());
        return HideScreensConfig{};
    }
}

}  // namespace game

/*
 * Loads the hide screens' layout values from JSON, checking each against a range. LoadOrDefault
 * falls back to the values built into the class, while Load lets the error through to the caller.
 */
#include "game/hide/HideScreensConfig.h"

#include <exception>
#include <string>

#include "engine/assets/ContentNode.h"
#include "engine/assets/ContentReader.h"
#include "engine/core/Log.h"
#include "game/data/TuningFields.h"

namespace game {

void ReadContent(const engine::ContentNode& node, HideScreensConfig& out) {
    using Fields = TuningFields;
    Fields::ReadAbove(node, "buttonSize", 0.0f, out.buttonSize);
    Fields::ReadRange(node, "buttonSpacing", 0.0f, Fields::kNoLimit, out.buttonSpacing);
    Fields::ReadWhole(node, "columns", 1, 12, out.columns);
    Fields::ReadWhole(node, "iconPixels", 32, 1024, out.iconPixels);
    Fields::ReadRange(node, "poseViewYaw", -90.0f, 90.0f, out.poseViewYaw);
    Fields::ReadColour(node, "figureColor", out.figureColor);
    Fields::ReadColour(node, "figureShade", out.figureShade);
    Fields::ReadWhole(node, "confettiPieces", 0, 1000, out.confettiPieces);
    // Has to follow the reads above, since it judges which fields were read.
    node.CheckAllFieldsRead();
}

HideScreensConfig HideScreensConfig::Load(const std::filesystem::path& contentDir) {
    engine::ContentReader reader(contentDir);
    return reader.Load(kFile).As<HideScreensConfig>();
}

HideScreensConfig HideScreensConfig::LoadOrDefault(const std::filesystem::path& contentDir) {
    // An empty folder means no content was given, so the defaults apply without a warning.
    if (contentDir.empty()) return HideScreensConfig{};
    try {
        return Load(contentDir);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[HideScreensConfig] using the built-in values: ") + e.what());
        // A fresh object, so values read before the failure are never mixed with defaults.
        return HideScreensConfig{};
    }
}

}  // namespace game

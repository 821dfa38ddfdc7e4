/*
 * Turns the progression JSON into a ProgressionConfig. Load opens the file in a session and
 * converts it, with ReadContent filling and bounding the fields; LoadOrDefault wraps Load and
 * falls back to the built-in values.
 */
#include "game/progression/ProgressionConfig.h"

#include <exception>
#include <string>

#include "engine/assets/ContentNode.h"
#include "engine/core/Log.h"
#include "game/data/ContentSession.h"

namespace game {

void ReadContent(const engine::ContentNode& node, ProgressionConfig& out) {
    // A multiplier below 1 would shrink the reward.
    out.multiplierZones = node.List<int>("multiplierZones", engine::ContentBounds::From(1, 12).Of("zones"),
                                         engine::ContentBounds::From(1, 100));
    out.multiplierSwingSeconds = node.Get<float>("multiplierSwingSeconds", engine::ContentBounds::Above(0, 60));
    node.Read("confettiPieces", out.confettiPieces, engine::ContentBounds::From(0, 1000));
    // Has to stay last, after the reads above; a new field needs its own read before this line.
    node.CheckAllFieldsRead();
}

ProgressionConfig ProgressionConfig::Load(const std::filesystem::path& contentDir) {
    ContentSession session(contentDir, engine::ContentReader::Mode::StopAtFirst);
    return session.Open(kFile).As<ProgressionConfig>();
}

ProgressionConfig ProgressionConfig::LoadOrDefault(const std::filesystem::path& contentDir) {
    // An empty path gives the defaults without a warning.
    if (contentDir.empty()) return ProgressionConfig{};
    try {
        return Load(contentDir);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[ProgressionConfig] using the built-in values: ") + e.what());
        // A fresh object, so nothing read before the failure is kept.
        return ProgressionConfig{};
    }
}

}  // namespace game

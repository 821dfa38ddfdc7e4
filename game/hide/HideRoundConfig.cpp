/*
 * Reads the hide round's fade settings from its content file, checking each against a range. Load
 * lets errors through to the caller, while LoadOrDefault catches them and falls back to the
 * built-in values.
 */
#include "game/hide/HideRoundConfig.h"

#include <exception>
#include <string>

#include "engine/assets/ContentNode.h"
#include "engine/core/Log.h"
#include "game/data/ContentSession.h"

namespace game {

void ReadContent(const engine::ContentNode& node, HideRoundConfig& out) {
    // 1 would not fade at all; 0 would make the wall vanish, hiding that it is there.
    node.Read("fadeAlpha", out.fadeAlpha, engine::ContentBounds::Between(0, 1));
    // 0 is a thin ray.
    node.Read("fadeCastRadius", out.fadeCastRadius, engine::ContentBounds::From(0, 5));
    node.CheckAllFieldsRead();
}

HideRoundConfig HideRoundConfig::Load(const std::filesystem::path& contentDir) {
    ContentSession session(contentDir, engine::ContentReader::Mode::StopAtFirst);
    return session.Open(kFile).As<HideRoundConfig>();
}

// An empty folder gives the defaults without a warning. After a failed load a fresh config is
// returned, so values read before the error are not mixed in.
HideRoundConfig HideRoundConfig::LoadOrDefault(const std::filesystem::path& contentDir) {
    if (contentDir.empty()) return HideRoundConfig{};
    try {
        return Load(contentDir);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[HideRoundConfig] using the built-in values: ") + e.what());
        return HideRoundConfig{};
    }
}

}  // namespace game

/*
 * Reads the fade settings and checks each range before a value replaces its default. Load converts
 * the file through ReadContent, and LoadOrDefault turns a failure into a warning plus defaults.
 */
#include "game/hide/HideRoundConfig.h"

#include <exception>
#include <string>

#include "engine/assets/ContentNode.h"
#include "engine/assets/ContentReader.h"
#include "engine/core/Log.h"

namespace game {

void ReadContent(const engine::ContentNode& node, HideRoundConfig& out) {
    // An absent field keeps its built-in value.
    if (const auto field = node.OptionalField("fadeAlpha")) {
        const float alpha = field->As<float>();
        // 1 would not fade at all; 0 would make the wall vanish, hiding that it is there.
        if (!(alpha > 0.0f) || !(alpha < 1.0f))
            field->Fail("must lie between 0 and 1, both excluded");
        else
            out.fadeAlpha = alpha;
    }
    if (const auto field = node.OptionalField("fadeCastRadius")) {
        const float radius = field->As<float>();
        // Written as a negated comparison so that NaN, which fails every comparison, is rejected
        // too.
        if (!(radius >= 0.0f) || radius > 5.0f)
            field->Fail("must lie between 0 (a thin ray) and 5");
        else
            out.fadeCastRadius = radius;
    }
    // Must follow the reads above, since a field not yet read would count as unknown.
    node.CheckAllFieldsRead();
}

HideRoundConfig HideRoundConfig::Load(const std::filesystem::path& contentDir) {
    engine::ContentReader reader(contentDir);
    return reader.Load(kFile).As<HideRoundConfig>();
}

HideRoundConfig HideRoundConfig::LoadOrDefault(const std::filesystem::path& contentDir) {
    // An empty path means no content folder, so the defaults come back without a warning.
    if (contentDir.empty()) return HideRoundConfig{};
    try {
        return Load(contentDir);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[HideRoundConfig] using the built-in values: ") + e.what());
        return HideRoundConfig{};
    }
}

}  // namespace game

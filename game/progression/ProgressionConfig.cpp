/*
 * Fills a ProgressionConfig from the JSON tuning file and rejects values the result screens could
 * not use. A failed check surfaces as an exception from Load; LoadOrDefault turns it into a logged
 * warning and the defaults.
 */
#include "game/progression/ProgressionConfig.h"

#include <exception>
#include <string>

#include "engine/assets/ContentNode.h"
#include "engine/assets/ContentReader.h"
#include "engine/core/Log.h"

namespace game {

void ReadContent(const engine::ContentNode& node, ProgressionConfig& out) {
    const engine::ContentNode zones = node.Field("multiplierZones");
    out.multiplierZones = zones.As<std::vector<int>>();
    // Only a valid node is checked, so an invalid one does not fail here for its empty list.
    if (zones.valid() && out.multiplierZones.empty()) zones.Fail("needs at least one zone");
    for (int zone : out.multiplierZones)
        if (zone < 1) zones.Fail("a multiplier below 1 (" + std::to_string(zone) + ") would shrink the reward");
    const engine::ContentNode swing = node.Field("multiplierSwingSeconds");
    out.multiplierSwingSeconds = swing.As<float>();
    // Written as a negated comparison so that NaN fails as well; `<= 0` would let it pass.
    if (swing.valid() && !(out.multiplierSwingSeconds > 0.0f)) swing.Fail("must be above 0");
    out.confettiPieces = node.Get<int>("confettiPieces", out.confettiPieces);
    if (out.confettiPieces < 0) node.Field("confettiPieces").Fail("must not be negative");
    node.CheckAllFieldsRead();
}

ProgressionConfig ProgressionConfig::Load(const std::filesystem::path& contentDir) {
    engine::ContentReader reader(contentDir);
    return reader.Load(kFile).As<ProgressionConfig>();
}

ProgressionConfig ProgressionConfig::LoadOrDefault(const std::filesystem::path& contentDir) {
    if (contentDir.empty()) return ProgressionConfig{};
    try {
        return Load(contentDir);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[ProgressionConfig] using the built-in values: ") + e.what());
        // A fresh object, so nothing read before the failure mixes with the defaults.
        return ProgressionConfig{};
    }
}

}  // namespace game

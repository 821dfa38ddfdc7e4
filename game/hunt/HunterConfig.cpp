/*
 * Fills a HunterConfig from its content file and checks the values on the way. Load lets a failure
 * through to the caller, while LoadOrDefault turns it into a warning and a fresh default object,
 * so values read before the failure are not kept.
 */
#include "game/hunt/HunterConfig.h"

#include <exception>
#include <string>

#include "engine/assets/ContentNode.h"
#include "engine/core/Log.h"
#include "game/data/ContentRanges.h"
#include "game/data/ContentSession.h"

namespace game {

namespace {

// A field the file must give: leaving it out is reported.
void ReadRequired(const engine::ContentNode& node, const char* name, float max, float& out) {
    // The value already in `out` is the fallback, so the defaults of the class carry over.
    out = node.Field(name).AsOr(out, engine::ContentBounds::Above(0.0f, max));
}

}  // namespace

void ReadContent(const engine::ContentNode& node, HunterConfig& out) {
    ReadRequired(node, "rotationSpeed", 100.0f, out.rotationSpeed);
    ReadRequired(node, "fieldOfView", 179.0f, out.fieldOfView);
    ReadRequired(node, "aimFieldOfView", 179.0f, out.aimFieldOfView);
    // Needs both angles read first; equal angles fail too.
    if (out.aimFieldOfView >= out.fieldOfView)
        node.Field("aimFieldOfView").Fail("must be narrower than fieldOfView, or the scope would not magnify");
    node.Read("gunOffset", out.gunOffset, ContentRanges::kNearOffset);
    // Has to stay last, since a field read after it would still count as unread here.
    node.CheckAllFieldsRead();
}

HunterConfig HunterConfig::Load(const std::filesystem::path& contentDir) {
    ContentSession session(contentDir, engine::ContentReader::Mode::StopAtFirst);
    return session.Open(kFile).As<HunterConfig>();
}

HunterConfig HunterConfig::LoadOrDefault(const std::filesystem::path& contentDir) {
    // No directory means the defaults without a warning.
    if (contentDir.empty()) return HunterConfig{};
    try {
        return Load(contentDir);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[HunterConfig] using the built-in values: ") + e.what());
        return HunterConfig{};
    }
}

}  // namespace game

/*
 * Reads the computer hunter's measures, colours and cameras from content over the built-in
 * defaults, and rejects values that do not fit together. Load opens the file and ends in the
 * ReadContent for the whole configuration, which passes each camera through ReadCamera to the
 * other overload. LoadOrDefault wraps Load and falls back to the defaults when it throws.
 */
#include "game/hide/BotHunterConfig.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/ContentNode.h"
#include "engine/core/Log.h"
#include "game/data/ContentRanges.h"
#include "game/data/ContentSession.h"

namespace game {

namespace {

using engine::ContentNode;

// Metres from the hunter: room for a wide shot, not for a camera off in another map.
constexpr engine::ContentBounds kCameraReach = engine::ContentBounds::From(-50, 50);

// A camera that is left out keeps its defaults without complaint. The return after Fail keeps a
// value that is not an object away from ReadContent even if Fail comes back.
void ReadCamera(const ContentNode& node, std::string_view field, BotHunterConfig::Camera& out) {
    const std::optional<ContentNode> value = node.OptionalField(field);
    if (!value) return;
    if (!value->value().isObject()) {
        value->Fail("expected an object, got " + value->value().Summary());
        return;
    }
    // Read over the defaults, so a camera may name only what it changes.
    ReadContent(*value, out);
}

}  // namespace

void ReadContent(const ContentNode& node, BotHunterConfig::Camera& out) {
    node.Read("position", out.position, kCameraReach);
    node.Read("lookAtOffset", out.lookAtOffset, kCameraReach);
    node.Read("fieldOfView", out.fieldOfView, engine::ContentBounds::Above(0.0f, 179.0f));
    node.Read("minFov", out.minFov, engine::ContentBounds::Above(0.0f, 179.0f));
    node.Read("maxFov", out.maxFov, engine::ContentBounds::Above(0.0f, 179.0f));
    node.Read("maxLookUp", out.maxLookUp, engine::ContentBounds::From(0.0f, 90.0f));
    // Compared after both reads, so a file that sets only one limit is checked against the other's
    // default: a minFov of 60 fails if maxFov stays at 50. Equal limits pass.
    if (out.minFov > out.maxFov)
        node.Field("maxFov").Fail("must not be below minFov (" + engine::ContentNumberText(out.minFov) + ")");
    // Has to follow the reads: a new field read below this line would still count as unread here.
    node.CheckAllFieldsRead();
}

void ReadContent(const ContentNode& node, BotHunterConfig& out) {
    node.Read("height", out.height, engine::ContentBounds::From(1.0f, 3.0f));
    node.Read("eyeHeight", out.eyeHeight, engine::ContentBounds::Above(0.0f, 3.0f));
    // Also holds when the file names only one of the two, because the other then has its default.
    if (out.eyeHeight > out.height)
        node.Field("eyeHeight").Fail("must not be above height (" + engine::ContentNumberText(out.height) + ")");

    node.Read("skinColor", out.skinColor);
    node.Read("jacketColor", out.jacketColor);
    node.Read("trousersColor", out.trousersColor);
    node.Read("bootsColor", out.bootsColor);
    node.Read("capColor", out.capColor);
    node.Read("glovesColor", out.glovesColor);

    // The range limits each coordinate alone, so the distance is tested separately on the full
    // length: (0, 1, 1.5) is about 1.8 m away and fails, while (0, 0, 2) passes.
    node.Read("aimTargetOffset", out.aimTargetOffset, ContentRanges::kMapPosition);
    // The gun cannot point at a place inside the hunter.
    if (out.aimTargetOffset.magnitude() < 2.0f)
        node.Field("aimTargetOffset").Fail("must lie at least 2 m from the hunter");
    node.Read("chestAimWeight", out.chestAimWeight, engine::ContentBounds::From(0.0f, 1.0f));
    node.Read("headAimWeight", out.headAimWeight, engine::ContentBounds::From(0.0f, 1.0f));
    node.Read("loweredPitch", out.loweredPitch, engine::ContentBounds::From(0.0f, 90.0f));
    node.Read("gunReach", out.gunReach, engine::ContentBounds::From(0.0f, 1.0f));

    node.Read("laserColor", out.laserColor);
    node.Read("laserWidth", out.laserWidth, engine::ContentBounds::Above(0.0f, 0.5f));

    // The three cameras share one format, but each is read over its own defaults.
    ReadCamera(node, "hunterCamera", out.hunterCamera);
    ReadCamera(node, "lookCamera", out.lookCamera);
    ReadCamera(node, "spectatorCamera", out.spectatorCamera);

    node.Read("loseTime", out.loseTime, engine::ContentBounds::Above(0.0f, 5.0f));
    node.Read("loseChestBend", out.loseChestBend, engine::ContentBounds::From(-90.0f, 90.0f));
    node.Read("loseHeadDrop", out.loseHeadDrop, engine::ContentBounds::From(-90.0f, 90.0f));
    node.Read("loseShrug", out.loseShrug, engine::ContentBounds::From(0.0f, 0.3f));
    node.CheckAllFieldsRead();
}

// Throws on the first problem, so a caller gets a complete configuration or none.
BotHunterConfig BotHunterConfig::Load(const std::filesystem::path& contentDir) {
    ContentSession session(contentDir, engine::ContentReader::Mode::StopAtFirst);
    return session.Open(kFile).As<BotHunterConfig>();
}

// An empty directory is taken as "no content" and gives the defaults without a warning. After a
// failed load nothing already read is kept: the result is the defaults as a whole, not a mixture.
BotHunterConfig BotHunterConfig::LoadOrDefault(const std::filesystem::path& contentDir) {
    if (contentDir.empty()) return BotHunterConfig{};
    try {
        return Load(contentDir);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[BotHunterConfig] using the built-in values: ") + e.what());
        return BotHunterConfig{};
    }
}

}  // namespace game

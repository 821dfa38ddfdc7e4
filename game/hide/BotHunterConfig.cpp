/*
 * Turns the hunter's JSON settings into a checked BotHunterConfig. The readers start from the
 * built-in values and overwrite what the file names, so a check between two fields compares the
 * merged result. The three cameras go through ReadCamera to the camera overload of ReadContent.
 * Load lets errors out to its caller, while LoadOrDefault logs them and falls back to the
 * defaults.
 */
#include "game/hide/BotHunterConfig.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/ContentNode.h"
#include "engine/assets/ContentReader.h"
#include "engine/core/Log.h"
#include "game/data/TuningFields.h"

namespace game {

namespace {

using engine::ContentNode;
using Fields = TuningFields;

void ReadCamera(const ContentNode& node, std::string_view field, BotHunterConfig::Camera& out) {
    const std::optional<ContentNode> value = node.OptionalField(field);
    // A missing camera is no error: `out` keeps the defaults of that particular camera.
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
    Fields::ReadVector(node, "position", out.position);
    Fields::ReadVector(node, "lookAtOffset", out.lookAtOffset);
    Fields::ReadAbove(node, "fieldOfView", 0.0f, 179.0f, out.fieldOfView);
    Fields::ReadAbove(node, "minFov", 0.0f, 179.0f, out.minFov);
    Fields::ReadAbove(node, "maxFov", 0.0f, 179.0f, out.maxFov);
    // Compared after both reads, so a default can be the one that clashes: a lookCamera that names
    // only minFov 50 is refused against its default maxFov of 40.
    if (out.minFov > out.maxFov)
        node.Field("maxFov").Fail("must not be below minFov (" + Fields::Number(out.minFov) + ")");
    // Has to stay last: a field read after it would still count as unread here.
    node.CheckAllFieldsRead();
}

void ReadContent(const ContentNode& node, BotHunterConfig& out) {
    Fields::ReadRange(node, "height", 1.0f, 3.0f, out.height);
    Fields::ReadAbove(node, "eyeHeight", 0.0f, 3.0f, out.eyeHeight);
    // The feet lie eyeHeight below the root, so the eyes may not end up above the cap. A file that
    // sets only height 1.5 is refused, as eyeHeight is still 1.6.
    if (out.eyeHeight > out.height)
        node.Field("eyeHeight").Fail("must not be above height (" + Fields::Number(out.height) + ")");

    Fields::ReadColour(node, "skinColor", out.skinColor);
    Fields::ReadColour(node, "jacketColor", out.jacketColor);
    Fields::ReadColour(node, "trousersColor", out.trousersColor);
    Fields::ReadColour(node, "bootsColor", out.bootsColor);
    Fields::ReadColour(node, "capColor", out.capColor);
    Fields::ReadColour(node, "glovesColor", out.glovesColor);

    // Measured from the root, at the hunter's eyes; the default (0, -3, 20) lies about 20.2 m
    // away.
    Fields::ReadVector(node, "aimTargetOffset", out.aimTargetOffset);
    // The gun cannot point at a place inside the hunter.
    if (out.aimTargetOffset.magnitude() < 2.0f)
        node.Field("aimTargetOffset").Fail("must lie at least 2 m from the hunter");
    Fields::ReadRange(node, "chestAimWeight", 0.0f, 1.0f, out.chestAimWeight);
    Fields::ReadRange(node, "headAimWeight", 0.0f, 1.0f, out.headAimWeight);
    Fields::ReadRange(node, "loweredPitch", 0.0f, 90.0f, out.loweredPitch);
    Fields::ReadRange(node, "gunReach", 0.0f, 1.0f, out.gunReach);

    Fields::ReadColour(node, "laserColor", out.laserColor);
    Fields::ReadAbove(node, "laserWidth", 0.0f, 0.5f, out.laserWidth);

    ReadCamera(node, "hunterCamera", out.hunterCamera);
    ReadCamera(node, "lookCamera", out.lookCamera);
    ReadCamera(node, "spectatorCamera", out.spectatorCamera);

    Fields::ReadAbove(node, "loseTime", 0.0f, 5.0f, out.loseTime);
    Fields::ReadRange(node, "loseChestBend", -90.0f, 90.0f, out.loseChestBend);
    Fields::ReadRange(node, "loseHeadDrop", -90.0f, 90.0f, out.loseHeadDrop);
    Fields::ReadRange(node, "loseShrug", 0.0f, 0.3f, out.loseShrug);
    node.CheckAllFieldsRead();
}

BotHunterConfig BotHunterConfig::Load(const std::filesystem::path& contentDir) {
    engine::ContentReader reader(contentDir);
    return reader.Load(kFile).As<BotHunterConfig>();
}

BotHunterConfig BotHunterConfig::LoadOrDefault(const std::filesystem::path& contentDir) {
    // An empty path gives the defaults without a warning.
    if (contentDir.empty()) return BotHunterConfig{};
    try {
        return Load(contentDir);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[BotHunterConfig] using the built-in values: ") + e.what());
        // A fresh object, so values read before the failure are not mixed in.
        return BotHunterConfig{};
    }
}

}  // namespace game

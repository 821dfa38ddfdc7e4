#include "game/hide/BotHunterConfig.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ContentNode.h"
#include "engine/assets/ContentReader.h"
#include "engine/core/Log.h"

namespace game {

namespace {

using engine::ContentNode;

std::string Number(float f) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(f));
    return buffer;
}

// An optional number within [min, max]; `out` keeps its value when the field is absent or wrong.
void ReadNumber(const ContentNode& node, std::string_view field, float min, float max, float& out) {
    const std::optional<ContentNode> value = node.OptionalField(field);
    if (!value) return;
    const float f = value->As<float>();
    if (!value->value().isNumber()) return;
    if (!(f >= min && f <= max)) {
        value->Fail("expected a number from " + Number(min) + " to " + Number(max) + ", got " + Number(f));
        return;
    }
    out = f;
}

// The same above 0 (an open lower end).
void ReadPositive(const ContentNode& node, std::string_view field, float max, float& out) {
    const std::optional<ContentNode> value = node.OptionalField(field);
    if (!value) return;
    const float f = value->As<float>();
    if (!value->value().isNumber()) return;
    if (!(f > 0.0f && f <= max)) {
        value->Fail("expected a number above 0 and at most " + Number(max) + ", got " + Number(f));
        return;
    }
    out = f;
}

std::optional<std::vector<float>> ReadNumbers(const ContentNode& value) {
    if (!value.value().isArray()) {
        value.Fail("expected an array of numbers, got " + value.value().Summary());
        return std::nullopt;
    }
    std::vector<float> out;
    for (const ContentNode& element : value.Elements()) {
        const float f = element.As<float>();
        if (!element.value().isNumber()) return std::nullopt;
        out.push_back(f);
    }
    return out;
}

void ReadVector(const ContentNode& node, std::string_view field, engine::Vector3& out) {
    const std::optional<ContentNode> value = node.OptionalField(field);
    if (!value) return;
    const auto v = ReadNumbers(*value);
    if (!v) return;
    if (v->size() != 3) {
        value->Fail("expected three numbers [x, y, z], got " + std::to_string(v->size()));
        return;
    }
    out = {(*v)[0], (*v)[1], (*v)[2]};
}

// [r, g, b] or [r, g, b, a], each 0..1.
void ReadColor(const ContentNode& node, std::string_view field, engine::Color& out) {
    const std::optional<ContentNode> value = node.OptionalField(field);
    if (!value) return;
    const auto c = ReadNumbers(*value);
    if (!c) return;
    if (c->size() != 3 && c->size() != 4) {
        value->Fail("expected [r, g, b] or [r, g, b, a], got " + std::to_string(c->size()) + " numbers");
        return;
    }
    for (const float f : *c)
        if (!(f >= 0.0f && f <= 1.0f)) {
            value->Fail("colour parts go from 0 to 1, got " + Number(f));
            return;
        }
    out = engine::Color((*c)[0], (*c)[1], (*c)[2], c->size() == 4 ? (*c)[3] : 1.0f);
}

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
    ReadVector(node, "position", out.position);
    ReadVector(node, "lookAtOffset", out.lookAtOffset);
    ReadPositive(node, "fieldOfView", 179.0f, out.fieldOfView);
    ReadPositive(node, "minFov", 179.0f, out.minFov);
    ReadPositive(node, "maxFov", 179.0f, out.maxFov);
    if (out.minFov > out.maxFov)
        node.Field("maxFov").Fail("must not be below minFov (" + Number(out.minFov) + ")");
    node.CheckAllFieldsRead();
}

void ReadContent(const ContentNode& node, BotHunterConfig& out) {
    ReadNumber(node, "height", 1.0f, 3.0f, out.height);
    ReadPositive(node, "eyeHeight", 3.0f, out.eyeHeight);
    if (out.eyeHeight > out.height)
        node.Field("eyeHeight").Fail("must not be above height (" + Number(out.height) + ")");

    ReadColor(node, "skinColor", out.skinColor);
    ReadColor(node, "jacketColor", out.jacketColor);
    ReadColor(node, "trousersColor", out.trousersColor);
    ReadColor(node, "bootsColor", out.bootsColor);
    ReadColor(node, "capColor", out.capColor);
    ReadColor(node, "glovesColor", out.glovesColor);

    ReadVector(node, "aimTargetOffset", out.aimTargetOffset);
    // The gun cannot point at a place inside the hunter.
    if (out.aimTargetOffset.magnitude() < 2.0f)
        node.Field("aimTargetOffset").Fail("must lie at least 2 m from the hunter");
    ReadNumber(node, "chestAimWeight", 0.0f, 1.0f, out.chestAimWeight);
    ReadNumber(node, "headAimWeight", 0.0f, 1.0f, out.headAimWeight);
    ReadNumber(node, "loweredPitch", 0.0f, 90.0f, out.loweredPitch);
    ReadNumber(node, "gunReach", 0.0f, 1.0f, out.gunReach);

    ReadColor(node, "laserColor", out.laserColor);
    ReadPositive(node, "laserWidth", 0.5f, out.laserWidth);

    ReadCamera(node, "hunterCamera", out.hunterCamera);
    ReadCamera(node, "lookCamera", out.lookCamera);
    ReadCamera(node, "spectatorCamera", out.spectatorCamera);

    ReadPositive(node, "loseTime", 5.0f, out.loseTime);
    ReadNumber(node, "loseChestBend", -90.0f, 90.0f, out.loseChestBend);
    ReadNumber(node, "loseHeadDrop", -90.0f, 90.0f, out.loseHeadDrop);
    ReadNumber(node, "loseShrug", 0.0f, 0.3f, out.loseShrug);
    node.CheckAllFieldsRead();
}

BotHunterConfig BotHunterConfig::Load(const std::filesystem::path& contentDir) {
    engine::ContentReader reader(contentDir);
    return reader.Load(kFile).As<BotHunterConfig>();
}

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

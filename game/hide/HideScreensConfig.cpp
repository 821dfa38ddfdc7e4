#include "game/hide/HideScreensConfig.h"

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

void ReadAbove(const ContentNode& node, std::string_view field, float min, float& out) {
    const std::optional<ContentNode> value = node.OptionalField(field);
    if (!value) return;
    const float f = value->As<float>();
    if (!value->value().isNumber()) return;
    if (!(f > min)) {
        value->Fail("must be above " + std::to_string(static_cast<int>(min)));
        return;
    }
    out = f;
}

void ReadWhole(const ContentNode& node, std::string_view field, int min, int max, int& out) {
    const std::optional<ContentNode> value = node.OptionalField(field);
    if (!value) return;
    const int n = value->As<int>();
    if (!value->value().isNumber()) return;
    if (n < min || n > max) {
        value->Fail("expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", got " +
                    value->value().Summary());
        return;
    }
    out = n;
}

// [r, g, b] or [r, g, b, a], each 0..1.
void ReadColour(const ContentNode& node, std::string_view field, engine::Color& out) {
    const std::optional<ContentNode> value = node.OptionalField(field);
    if (!value) return;
    if (!value->value().isArray()) {
        value->Fail("expected [r, g, b] or [r, g, b, a], got " + value->value().Summary());
        return;
    }
    std::vector<float> c;
    for (const ContentNode& element : value->Elements()) {
        const float f = element.As<float>();
        if (!element.value().isNumber()) return;
        if (f < 0.0f || f > 1.0f) {
            element.Fail("expected a number from 0 to 1, got " + element.value().Summary());
            return;
        }
        c.push_back(f);
    }
    if (c.size() != 3 && c.size() != 4) {
        value->Fail("expected 3 or 4 numbers, got " + std::to_string(c.size()));
        return;
    }
    out = engine::Color(c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f);
}

}  // namespace

void ReadContent(const engine::ContentNode& node, HideScreensConfig& out) {
    ReadAbove(node, "buttonSize", 0.0f, out.buttonSize);
    if (const std::optional<ContentNode> spacing = node.OptionalField("buttonSpacing")) {
        const float f = spacing->As<float>();
        if (spacing->value().isNumber()) {
            if (f < 0.0f)
                spacing->Fail("must not be negative");
            else
                out.buttonSpacing = f;
        }
    }
    ReadWhole(node, "columns", 1, 12, out.columns);
    ReadWhole(node, "iconPixels", 32, 1024, out.iconPixels);
    if (const std::optional<ContentNode> yaw = node.OptionalField("poseViewYaw")) {
        const float f = yaw->As<float>();
        if (yaw->value().isNumber()) {
            if (f < -90.0f || f > 90.0f)
                yaw->Fail("expected degrees from -90 to 90, got " + yaw->value().Summary());
            else
                out.poseViewYaw = f;
        }
    }
    ReadColour(node, "figureColor", out.figureColor);
    ReadColour(node, "figureShade", out.figureShade);
    ReadWhole(node, "confettiPieces", 0, 1000, out.confettiPieces);
    node.CheckAllFieldsRead();
}

HideScreensConfig HideScreensConfig::Load(const std::filesystem::path& contentDir) {
    engine::ContentReader reader(contentDir);
    return reader.Load(kFile).As<HideScreensConfig>();
}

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

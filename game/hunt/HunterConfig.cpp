#include "game/hunt/HunterConfig.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/assets/ContentNode.h"
#include "engine/assets/ContentReader.h"
#include "engine/core/Log.h"

namespace game {

namespace {

float ReadPositive(const engine::ContentNode& node, const char* name, float fallback, float max) {
    const engine::ContentNode field = node.Field(name);
    const float value = field.As<float>();
    if (!field.valid()) return fallback;
    if (!(value > 0.0f) || value > max) {
        field.Fail("must be above 0 and at most " + std::to_string(static_cast<int>(max)));
        return fallback;
    }
    return value;
}

}  // namespace

void ReadContent(const engine::ContentNode& node, HunterConfig& out) {
    out.rotationSpeed = ReadPositive(node, "rotationSpeed", out.rotationSpeed, 100.0f);
    out.fieldOfView = ReadPositive(node, "fieldOfView", out.fieldOfView, 179.0f);
    out.aimFieldOfView = ReadPositive(node, "aimFieldOfView", out.aimFieldOfView, 179.0f);
    if (out.aimFieldOfView >= out.fieldOfView)
        node.Field("aimFieldOfView").Fail("must be narrower than fieldOfView, or the scope would not magnify");
    if (const auto gun = node.OptionalField("gunOffset")) {
        const std::vector<float> v = gun->As<std::vector<float>>();
        if (v.size() == 3)
            out.gunOffset = {v[0], v[1], v[2]};
        else
            gun->Fail("wants three numbers: right, up, forward");
    }
    node.CheckAllFieldsRead();
}

HunterConfig HunterConfig::Load(const std::filesystem::path& contentDir) {
    engine::ContentReader reader(contentDir);
    return reader.Load(kFile).As<HunterConfig>();
}

HunterConfig HunterConfig::LoadOrDefault(const std::filesystem::path& contentDir) {
    if (contentDir.empty()) return HunterConfig{};
    try {
        return Load(contentDir);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[HunterConfig] using the built-in values: ") + e.what());
        return HunterConfig{};
    }
}

}  // namespace game

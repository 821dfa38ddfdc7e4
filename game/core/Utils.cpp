#include "game/core/Utils.h"

#include <algorithm>
#include <limits>

#include "engine/assets/JsonParseError.h"
#include "engine/assets/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TimeFormat.h"
#include "engine/ui/ScrollSnap.h"

namespace game {

int Utils::SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string Utils::ToTimeFormat(long long seconds) { return engine::TimeFormat::WithUnits(seconds); }

std::string Utils::ToTimeFormatCompact(long long seconds) { return engine::TimeFormat::Compact(seconds); }

std::string Utils::ToFormatString(long long value) { return engine::NumberFormat::N0(value); }

std::string Utils::ToFormatString(double value) { return engine::NumberFormat::N0(value); }

std::string Utils::ToQuantityString(long long value) { return engine::NumberFormat::Quantity(value); }

std::string Utils::ToQuantityString(double value) { return engine::NumberFormat::Quantity(value); }

std::string Utils::GetRandomName(const std::string& nameListJson) { return GetRandom(ParseNames(nameListJson)); }

std::vector<std::string> Utils::ParseNames(const std::string& nameListJson) {
    std::vector<std::string> names;
    try {
        const engine::JsonValue list = engine::JsonValue::Parse(nameListJson);
        const engine::JsonValue* entries = list.Find("names");
        if (!entries || !entries->isArray()) {
            engine::Log::Warning("names list: expected an object with an array \"names\"");
            return {};
        }
        for (const engine::JsonValue& entry : entries->AsArray())
            if (entry.isString()) names.push_back(entry.AsString());
    } catch (const engine::JsonParseError& error) {
        engine::Log::Warning(std::string("names list: ") + error.what());
        return {};
    }
    return names;
}

void Utils::DestroyChildren(engine::Transform& parent) {
    // Destruction waits for the end of the frame, so the child list stays put meanwhile.
    for (engine::Transform* child : parent.children()) parent.engine().Destroy(child->gameObject());
}

void Utils::ChangeLayersRecursively(engine::Transform& transform, int layer) {
    transform.gameObject().set_layer(layer);
    for (engine::Transform* child : transform.children()) ChangeLayersRecursively(*child, layer);
}

void Utils::SetCurveLinear(engine::AnimationCurve& curve) { curve.SetLinear(); }

engine::Tween Utils::SnapTo(engine::ScrollRect& scroller, const engine::RectTransform& child, float duration,
                            float delay, std::function<void()> onComplete) {
    return engine::ScrollSnap::SnapTo(scroller, child, duration, delay, std::move(onComplete));
}

}  // namespace game

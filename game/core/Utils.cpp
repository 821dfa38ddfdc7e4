/*
 * Collects stateless helpers for sums, display text, name lists, object trees and scroll views.
 * The formatting calls and SnapTo hand straight over to the engine, while the name parsing, the
 * tree walks and SnapToCentre do their work here. SnapToCentre measures the child and the content
 * in the view's space, asks CentringShift for a shift per axis, then tweens or sets the content's
 * position.
 */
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
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnap.h"

namespace game {

int Utils::SaturatingAdd(int a, int b) {
    // Widened before adding, because int overflow is undefined: 2147483647 + 1 gives 2147483648
    // here and is then clamped back to 2147483647.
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

// A list that can't be parsed reaches GetRandom as an empty vector.
std::string Utils::GetRandomName(const std::string& nameListJson) { return GetRandom(ParseNames(nameListJson)); }

// Bad JSON and a missing or non-array "names" both log a warning and give an empty list, so
// callers see no parse error. Entries that aren't strings are dropped silently: ["Ann", 5, "Bo"]
// gives two names.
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

// Sets the object itself first, then descends through each child, so the whole tree ends up on one
// layer.
void Utils::ChangeLayersRecursively(engine::Transform& transform, int layer) {
    transform.gameObject().set_layer(layer);
    for (engine::Transform* child : transform.children()) ChangeLayersRecursively(*child, layer);
}

void Utils::SetCurveLinear(engine::AnimationCurve& curve) { curve.SetLinear(); }

engine::Tween Utils::SnapTo(engine::ScrollRect& scroller, const engine::RectTransform& child, float duration,
                            float delay, std::function<void()> onComplete) {
    return engine::ScrollSnap::SnapTo(scroller, child, duration, delay, std::move(onComplete));
}

namespace {

// The shift along one axis that brings the child's centre to the view's, held so the
// content still covers the view when it is the larger one.
float CentringShift(float childCentre, float viewMin, float viewMax, float contentMin, float contentMax) {
    // With a view of 0 to 100 and a child centred at 20, the shift is 50 - 20 = 30.
    float shift = (viewMin + viewMax) * 0.5f - childCentre;
    // Content from -50 to 250 in that view allows shifts from -150 to 50, so a child centred at
    // -30 gets 50 instead of 80 and the content's edge stops at the view's edge. Content smaller
    // than the view must skip the clamp: its lower limit would exceed the upper one, which
    // std::clamp doesn't allow.
    if (contentMax - contentMin >= viewMax - viewMin)
        shift = std::clamp(shift, viewMax - contentMax, viewMin - contentMin);
    return shift;
}

}  // namespace

engine::Tween Utils::SnapToCentre(engine::ScrollRect& scroller, const engine::RectTransform& child, float duration,
                                  float delay, std::function<void()> onComplete) {
    engine::RectTransform* content = scroller.content();
    const engine::RectTransform* view = scroller.viewport();
    // Returns an empty tween without calling onComplete.
    if (!content || !view) return {};
    // Everything in the view's space, where the content's bounds are read too.
    engine::Vector3 corners[4];
    child.GetWorldCorners(corners);
    const engine::Transform& space = view->transform();
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the child's centre whatever its
    // pivot.
    const engine::Vector3 low = space.InverseTransformPoint(corners[0]);
    const engine::Vector3 high = space.InverseTransformPoint(corners[2]);
    const engine::Rect viewBounds = scroller.viewBounds();
    const engine::Rect contentBounds = scroller.contentBounds();
    engine::Vector2 target = content->anchoredPosition();
    // An axis that doesn't scroll keeps its current position.
    if (scroller.horizontal())
        target.x += CentringShift((low.x + high.x) * 0.5f, viewBounds.xMin(), viewBounds.xMax(), contentBounds.xMin(),
                                  contentBounds.xMax());
    if (scroller.vertical())
        target.y += CentringShift((low.y + high.y) * 0.5f, viewBounds.yMin(), viewBounds.yMax(), contentBounds.yMin(),
                                  contentBounds.yMax());
    // Ends any scrolling under way before the content is moved, on both paths below.
    scroller.StopMovement();
    if (duration > 0.0f) {
        engine::Tween t = engine::DOAnchorPos(*content, target, duration).SetDelay(delay);
        if (onComplete) t.OnComplete(std::move(onComplete));
        return t;
    }
    // With a duration of zero or less the content jumps at once: delay is ignored, onComplete runs
    // before this call returns, and the caller gets an empty tween.
    content->set_anchoredPosition(target);
    if (onComplete) onComplete();
    return {};
}

}  // namespace game

#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"

namespace engine {
class AnimationCurve;
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace engine

namespace game {

// Texts, random pickers and scene-tree helpers used all over the game.
// Random choices use the current engine's generator, so a seeded run repeats;
// with no engine they give nothing (an empty value).
class Utils {
public:
    Utils() = delete;

    // "" below 1 s, "59s", "01m 00s", then "1h 00m" with the hours of the day part (0-23).
    // a + b held to the range of int, so a counter at its limit stays there instead of wrapping.
    static int SaturatingAdd(int a, int b);

    static std::string ToTimeFormat(long long seconds);
    // "" when negative, "00:00" (minutes:seconds) below an hour, then "25:00:00" with the total hours.
    static std::string ToTimeFormatCompact(long long seconds);
    // "{0:n0}": 1234567 -> "1,234,567".
    static std::string ToFormatString(int value) { return ToFormatString(static_cast<long long>(value)); }
    static std::string ToFormatString(long value) { return ToFormatString(static_cast<long long>(value)); }
    static std::string ToFormatString(long long value);
    static std::string ToFormatString(double value);
    // "x{0:n0}": 3 -> "x3".
    static std::string ToQuantityString(int value) { return ToQuantityString(static_cast<long long>(value)); }
    static std::string ToQuantityString(long value) { return ToQuantityString(static_cast<long long>(value)); }
    static std::string ToQuantityString(long long value);
    static std::string ToQuantityString(double value);

    // A uniformly random entry of a names list, a JSON object {"names": [...]}
    // parsed on every call. Empty text when the list is empty or not such an
    // object (a warning says why). The form without an argument, reading the
    // configured names list, comes with the configuration holder.
    static std::string GetRandomName(const std::string& nameListJson);
    // The names of such a list, in order; none (and a warning) when it is not one.
    static std::vector<std::string> ParseNames(const std::string& nameListJson);

    // One element, uniformly (engine random range over the count); an empty
    // value for an empty collection.
    template <class Collection>
    static auto GetRandom(const Collection& collection) {
        using T = std::remove_cvref_t<decltype(*std::begin(collection))>;
        const auto count = static_cast<int>(std::size(collection));
        engine::Random* random = Rng();
        if (count == 0 || !random) return T{};
        return T(*std::next(std::begin(collection), random->Range(0, count)));
    }

    // One random element.
    template <class Collection>
    static auto PickRandom(const Collection& source) {
        return GetRandom(source);
    }

    // Up to `count` distinct elements (by position) in random order.
    template <class Collection>
    static auto PickRandom(const Collection& source, int count) {
        using T = std::remove_cvref_t<decltype(*std::begin(source))>;
        std::vector<T> items(std::begin(source), std::end(source));
        engine::Random* random = Rng();
        const int n = static_cast<int>(items.size());
        const int take = random ? std::clamp(count, 0, n) : 0;
        // A partial shuffle: each pick is uniform over the elements not yet taken.
        for (int i = 0; i < take; ++i) {
            const int j = random->Range(i, n);
            std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
        }
        items.resize(static_cast<std::size_t>(take));
        return items;
    }

    template <class T>
    static std::vector<T> Clone(const std::vector<T>& list) {
        return list;
    }

    // True when the collection is absent or has no elements.
    template <class Collection>
    static bool CheckIsNullOrEmpty(const Collection* collection) {
        return collection == nullptr || std::empty(*collection);
    }
    template <class Collection>
    static bool CheckIsNullOrEmpty(const Collection& collection) {
        return std::empty(collection);
    }

    // Destroys (at the end of the frame) every child object of `parent`.
    static void DestroyChildren(engine::Transform& parent);
    // The object and all its descendants move to `layer`.
    static void ChangeLayersRecursively(engine::Transform& transform, int layer);
    // Every key's in-slope becomes the slope from the previous key (0 for the
    // first) and its out-slope the slope to the next (0 for the last).
    static void SetCurveLinear(engine::AnimationCurve& curve);

    // Scrolls so that `child` comes to where the content's origin is, on the
    // scroll view's enabled axes: with duration > 0 the content tweens there
    // after `delay` and `onComplete` runs at the end (the tween is returned);
    // otherwise it jumps there and `onComplete` runs at once.
    static engine::Tween SnapTo(engine::ScrollRect& scroller, const engine::RectTransform& child, float duration = 0.0f,
                                float delay = 0.0f, std::function<void()> onComplete = {});
    // The same, but `child` comes whole into the view: centred in it, as far as the
    // content reaches (a child near an end of the content meets the view's edge).
    static engine::Tween SnapToCentre(engine::ScrollRect& scroller, const engine::RectTransform& child,
                                      float duration = 0.0f, float delay = 0.0f, std::function<void()> onComplete = {});

private:
    static engine::Random* Rng() {
        engine::Engine* current = engine::Engine::Current();
        return current ? &current->random() : nullptr;
    }
};

}  // namespace game

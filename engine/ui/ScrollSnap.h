#pragma once

#include <functional>

#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine {

class RectTransform;
class ScrollRect;

// Scrolls a scroll view so a child of its content comes to where the
// content's origin is: the content's anchored position becomes (content
// position - child position), both read in the scroll view's own space, on
// the axes the scroll view scrolls (the other axis keeps its value).
class ScrollSnap {
public:
    ScrollSnap() = delete;

    // The anchored position the content would get.
    static Vector2 Target(const ScrollRect& scroller, const RectTransform& child);
    // With `duration` > 0 the content tweens there after `delay` and
    // `onComplete` runs at the end (the returned tween can be killed);
    // otherwise it jumps there and `onComplete` runs at once.
    static Tween SnapTo(ScrollRect& scroller, const RectTransform& child, float duration = 0.0f, float delay = 0.0f,
                        std::function<void()> onComplete = {});
};

}  // namespace engine

#pragma once

#include <algorithm>
#include <concepts>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Shortcuts for interface components, written against the members they
// use rather than the concrete classes. A target type must:
//   - derive from engine::Object (it becomes the tween's target, so the tween
//     dies with it) and offer `Engine& engine()` (every Component does);
// and, per shortcut:
//   DOFade        float alpha() const;  void set_alpha(float)            (a canvas group)
//            or   Color color() const;  void set_color(Color)            (an image, a text: alpha only)
//   DOColor       Color color() const;  void set_color(Color)
//   DOFillAmount  float fillAmount() const;  void set_fillAmount(float)  (end clamped to [0, 1])
//   DOAnchorPos   Vector2 anchoredPosition() const;  void set_anchoredPosition(Vector2)
//   DOValue       float value() const;  void set_value(float)            (a slider)
// The start value is read when the tween starts; SetRelative works as usual.

template <class T>
concept TweenTarget = std::derived_from<T, Object> && requires(T& t) {
    { t.engine() } -> std::convertible_to<Engine&>;
};

template <class T>
concept HasAlpha = TweenTarget<T> && requires(T& t, const T& c, float a) {
    { c.alpha() } -> std::convertible_to<float>;
    t.set_alpha(a);
};

template <class T>
concept HasColor = TweenTarget<T> && requires(T& t, const T& c, Color col) {
    { c.color() } -> std::convertible_to<Color>;
    t.set_color(col);
};

template <class T>
concept HasFillAmount = TweenTarget<T> && requires(T& t, const T& c, float f) {
    { c.fillAmount() } -> std::convertible_to<float>;
    t.set_fillAmount(f);
};

template <class T>
concept HasAnchoredPosition = TweenTarget<T> && requires(T& t, const T& c, Vector2 p) {
    { c.anchoredPosition() } -> std::convertible_to<Vector2>;
    t.set_anchoredPosition(p);
};

template <class T>
concept HasValue = TweenTarget<T> && requires(T& t, const T& c, float v) {
    { c.value() } -> std::convertible_to<float>;
    t.set_value(v);
};

// Alpha of a canvas-group-like target.
template <HasAlpha T>
Tween DOFade(T& target, float endAlpha, float duration) {
    Ref<T> ref(target);
    return target.engine()
        .tweens()
        .To([ref] { return ref ? static_cast<float>(ref->alpha()) : 0.0f; },
            [ref](float a) {
                if (T* t = ref.get()) t->set_alpha(a);
            },
            endAlpha, duration)
        .SetTarget(target);
}

// Alpha channel of a coloured target; red, green and blue are left as they are.
template <HasColor T>
requires(!HasAlpha<T>) Tween DOFade(T& target, float endAlpha, float duration) {
    Ref<T> ref(target);
    return target.engine()
        .tweens()
        .To([ref] { return ref ? static_cast<Color>(ref->color()).a : 0.0f; },
            [ref](float a) {
                if (T* t = ref.get()) {
                    Color c = t->color();
                    c.a = a;
                    t->set_color(c);
                }
            },
            endAlpha, duration)
        .SetTarget(target);
}

template <HasColor T>
Tween DOColor(T& target, const Color& endColor, float duration) {
    Ref<T> ref(target);
    return target.engine()
        .tweens()
        .To([ref] { return ref ? static_cast<Color>(ref->color()) : Color{}; },
            [ref](Color c) {
                if (T* t = ref.get()) t->set_color(c);
            },
            endColor, duration)
        .SetTarget(target);
}

template <HasFillAmount T>
Tween DOFillAmount(T& target, float endFill, float duration) {
    Ref<T> ref(target);
    return target.engine()
        .tweens()
        .To([ref] { return ref ? static_cast<float>(ref->fillAmount()) : 0.0f; },
            [ref](float f) {
                if (T* t = ref.get()) t->set_fillAmount(f);
            },
            std::clamp(endFill, 0.0f, 1.0f), duration)
        .SetTarget(target);
}

template <HasAnchoredPosition T>
Tween DOAnchorPos(T& target, const Vector2& endPosition, float duration) {
    Ref<T> ref(target);
    return target.engine()
        .tweens()
        .To([ref] { return ref ? static_cast<Vector2>(ref->anchoredPosition()) : Vector2{}; },
            [ref](Vector2 p) {
                if (T* t = ref.get()) t->set_anchoredPosition(p);
            },
            endPosition, duration)
        .SetTarget(target);
}

// One axis of the anchored position (0 = x, 1 = y); the other is left as it is.
template <HasAnchoredPosition T>
Tween DOAnchorPosAxis(T& target, int axis, float end, float duration) {
    Ref<T> ref(target);
    return target.engine()
        .tweens()
        .To(
            [ref, axis] {
                if (!ref) return 0.0f;
                const Vector2 p = ref->anchoredPosition();
                return axis == 0 ? p.x : p.y;
            },
            [ref, axis](float v) {
                if (T* t = ref.get()) {
                    Vector2 p = t->anchoredPosition();
                    (axis == 0 ? p.x : p.y) = v;
                    t->set_anchoredPosition(p);
                }
            },
            end, duration)
        .SetTarget(target);
}

template <HasAnchoredPosition T>
Tween DOAnchorPosX(T& target, float endX, float duration) {
    return DOAnchorPosAxis(target, 0, endX, duration);
}

template <HasAnchoredPosition T>
Tween DOAnchorPosY(T& target, float endY, float duration) {
    return DOAnchorPosAxis(target, 1, endY, duration);
}

template <HasValue T>
Tween DOValue(T& target, float endValue, float duration) {
    Ref<T> ref(target);
    return target.engine()
        .tweens()
        .To([ref] { return ref ? static_cast<float>(ref->value()) : 0.0f; },
            [ref](float v) {
                if (T* t = ref.get()) t->set_value(v);
            },
            endValue, duration)
        .SetTarget(target);
}

}  // namespace engine

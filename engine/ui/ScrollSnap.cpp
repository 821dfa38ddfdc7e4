/*
 * Works out the anchored position that brings a child to the content's origin, then tweens or
 * jumps the content there. Without content nothing moves and onComplete isn't called.
 */
#include "engine/ui/ScrollSnap.h"

#include "engine/core/GameObject.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

Vector2 ScrollSnap::Target(const ScrollRect& scroller, const RectTransform& child) {
    const RectTransform* content = scroller.content();
    if (!content) return {};
    const Transform& space = scroller.transform();
    const Vector3 c = space.InverseTransformPoint(content->transform().position());
    const Vector3 k = space.InverseTransformPoint(child.transform().position());
    // Content at y 0 with a child at y -300 gives a target of 300.
    Vector2 target{c.x - k.x, c.y - k.y};
    const Vector2 current = content->anchoredPosition();
    if (!scroller.horizontal()) target.x = current.x;
    if (!scroller.vertical()) target.y = current.y;
    return target;
}

Tween ScrollSnap::SnapTo(ScrollRect& scroller, const RectTransform& child, float duration, float delay,
                         std::function<void()> onComplete) {
    RectTransform* content = scroller.content();
    if (!content) return {};
    // Fixed here, before the delay, so layout changes during the wait or the tween aren't
    // followed.
    const Vector2 target = Target(scroller, child);
    // A glide still running would push the content off the target in the scroll view's LateUpdate.
    scroller.StopMovement();
    if (duration > 0.0f) {
        Tween t = DOAnchorPos(*content, target, duration).SetDelay(delay);
        if (onComplete) t.OnComplete(std::move(onComplete));
        return t;
    }
    content->set_anchoredPosition(target);
    if (onComplete) onComplete();
    return {};
}

}  // namespace engine

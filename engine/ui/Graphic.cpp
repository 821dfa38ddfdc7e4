/*
 * Ties a graphic to its object's rectangle, canvas and UI system, and hit-tests a press by mapping
 * it back into the rectangle's own space.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return RectTransform::Find(gameObject()); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

UISystem& Graphic::ui() const { return engine().Subsystem<UISystem>(); }

bool Graphic::Raycast(Vector2 screenPoint, const Affine2D& localToScreen) const {
    const RectTransform* rt = rectTransform();
    Affine2D inverse;
    // A transform without an inverse, such as one scaled to zero, can't be hit.
    if (!rt || !localToScreen.Invert(inverse)) return false;
    return rt->rect().Contains(inverse.Apply(screenPoint));
}

}  // namespace engine

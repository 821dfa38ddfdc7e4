/*
 * Writes a spot's anchor, offset and size into a RectTransform, looked up on the object first when
 * one is given.
 */
#include "game/ui/UiSpot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

engine::RectTransform& UiSpot::Apply(engine::RectTransform& rect) const {
    rect.SetAnchors(anchor, anchor);
    rect.set_anchoredPosition(at);
    // One non-zero axis is enough: {300, 0} is written whole.
    if (size.x != 0.0f || size.y != 0.0f) rect.set_sizeDelta(size);
    return rect;
}

void UiSpot::Apply(engine::GameObject& object) const {
    if (engine::RectTransform* rect = object.GetComponent<engine::RectTransform>()) Apply(*rect);
}

}  // namespace game

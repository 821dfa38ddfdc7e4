#pragma once

#include "engine/core/Ref.h"
#include "engine/input/PointerEvent.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class GameObject;

// The state of the primary pointer as the event system routes it.
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    // Movement since the previous event.
    Vector2 delta;
    PointerSource source = PointerSource::Mouse;
    long long fingerId = 0;

    // What the press went to (the down handler, or failing that the click handler).
    Ref<GameObject> pointerPress;
    // The object first hit by the press, whether it handles anything or not.
    Ref<GameObject> rawPointerPress;
    // The click handler under the press.
    Ref<GameObject> pointerClick;
    // The drag handler under the press.
    Ref<GameObject> pointerDrag;
    RaycastResult pointerPressRaycast;
    RaycastResult pointerCurrentRaycast;

    bool eligibleForClick = false;
    bool dragging = false;
    // A handler may switch this off in OnInitializePotentialDrag so the drag
    // starts on the first movement (sliders do).
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;
};

}  // namespace engine

#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;
class Graphic;

// One UI element under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    int sortingOrder = 0;  // of the canvas it is drawn with
    int depth = 0;         // place in the drawing order; higher is in front
    Vector2 screenPosition;

    bool isValid() const { return gameObject.alive(); }
};

}  // namespace engine

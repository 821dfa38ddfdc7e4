/*
 * Computes the mask's clip area from its object's RectTransform; without one, the area is empty.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect RectMask2D::screenRect() const {
    const RectTransform* rt = RectTransform::Find(gameObject());
    return rt ? rt->worldRect() : Rect{};
}

}  // namespace engine

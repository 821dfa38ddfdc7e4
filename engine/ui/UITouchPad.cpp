/*
 * Claims a screen point for the pad by judging only the first raycast hit; with no UISystem, no
 * hits or a dead object, the answer is no.
 */
#include "engine/ui/UITouchPad.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UISystem.h"

namespace engine {

bool UITouchPad::Contains(Vector2 screenPoint) const {
    const UISystem* ui = engine().FindSubsystem<UISystem>();
    if (!ui) return false;
    const std::vector<RaycastResult> hits = ui->RaycastAll(screenPoint);
    if (hits.empty()) return false;
    const GameObject* top = hits.front().gameObject.get();
    return top && (top == &gameObject() || top->transform().IsChildOf(transform()));
}

}  // namespace engine

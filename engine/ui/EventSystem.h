#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Engine;
class UISystem;

// Routes the primary pointer to the UI, once per frame after Input has
// taken in the frame's events:
// - a press goes to the front-most raycast target under it; the object that
//   gets it is the nearest one, from the hit upwards, with a down handler
//   (or else a click handler);
// - the release goes back to that object; if the release lands on the same
//   click handler and the press did not become a drag, that is a click;
// - moving further than the drag threshold from the press starts a drag of
//   the nearest drag handler (a slider, a scroll view); the pressed control
//   is then released without a click.
// The ray cast of all elements under a point lists front to back: canvases
// of higher sorting order first, then later siblings before earlier ones.
// Canvas groups that do not block raycasts let presses through; masks cut
// what they clip.
class EventSystem {
public:
    EventSystem(Engine& engine, UISystem& ui);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // One frame of pointer routing; the UI system calls it.
    void Process();

    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // Whether any UI element lies under the current pointer position (or under `screenPoint`).
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(Vector2 screenPoint) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the current object and selects `object` (none: nothing selected).
    void SetSelectedGameObject(GameObject* object);

    float pixelDragThreshold() const { return dragThreshold_; }
    void set_pixelDragThreshold(float pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }
    bool enabled() const { return enabled_; }
    // Off: the pointer reaches no UI element (the ray cast still works).
    void set_enabled(bool on);
    // The pointer as last routed.
    const PointerEventData& pointer() const { return pointer_; }
    bool pressed() const { return pressed_; }

    // The nearest object from `from` upwards with an active component that implements H.
    template <class H>
    static GameObject* FindHandler(GameObject* from) {
        for (GameObject* o = from; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
            if (HasHandler<H>(*o)) return o;
        return nullptr;
    }
    template <class H>
    static bool HasHandler(const GameObject& object) {
        for (const auto& c : object.components())
            if (!c->destroying() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
        return false;
    }
    // Calls `fn` on every active component of `target` that implements H; false when none does.
    template <class H, class Fn>
    static bool Execute(GameObject* target, Fn&& fn) {
        if (!target) return false;
        std::vector<Ref<Component>> found;
        for (const auto& c : target->components())
            if (!c->destroying() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) found.emplace_back(c.get());
        for (Ref<Component>& r : found)
            if (Component* c = r.get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
        return !found.empty();
    }

private:
    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release(Vector2 position);
    void CancelPress();
    RaycastResult FirstHit(Vector2 position) const;

    Engine& engine_;
    UISystem& ui_;
    PointerEventData pointer_;
    bool pressed_ = false;
    Ref<GameObject> selected_;
    float dragThreshold_ = 10.0f;
    bool enabled_ = true;
};

}  // namespace engine

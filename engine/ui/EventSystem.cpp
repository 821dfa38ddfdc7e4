/*
 * Turns the frame's pointer state into handler calls on UI objects. Process ends an earlier press,
 * then starts, moves or releases the current one. Press, Move and Release share pointer_, which
 * carries the press, click and drag targets until CancelPress clears them, and they hand it to
 * handlers by reference, so a handler can steer later steps. Hits come from the UI system's draw
 * order read backwards; FindHandler then climbs from the hit object to the nearest one that takes
 * the event.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicList.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/ui/UISystem.h"

namespace engine {

EventSystem::EventSystem(Engine& engine, UISystem& ui) : engine_(engine), ui_(ui) {}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) const {
    std::vector<RaycastResult> hits;
    const std::vector<GraphicList::Entry> entries = ui_.DrawOrder();
    // The last entry is drawn on top, so counting down lists the front-most hit first.
    // Decrementing inside the condition keeps the unsigned index from wrapping, also for an empty
    // list.
    for (std::size_t i = entries.size(); i-- > 0;) {
        const GraphicList::Entry& e = entries[i];
        if (!e.blocksRaycasts || !e.graphic->raycastTarget()) continue;
        if (e.clipped && !e.clip.Contains(p)) continue;
        if (!e.graphic->Raycast(p, e.toScreen)) continue;
        RaycastResult r;
        r.gameObject = &e.graphic->gameObject();
        r.graphic = e.graphic;
        r.sortingOrder = e.sortingOrder;
        // The index in draw order, so of two hits the one with the larger depth lies in front.
        r.depth = static_cast<int>(i);
        r.screenPosition = p;
        hits.push_back(std::move(r));
    }
    return hits;
}

RaycastResult EventSystem::FirstHit(Vector2 p) const {
    std::vector<RaycastResult> hits = RaycastAll(p);
    return hits.empty() ? RaycastResult{} : hits.front();
}

bool EventSystem::IsPointerOverGameObject(Vector2 p) const { return !RaycastAll(p).empty(); }

bool EventSystem::IsPointerOverGameObject() const {
    return IsPointerOverGameObject(engine_.Subsystem<Input>().pointerPosition());
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (selected_.get() == object) return;
    Ref<GameObject> old = selected_;
    // Changed before any handler runs, so OnDeselect already sees the new selection and may select
    // something else. The check before OnSelect then skips an object that has been overtaken that
    // way.
    selected_ = object;
    // A copy, so selection handlers cannot alter the live pointer state.
    PointerEventData data = pointer_;
    Execute<IDeselectHandler>(old.get(), [&](IDeselectHandler& h) { h.OnDeselect(data); });
    if (selected_.get() == object) Execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.OnSelect(data); });
}

void EventSystem::set_enabled(bool on) {
    enabled_ = on;
    // The press is dropped without pointer-up or end-drag calls, and a pointer still held when
    // routing is turned on again does nothing until the next press.
    if (!on) CancelPress();
}

// Leaves the click count and click time alone, because the next click needs them to recognise a
// quick repeat.
void EventSystem::CancelPress() {
    pressed_ = false;
    pointer_.pointerPress.reset();
    pointer_.rawPointerPress.reset();
    pointer_.pointerClick.reset();
    pointer_.pointerDrag.reset();
    pointer_.dragging = false;
    pointer_.eligibleForClick = false;
}

void EventSystem::Process() {
    if (!enabled_) return;
    const Input& in = engine_.Subsystem<Input>();
    pointer_.source = in.pointerSource();
    const Vector2 pos = in.pointerPosition();
    // An earlier press ends first; then this frame's press (which may also
    // have been released within the frame).
    if (pressed_ && in.GetPointerUp()) Release(pos);
    if (in.GetPointerDown()) {
        // The press is routed where it went down, not where the pointer is now. Any remaining
        // travel goes through Move, so a 40 pixel swipe within one frame can still start a drag at
        // the default threshold.
        Press(in.pressPosition());
        if (!(pos == pointer_.position)) Move(pos);
        if (!in.GetPointer()) Release(pos);
    } else if (pressed_ && in.GetPointer() && !(pos == pointer_.position)) {
        Move(pos);
    }
}

void EventSystem::Press(Vector2 p) {
    CancelPress();
    pointer_.position = p;
    pointer_.pressPosition = p;
    pointer_.delta = Vector2::zero();
    pointer_.eligibleForClick = true;
    pointer_.dragging = false;
    pointer_.useDragThreshold = true;
    pressed_ = true;

    const RaycastResult hit = FirstHit(p);
    pointer_.pointerCurrentRaycast = hit;
    pointer_.pointerPressRaycast = hit;
    GameObject* go = hit.gameObject.get();

    // A press outside the selected control deselects it.
    if (selected_ && FindHandler<ISelectHandler>(go) != selected_.get()) SetSelectedGameObject(nullptr);

    PointerEventData& data = pointer_;
    GameObject* press = FindHandler<IPointerDownHandler>(go);
    // All three targets are looked up before OnPointerDown runs, so changes the handler makes to
    // the hierarchy do not redirect the press. While it runs, the target fields in pointer_ are
    // still empty.
    Ref<GameObject> pressRef = press;
    Ref<GameObject> clickRef = FindHandler<IPointerClickHandler>(go);
    Ref<GameObject> dragRef = FindHandler<IDragHandler>(go);
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    pointer_.pointerPress = pressRef ? pressRef : clickRef;
    pointer_.rawPointerPress = go;
    pointer_.pointerClick = clickRef;
    pointer_.pointerDrag = dragRef;
    // Runs after pointerDrag is set and before any movement, so a handler can clear
    // useDragThreshold here to make the drag begin with the first move.
    Execute<IInitializePotentialDragHandler>(
        dragRef.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Move(Vector2 p) {
    // Measured from the last routed position, so it must come before the position is updated.
    // Travel below the threshold is not added to the first OnDrag; pressPosition still holds the
    // start.
    pointer_.delta = p - pointer_.position;
    pointer_.position = p;
    PointerEventData& data = pointer_;
    Ref<GameObject> drag = pointer_.pointerDrag;
    if (!drag) return;
    if (!pointer_.dragging) {
        const float d2 = (p - pointer_.pressPosition).sqrMagnitude();
        // Squared lengths avoid a root. With a threshold of 10, an offset of (6, 7) gives 85 and
        // waits, while (6, 8) gives 100 and starts the drag.
        if (pointer_.useDragThreshold && d2 < dragThreshold_ * dragThreshold_) return;
        pointer_.dragging = true;
        Execute<IBeginDragHandler>(drag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    // Once something is dragged, the control that was pressed lets go without a click.
    if (GameObject* press = pointer_.pointerPress.get(); press && press != drag.get()) {
        pointer_.eligibleForClick = false;
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        pointer_.pointerPress.reset();
        pointer_.rawPointerPress.reset();
    }
    Execute<IDragHandler>(drag.get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(Vector2 p) {
    pointer_.delta = p - pointer_.position;
    pointer_.position = p;
    const RaycastResult hit = FirstHit(p);
    pointer_.pointerCurrentRaycast = hit;
    PointerEventData& data = pointer_;
    Ref<GameObject> press = pointer_.pointerPress;
    Ref<GameObject> click = pointer_.pointerClick;
    Ref<GameObject> drag = pointer_.pointerDrag;
    const bool wasDragging = pointer_.dragging;

    Execute<IPointerUpHandler>(press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clickUnder = FindHandler<IPointerClickHandler>(hit.gameObject.get());
    // The handler is searched upwards from the release point, so letting go over a different child
    // of the same click handler still counts as a click.
    if (click && clickUnder == click.get() && pointer_.eligibleForClick) {
        const float now = engine_.time().unscaledTime();
        // The gap runs from the previous click, not the first of the series: clicks at 1.0, 1.2
        // and 1.4 seconds count 1, 2, 3, and one at 2.0 starts again at 1.
        pointer_.clickCount = (now - pointer_.clickTime < 0.3f) ? pointer_.clickCount + 1 : 1;
        pointer_.clickTime = now;
        Execute<IPointerClickHandler>(click.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (wasDragging && drag) Execute<IEndDragHandler>(drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    // Comes last, so the up, click and end-drag handlers still find the targets and the dragging
    // flag in pointer_.
    CancelPress();
}

}  // namespace engine

/*
 * Turns a click on a choice button into a change on the bound character and a call back to the
 * screen. Awake hooks the click, Bind supplies the character and the callback, and Press runs the
 * chain in a fixed order. The tutorial hint shares the relay with the screen's callback, so both
 * hear the same press.
 */
#include "game/hide/SelectButton.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/hunt/Character.h"
#include "game/ui/QoButton.h"

namespace game {

namespace {

// Relay slots of the button's own listeners.
constexpr int kScreenSlot = 0;
constexpr int kHintSlot = 1;

}  // namespace

void SelectButton::Awake() {
    if (!button) button = gameObject().GetComponentInChildren<QoButton>(true);
    if (QoButton* b = button.get()) b->onClick.AddListener(this, &SelectButton::Press);
}

void SelectButton::Bind(Character& character, std::function<void()> onSet) {
    _character = &character;
    // Binding again replaces the former callback and also drops a hint still waiting for its
    // press.
    _onSet.RemoveAll(true, true);
    if (onSet) _onSet.AddListener(this, kScreenSlot, [action = std::move(onSet)] { action(); });
    SetSelected(false);
}

void SelectButton::Press() {
    // A press with no character bound applies nothing, but the relay and the marker still follow.
    if (Character* character = _character.get()) Apply(*character);
    // The screen clears the row's markers here; this one is shown after.
    _onSet.Dispatch();
    SetSelected(true);
}

void SelectButton::SetSelected(bool isSelected) {
    if (engine::GameObject* marker = selected.get()) marker->SetActive(isSelected);
}

void SelectButton::SetHintFocus(bool isFocus, int fadeSortingOrder, std::function<void()> onSelected) {
    if (engine::Canvas* own = canvas.get()) {
        own->set_overrideSorting(isFocus);
        // A fade order of 10 puts the button at 11; losing focus just turns the override off.
        if (isFocus) own->set_sortingOrder(fadeSortingOrder + 1);
    }
    if (isFocus && onSelected) _onSet.AddOnceListener(this, kHintSlot, [action = std::move(onSelected)] { action(); });
}

QoButton* SelectButton::Button() const { return button.get(); }

bool SelectButton::IsSelected() const {
    const engine::GameObject* marker = selected.get();
    return marker && marker->activeSelf();
}

void SelectButton::Adopt(engine::Canvas* ownCanvas, QoButton* card, engine::Image* picture, engine::GameObject* marker,
                         std::shared_ptr<PosePreviewPainter> iconPainter) {
    canvas = ownCanvas;
    button = card;
    icon = picture;
    selected = marker;
    painter = std::move(iconPainter);
}

}  // namespace game

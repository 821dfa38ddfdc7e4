/*
 * Tracks press and selection state from pointer events and turns it into a tint on the target
 * graphic. The event handlers record the state and call ApplyTint, which picks the colour afresh
 * from the current fields. LateUpdate repeats that call, so changes that arrive without an event
 * show up too.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::set_interactable(bool on) {
    interactable_ = on;
    ApplyTint();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::EffectOn(gameObject()).interactable; }

void Selectable::set_targetGraphic(Graphic* graphic) {
    // The outgoing graphic gets its neutral tint back, as ApplyTint will no longer reach it.
    if (Graphic* old = targetGraphic_.get(); old && old != graphic) old->set_transitionTint(Color::white());
    targetGraphic_ = graphic;
    ApplyTint();
}

void Selectable::Select() {
    if (UISystem* ui = engine().FindSubsystem<UISystem>()) ui->eventSystem().SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    Select();
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Not gated by IsInteractable, so a control switched off during a press still releases.
    pointerDown_ = false;
    ApplyTint();
}

void Selectable::OnSelect(PointerEventData&) {
    selected_ = true;
    ApplyTint();
}

void Selectable::OnDeselect(PointerEventData&) {
    selected_ = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    pointerDown_ = false;
    if (Graphic* g = targetGraphic_.get()) g->set_transitionTint(Color::white());
}

// Picks up canvas group changes and new colours or transitions, whose setters do not apply the
// tint.
void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic_.get();
    if (!g) return;
    if (transition_ != Transition::ColorTint) {
        g->set_transitionTint(Color::white());
        return;
    }
    Color c = colors_.normalColor;
    // Disabled is tested first, so it wins over a press still held.
    if (!IsInteractable())
        c = colors_.disabledColor;
    else if (pointerDown_)
        c = colors_.pressedColor;
    g->set_transitionTint(c * colors_.colorMultiplier);
}

}  // namespace engine

#pragma once

#include "engine/relay/Relay.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A pressable control: `onClick` is dispatched when a press goes down and
// comes up on the button while it is interactable. Subclasses extend the
// pointer down / up hooks (a pressed-scale animation, a sound).
class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;

    Relay<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks from code, as a press would (nothing when not interactable).
    void Press();
};

}  // namespace engine

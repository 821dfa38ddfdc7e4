#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/ISelectHandler.h"

namespace engine {

class Graphic;

// Base of the controls (buttons, sliders, input fields): the interactable
// switch (which the canvas groups above can also turn off), the pressed
// state and an optional colour tint of a target graphic per state. A
// control that is not interactable still catches presses, so nothing behind
// it gets them; it just does not react.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
        Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
        Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
        Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
        float colorMultiplier = 1.0f;
    };

    bool interactable() const { return interactable_; }
    void set_interactable(bool on);
    // Its own switch and every canvas group above it allow interaction.
    bool IsInteractable() const;

    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void set_targetGraphic(Graphic* graphic);
    Transition transition() const { return transition_; }
    void set_transition(Transition t) { transition_ = t; }
    const ColorBlock& colors() const { return colors_; }
    void set_colors(const ColorBlock& c) { colors_ = c; }

    bool isPointerDown() const { return pointerDown_; }
    // Makes this the event system's selected object.
    void Select();

    // Controls extend these; call the base first.
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect(PointerEventData& eventData) override;
    void OnDeselect(PointerEventData& eventData) override;

protected:
    Selectable() = default;
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    bool selected() const { return selected_; }
    void ApplyTint();

private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    bool pointerDown_ = false;
    bool selected_ = false;
};

}  // namespace engine

#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Affine2D.h"

namespace engine {

class Canvas;
class QuadWriter;
class RectTransform;
class UISystem;

// Base of everything a canvas draws (images, texts): a colour, whether it
// catches pointer presses, and how it turns into quads. Needs a
// RectTransform on its object (one is added if missing).
class Graphic : public Component {
public:
    Color color() const { return color_; }
    virtual void set_color(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void set_raycastTarget(bool on) { raycastTarget_ = on; }

    // A multiplier on top of the colour, set by a control's colour
    // transition (pressed, disabled...); white when none.
    Color transitionTint() const { return tint_; }
    void set_transitionTint(Color c) { tint_ = c; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Whether a press at `screenPoint` lands on this graphic (its rectangle by
    // default); `localToScreen` maps the rectangle's space to the screen.
    virtual bool Raycast(Vector2 screenPoint, const Affine2D& localToScreen) const;
    // Writes this graphic's quads, in its rectangle's space.
    virtual void Populate(QuadWriter& out) = 0;
    // Sizes the rectangle to the content's natural size, where there is one.
    virtual void SetNativeSize() {}

protected:
    Graphic() = default;
    void Awake() override;
    UISystem& ui() const;
    // Colour with the transition tint applied.
    Color drawColor() const { return color_ * tint_; }

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace engine

#pragma once

#include "engine/input/TouchPad.h"

namespace engine {

// A touchpad that lives in the UI: a press counts as on the pad when the
// front-most UI element under it is the pad's object or something below it
// (give the object a raycast-target graphic, a clear image will do). So a
// button drawn over the pad takes its presses, and the pad no longer needs a
// screen rectangle of its own.
class UITouchPad : public TouchPad {
public:
    UITouchPad() = default;
    bool Contains(Vector2 screenPoint) const override;
};

}  // namespace engine

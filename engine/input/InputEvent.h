#pragma once

#include <string>

#include "engine/input/KeyCode.h"
#include "engine/input/PointerEvent.h"
#include "engine/math/Vector2.h"

namespace engine {

// A raw event waiting for the next frame, as the platform layer or a test
// script queued it.
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text };

    Kind kind = Kind::PointerMove;
    PointerSource source = PointerSource::Mouse;
    long long fingerId = 0;
    Vector2 position;
    KeyCode key = KeyCode::None;
    std::string text;
};

}  // namespace engine

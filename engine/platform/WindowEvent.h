#pragma once

#include <string>

#include "engine/input/KeyCode.h"

namespace engine {

// One thing that happened to the window, free of the windowing library's types.
// Positions are window units with the origin at the top-left and y growing down,
// as the window system reports them; the router turns them into render-target pixels.
struct WindowEvent {
    enum class Kind {
        Close,  // the user closed the window
        FocusGained,
        FocusLost,
        Minimized,
        Restored,   // back from minimised
        Resized,    // width / height: the new window size
        MouseDown,  // the left button
        MouseMove,
        MouseUp,
        TouchDown,
        TouchMove,
        TouchUp,
        KeyDown,  // `repeat` marks the system's auto-repeat
        KeyUp,
        Text,  // UTF-8 in `text`
    };

    Kind kind = Kind::MouseMove;
    float x = 0.0f;
    float y = 0.0f;
    long long fingerId = 0;
    KeyCode key = KeyCode::None;
    bool repeat = false;
    int width = 0;
    int height = 0;
    std::string text;
};

}  // namespace engine

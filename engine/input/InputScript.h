#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

// Scripted input for tests and bots: each call books its events on frames
// after the ones already booked, and every Engine::Step plays one frame.
// Pointer events come from the mouse's left button.
//
//   input.script().Press({100, 100}).DragTo({160, 100}, 3).Release();
//   // five steps: press, three moves of 20 px, release
class InputScript {
public:
    // Pointer down at `position` on the next free frame.
    InputScript& Press(Vector2 position);
    // Moves the pointer to `position` in `frames` equal steps, one per frame;
    // the last one lands exactly. Fewer than one frame counts as one.
    InputScript& DragTo(Vector2 position, int frames);
    // Pointer up where the script last put it.
    InputScript& Release();
    // Press, then release on the following frame.
    InputScript& Tap(Vector2 position);
    // Frames with no scripted input.
    InputScript& Wait(int frames);
    // Key down, then key up on the following frame.
    InputScript& KeyPress(KeyCode key);
    // Text typed on the next free frame.
    InputScript& Type(std::string utf8);

    // Frames still booked, idle ones included.
    int framesLeft() const { return static_cast<int>(frames_.size()); }
    bool done() const { return frames_.empty(); }
    void Clear() { frames_.clear(); }
    // Where the script's pointer is after everything booked so far.
    Vector2 position() const { return position_; }

private:
    friend class Input;

    std::vector<InputEvent>& Book();
    InputScript& BookPointer(InputEvent::Kind kind, Vector2 position);
    // The events of the frame that starts now; empty when nothing is booked.
    std::vector<InputEvent> TakeFrame();

    std::deque<std::vector<InputEvent>> frames_;
    Vector2 position_;
};

}  // namespace engine

/*
 * Builds a queue of frames, each a list of events, from chained calls and hands it out from the
 * front one frame at a time. Every booking goes through Book, which appends a new frame, so events
 * from separate bookings never share one. Pointer calls also update position_, where later drags
 * and releases start, so call order matters.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <utility>

namespace engine {

std::vector<InputEvent>& InputScript::Book() { return frames_.emplace_back(); }

InputScript& InputScript::BookPointer(InputEvent::Kind kind, Vector2 position) {
    InputEvent e;
    e.kind = kind;
    e.position = position;
    Book().push_back(std::move(e));
    position_ = position;
    return *this;
}

InputScript& InputScript::Press(Vector2 position) { return BookPointer(InputEvent::Kind::PointerDown, position); }

InputScript& InputScript::DragTo(Vector2 position, int frames) {
    frames = std::max(frames, 1);
    // Copied first because BookPointer overwrites position_ on each step; going from x = 100 to
    // 160 in 3 frames books 120, 140 and 160.
    const Vector2 from = position_;
    for (int i = 1; i <= frames; ++i) {
        // The last step is the target itself, so rounding never leaves the pointer short.
        const Vector2 at =
            i == frames ? position : Vector2::LerpUnclamped(from, position, static_cast<float>(i) / frames);
        BookPointer(InputEvent::Kind::PointerMove, at);
    }
    return *this;
}

InputScript& InputScript::Release() { return BookPointer(InputEvent::Kind::PointerUp, position_); }

InputScript& InputScript::Tap(Vector2 position) { return Press(position).Release(); }

InputScript& InputScript::Wait(int frames) {
    // Zero or a negative count books nothing.
    for (int i = 0; i < frames; ++i) Book();
    return *this;
}

InputScript& InputScript::KeyPress(KeyCode key) {
    InputEvent down;
    down.kind = InputEvent::Kind::KeyDown;
    down.key = key;
    InputEvent up = down;
    up.kind = InputEvent::Kind::KeyUp;
    Book().push_back(down);
    Book().push_back(up);
    return *this;
}

InputScript& InputScript::Type(std::string utf8) {
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    e.text = std::move(utf8);
    Book().push_back(std::move(e));
    return *this;
}

std::vector<InputEvent> InputScript::TakeFrame() {
    // An idle frame comes back empty too, so the result alone cannot tell it from a finished
    // script.
    if (frames_.empty()) return {};
    std::vector<InputEvent> out = std::move(frames_.front());
    frames_.pop_front();
    return out;
}

}  // namespace engine

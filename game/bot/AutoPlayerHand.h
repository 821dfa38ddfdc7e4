#pragma once

#include <deque>
#include <functional>

#include "engine/math/Vector2.h"

namespace engine {
class Button;
class Engine;
}  // namespace engine

namespace game {

// The bot's finger on the screen: one pointer event per frame, as a person
// taps, and a pause after each tap so the screen can answer it. It only
// reaches what a finger would: a button is tappable when it is the front-most
// UI element at its centre.
class AutoPlayerHand {
public:
    // Frames to wait after a tap.
    static constexpr int kAfterTap = 20;

    explicit AutoPlayerHand(engine::Engine& engine);

    // Plays this frame's booked event, or counts down a pause. True: the hand
    // was busy, and nothing else should be done this frame.
    bool Advance();
    // Nothing for `frames` frames (at least).
    void Wait(int frames);
    // Lets go at once and forgets every booked event.
    void Lift();

    bool Tappable(const engine::Button* button) const;
    // A tap on the button's centre when it is tappable; false otherwise.
    bool TapButton(const engine::Button* button);
    void Tap(engine::Vector2 at);

    void PressAt(engine::Vector2 at);
    void MoveTo(engine::Vector2 at);
    void Release();

    bool IsDown() const { return _down; }
    engine::Vector2 Position() const { return _at; }
    // The UI's screen, in pixels (a phone's portrait size when there is no UI).
    engine::Vector2 ScreenSize() const;

private:
    engine::Engine& _engine;
    std::deque<std::function<void()>> _steps;
    int _idle = 0;
    bool _down = false;
    engine::Vector2 _at;
};

}  // namespace game

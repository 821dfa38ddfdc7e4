/*
 * Translates window events into application state changes and queued input. Route deals with
 * lifecycle and size events first and returns; the others go to Input, with positions mapped by
 * ToTarget from the sizes last given by SetSizes or a Resized event. It also records the held
 * mouse button, fingers and keys, so that ReleaseEverything can end them when the window loses
 * focus or is minimised.
 */
#include "engine/platform/WindowEventRouter.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {

WindowEventRouter::WindowEventRouter(Engine& engine) : engine_(engine) {}

void WindowEventRouter::SetSizes(PixelSize window, PixelSize target) {
    // Sizes are kept at 1 or more because ToTarget and the Resized case divide by the window size.
    window_ = {std::max(1, window.width), std::max(1, window.height)};
    target_ = {std::max(1, target.width), std::max(1, target.height)};
}

Vector2 WindowEventRouter::ToTarget(float x, float y) const {
    const float sx = static_cast<float>(target_.width) / static_cast<float>(window_.width);
    const float sy = static_cast<float>(target_.height) / static_cast<float>(window_.height);
    // Flips y to grow upwards and maps the centre of a window unit rather than its corner. With a
    // 540x960 window and a 1080x1920 target, (0, 0) becomes (1, 1919) and (0, 959) becomes (1, 1).
    return {(x + 0.5f) * sx, (static_cast<float>(window_.height) - y - 0.5f) * sy};
}

void WindowEventRouter::ReleaseEverything() {
    // The window will not hear the releases that happen while it is away, so a
    // held button or key would otherwise stay down until pressed again.
    Input& input = engine_.Subsystem<Input>();
    if (mouseHeld_) input.QueuePointerUp(lastMouse_);
    mouseHeld_ = false;
    // Only finger ids are remembered, not positions, so the releases use the current pointer
    // position.
    for (long long f : fingers_) input.QueueTouchUp(f, input.pointerPosition());
    fingers_.clear();
    for (KeyCode k : keysHeld_) input.QueueKeyUp(k);
    keysHeld_.clear();
}

void WindowEventRouter::Route(const WindowEvent& e) {
    Application& app = engine_.application();
    using K = WindowEvent::Kind;
    switch (e.kind) {
        case K::Close:
            app.NotifyQuit();
            return;
        case K::FocusGained:
            app.SetFocused(true);
            return;
        case K::FocusLost:
            ReleaseEverything();
            app.SetFocused(false);
            return;
        case K::Minimized:
            minimized_ = true;
            ReleaseEverything();
            app.SetPaused(true);
            return;
        case K::Restored:
            minimized_ = false;
            app.SetPaused(false);
            return;
        case K::Resized:
            // The loop reads the new sizes before the next frame; keep the mapping
            // sensible for any pointer event later in this batch.
            if (e.width > 0 && e.height > 0) {
                // The old size must be saved before window_ is overwritten, since the target is
                // scaled by new over old. Multiplying first keeps the integer division from
                // collapsing to 0: a target width of 1080 with the window going from 540 to 270
                // gives 1080 * 270 / 540 = 540.
                const PixelSize old = window_;
                window_ = {e.width, e.height};
                target_ = {std::max(1, target_.width * e.width / old.width),
                           std::max(1, target_.height * e.height / old.height)};
            }
            return;
        default:
            break;
    }

    Input& input = engine_.Subsystem<Input>();
    switch (e.kind) {
        case K::MouseDown:
            lastMouse_ = ToTarget(e.x, e.y);
            mouseHeld_ = true;
            input.QueuePointerDown(lastMouse_);
            break;
        case K::MouseMove:
            lastMouse_ = ToTarget(e.x, e.y);
            input.QueuePointerMove(lastMouse_);
            break;
        case K::MouseUp:
            lastMouse_ = ToTarget(e.x, e.y);
            // Clearing the held state here keeps a later ReleaseEverything from queuing a second
            // release.
            mouseHeld_ = false;
            input.QueuePointerUp(lastMouse_);
            break;
        case K::TouchDown:
            fingers_.insert(e.fingerId);
            input.QueueTouchDown(e.fingerId, ToTarget(e.x, e.y));
            break;
        case K::TouchMove:
            input.QueueTouchMove(e.fingerId, ToTarget(e.x, e.y));
            break;
        case K::TouchUp:
            fingers_.erase(e.fingerId);
            input.QueueTouchUp(e.fingerId, ToTarget(e.x, e.y));
            break;
        case K::KeyDown:
            if (e.key == KeyCode::None) break;
            // Auto-repeat is excluded, or holding F11 would keep flipping the mode. The key still
            // goes on to Input like any other.
            if (e.key == KeyCode::F11 && !e.repeat && onToggleFullscreen_) onToggleFullscreen_();
            keysHeld_.insert(e.key);
            input.QueueKeyDown(e.key);
            break;
        case K::KeyUp:
            if (e.key == KeyCode::None) break;
            keysHeld_.erase(e.key);
            input.QueueKeyUp(e.key);
            break;
        case K::Text:
            if (!e.text.empty()) input.QueueText(e.text);
            break;
        default:
            break;
    }
}

}  // namespace engine

#pragma once

#include <functional>
#include <set>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/platform/PixelSize.h"
#include "engine/platform/WindowEvent.h"

namespace engine {

class Engine;

// Turns window events into the engine's notifications and input:
// focus -> Application::SetFocused, minimise / restore -> SetPaused,
// close -> the quit notification, mouse / touch / keys / text -> Input.
// Pointer positions become render-target pixels with the origin at the bottom-left.
class WindowEventRouter {
public:
    explicit WindowEventRouter(Engine& engine);

    // The window's size in event units and the render target's in pixels.
    void SetSizes(PixelSize window, PixelSize target);
    PixelSize windowSize() const { return window_; }
    PixelSize targetSize() const { return target_; }

    // F11 (pressed, not auto-repeated) calls this.
    void set_onToggleFullscreen(std::function<void()> fn) { onToggleFullscreen_ = std::move(fn); }

    void Route(const WindowEvent& e);

    // A window position (top-left origin, y down) as a render-target pixel position
    // (bottom-left origin, y up), through the centre of the window pixel.
    Vector2 ToTarget(float x, float y) const;

    bool minimized() const { return minimized_; }

private:
    void ReleaseEverything();

    Engine& engine_;
    PixelSize window_{540, 960};
    PixelSize target_{540, 960};
    std::function<void()> onToggleFullscreen_;
    bool minimized_ = false;
    bool mouseHeld_ = false;
    Vector2 lastMouse_;
    std::set<long long> fingers_;
    std::set<KeyCode> keysHeld_;
};

}  // namespace engine

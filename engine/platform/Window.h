#pragma once

#include <string>
#include <vector>

#include "engine/platform/PixelSize.h"
#include "engine/platform/WindowEvent.h"

namespace engine {

struct WindowOptions {
    int width = 540;  // portrait, as on the phone
    int height = 960;
    std::string title = "hidehunt";
    bool fullscreen = false;
    bool resizable = true;
    bool hidden = false;  // render tests and benchmarks draw off screen
    bool vsync = true;
};

// A desktop window with an OpenGL 3.3 core context current on the calling thread.
// The SDL implementation lives in engine/platform/sdl/.
class Window {
public:
    virtual ~Window() = default;

    // Appends what happened since the last call.
    virtual void PollEvents(std::vector<WindowEvent>& out) = 0;
    // Blocks up to `timeoutMs` for at least one event (used while minimised).
    virtual void WaitEvents(int timeoutMs, std::vector<WindowEvent>& out) = 0;

    // In the units of event positions.
    virtual PixelSize windowSize() const = 0;
    // The default framebuffer in pixels (larger than windowSize on high-density screens).
    virtual PixelSize drawableSize() const = 0;

    virtual bool fullscreen() const = 0;
    virtual void SetFullscreen(bool on) = 0;
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }

    // Shows the finished frame.
    virtual void Present() = 0;
};

}  // namespace engine

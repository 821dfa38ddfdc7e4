#pragma once

#include <functional>
#include <optional>

#include "engine/platform/FramePacer.h"
#include "engine/platform/PixelSize.h"
#include "engine/platform/WindowEventRouter.h"

namespace engine {

class Engine;
class Window;

struct WindowLoopOptions {
    std::optional<long long> frames;   // stop after this many; none: until quit
    std::function<bool()> shouldStop;  // checked between frames (signals)
    // Every frame counts as this long instead of the real time (repeatable screenshots);
    // frames are still paced at the target rate.
    std::optional<float> fixedStep;
    // After each frame is drawn, before it is shown (screenshots read it here).
    std::function<void(long long frame)> afterFrame;
};

// Runs the engine in a window: events, one Engine::Step with the real frame time,
// present, then waits for the next frame slot at Application::targetFrameRate. The
// render target is the window's framebuffer times RenderSystem::renderScale. While
// minimised no frames run.
class WindowLoop {
public:
    WindowLoop(Engine& engine, Window& window);

    // Returns the number of frames run. Ends with the quit notification.
    long long Run(const WindowLoopOptions& options);

    WindowEventRouter& router() { return router_; }

    // The render target for a window framebuffer at a render scale (each side at least 1).
    static PixelSize TargetSize(PixelSize drawable, float scale);

private:
    void UpdateSizes();

    Engine& engine_;
    Window& window_;
    WindowEventRouter router_;
    FramePacer pacer_;
};

}  // namespace engine

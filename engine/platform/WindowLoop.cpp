/*
 * Drives the engine frame by frame until the application quits, the stop callback returns true or
 * the frame limit is reached. Each pass collects window events, refreshes the sizes and routes the
 * events; unless minimised, it then steps the engine, presents and sleeps until the next frame
 * slot. The router's minimised flag decides whether a pass waits for events or polls and runs a
 * frame.
 */
#include "engine/platform/WindowLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

double Now() {
    using namespace std::chrono;
    // A steady clock never goes back, so changing the system time cannot produce a negative frame
    // time.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

WindowLoop::WindowLoop(Engine& engine, Window& window) : engine_(engine), window_(window), router_(engine) {
    router_.set_onToggleFullscreen([this] { window_.ToggleFullscreen(); });
}

PixelSize WindowLoop::TargetSize(PixelSize drawable, float scale) {
    const float s = std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
    // 1080x1920 at 0.5 gives 540x960; a side of 1 at 0.25 rounds to 0 and is raised to 1.
    return {std::max(1, static_cast<int>(std::lround(static_cast<float>(drawable.width) * s))),
            std::max(1, static_cast<int>(std::lround(static_cast<float>(drawable.height) * s)))};
}

void WindowLoop::UpdateSizes() {
    RenderSystem& render = engine_.Subsystem<RenderSystem>();
    const PixelSize target = TargetSize(window_.drawableSize(), render.renderScale());
    render.SetScreenSize(target.width, target.height);
    router_.SetSizes(window_.windowSize(), {render.screenWidth(), render.screenHeight()});
}

long long WindowLoop::Run(const WindowLoopOptions& options) {
    Application& app = engine_.application();
    std::vector<WindowEvent> events;
    long long frame = 0;
    UpdateSizes();
    while (!app.quitRequested()) {
        if (options.shouldStop && options.shouldStop()) break;
        if (options.frames && frame >= *options.frames) break;

        events.clear();
        if (router_.minimized())
            window_.WaitEvents(100, events);
        else
            window_.PollEvents(events);
        UpdateSizes();
        for (const WindowEvent& e : events) router_.Route(e);
        if (app.quitRequested()) break;
        if (router_.minimized()) {
            // Like a phone app in the background: nothing runs, and the gap is not a frame.
            pacer_.Reset();
            continue;
        }

        // Routing may have toggled full screen, so the sizes are read again before drawing.
        UpdateSizes();
        pacer_.set_targetFrameRate(app.targetFrameRate());
        const float dt = pacer_.BeginFrame(Now());
        engine_.Step(options.fixedStep ? *options.fixedStep : dt);
        if (options.afterFrame) options.afterFrame(frame);
        window_.Present();
        ++frame;
        if (options.frames && frame >= *options.frames) break;  // no wait after the last one

        const double wait = pacer_.WaitTime(Now());
        if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    app.NotifyQuit();
    return frame;
}

}  // namespace engine

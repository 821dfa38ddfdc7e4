#pragma once

#include <memory>
#include <string>

#include "engine/platform/Window.h"

struct SDL_Window;

namespace engine {

// The Window on SDL2 with an OpenGL 3.3 core context.
class SdlWindow final : public Window {
public:
    // Opens the window and makes its context current; on failure returns nothing and
    // says why in `error` (no display, no OpenGL 3.3), without touching the process.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);

    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void PollEvents(std::vector<WindowEvent>& out) override;
    void WaitEvents(int timeoutMs, std::vector<WindowEvent>& out) override;
    PixelSize windowSize() const override;
    PixelSize drawableSize() const override;
    bool fullscreen() const override { return fullscreen_; }
    void SetFullscreen(bool on) override;
    void Present() override;

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool fullscreen_ = false;
};

}  // namespace engine

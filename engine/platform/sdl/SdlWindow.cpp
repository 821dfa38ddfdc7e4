#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Log.h"

// Sanitizer builds read this: SDL starts D-Bus for the desktop session and never shuts it
// down (that is left to the program, which would have to link D-Bus to do it), so what
// D-Bus keeps is reported at exit. It is not ours to free.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
extern "C" __attribute__((used)) const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace engine {
namespace {

constexpr const char* kHeadlessHint = "Run 'hidehunt --headless' to play without a window.";

KeyCode ToKeyCode(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

bool HasDisplayEnvironment() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* v = std::getenv(name);
        if (v && *v) return true;
    }
    return false;
}

// Appends the engine's view of one SDL event, if it is one we care about.
void Translate(const SDL_Event& e, SDL_Window* window, std::vector<WindowEvent>& out) {
    using K = WindowEvent::Kind;
    WindowEvent w;
    switch (e.type) {
        case SDL_QUIT:
            w.kind = K::Close;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    w.kind = K::Close;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    w.kind = K::FocusGained;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    w.kind = K::FocusLost;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    w.kind = K::Minimized;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    w.kind = K::Restored;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    w.kind = K::Resized;
                    w.width = e.window.data1;
                    w.height = e.window.data2;
                    break;
                default:
                    return;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; drop the mouse copies SDL makes of them.
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) {
                w.kind = e.type == SDL_MOUSEBUTTONDOWN ? K::KeyDown : K::KeyUp;
                w.key = e.button.button == SDL_BUTTON_RIGHT ? KeyCode::MouseRight : KeyCode::MouseMiddle;
                break;
            }
            if (e.button.button != SDL_BUTTON_LEFT) return;
            w.kind = e.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp;
            w.x = static_cast<float>(e.button.x);
            w.y = static_cast<float>(e.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            w.kind = K::MouseMove;
            w.x = static_cast<float>(e.motion.x);
            w.y = static_cast<float>(e.motion.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            w.kind = e.type == SDL_FINGERDOWN ? K::TouchDown : (e.type == SDL_FINGERUP ? K::TouchUp : K::TouchMove);
            int width = 1, height = 1;
            SDL_GetWindowSize(window, &width, &height);
            // Fingers come in 0..1 of the window; the router adds half a unit for pixel centres.
            w.x = e.tfinger.x * static_cast<float>(width) - 0.5f;
            w.y = e.tfinger.y * static_cast<float>(height) - 0.5f;
            w.fingerId = static_cast<long long>(e.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            w.kind = e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
            w.key = ToKeyCode(e.key.keysym.sym);
            w.repeat = e.key.repeat != 0;
            if (w.key == KeyCode::None) return;
            break;
        case SDL_TEXTINPUT:
            w.kind = K::Text;
            w.text = e.text.text;
            break;
        default:
            return;
    }
    out.push_back(std::move(w));
}

}  // namespace

std::unique_ptr<Window> SdlWindow::Open(const WindowOptions& options, std::string& error) {
    if (!HasDisplayEnvironment()) {
        error = std::string("there is no display to open a window on (DISPLAY is not set). ") + kHeadlessHint;
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");

    // Video stays up once started, for the rest of the process: shutting it down unloads
    // the GL driver, which then cannot free what it still holds, and a later window would
    // pay the start-up again.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError() + ". " + kHeadlessHint;
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // A frame at the window's size is drawn straight into it, so it has a depth and stencil
    // buffer. No multisampling: a software renderer pays several times the frame for it,
    // and the backend smooths edges with a pass of its own.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError() + ". " + kHeadlessHint;
        return nullptr;
    }
    w->fullscreen_ = options.fullscreen;
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("OpenGL 3.3 is not available: ") + SDL_GetError() + ". " + kHeadlessHint;
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_)) != 0) {
        error = std::string("cannot use the OpenGL context: ") + SDL_GetError() + ". " + kHeadlessHint;
        return nullptr;
    }
    // Typed text reaches the game as text (input fields), whatever the keyboard layout.
    SDL_StartTextInput();
    if (options.vsync && SDL_GL_SetSwapInterval(1) != 0) Log::Info("no vertical sync; pacing frames by the clock");
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    return w;
}

SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
}

void SdlWindow::PollEvents(std::vector<WindowEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e, window_, out);
}

void SdlWindow::WaitEvents(int timeoutMs, std::vector<WindowEvent>& out) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, timeoutMs)) Translate(e, window_, out);
    PollEvents(out);
}

PixelSize SdlWindow::windowSize() const {
    PixelSize s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

PixelSize SdlWindow::drawableSize() const {
    PixelSize s;
    SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
    return s;
}

void SdlWindow::SetFullscreen(bool on) {
    if (on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("cannot switch full screen: ") + SDL_GetError());
        return;
    }
    fullscreen_ = on;
}

void SdlWindow::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace engine

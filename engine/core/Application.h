#pragma once

#include <functional>
#include <vector>

namespace engine {

class Engine;

// Pause, focus and quit notifications. Components hear them through their
// OnApplicationPause / OnApplicationFocus / OnApplicationQuit methods.
class Application {
public:
    explicit Application(Engine& engine) : engine_(engine) {}

    bool isPaused() const { return paused_; }
    bool isFocused() const { return focused_; }
    bool isQuitting() const { return quitting_; }
    // Asked to quit (by the game or the window); the loop ends after this frame.
    bool quitRequested() const { return quitRequested_; }

    // The platform layer (or a test) reports these; only real changes notify.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    // Notifies every component once, then marks the application as quitting.
    void NotifyQuit();
    void Quit() { quitRequested_ = true; }

    int targetFrameRate() const { return targetFrameRate_; }
    void set_targetFrameRate(int fps) { targetFrameRate_ = fps; }

private:
    Engine& engine_;
    bool paused_ = false;
    bool focused_ = true;
    bool quitting_ = false;
    bool quitRequested_ = false;
    int targetFrameRate_ = 60;
};

}  // namespace engine

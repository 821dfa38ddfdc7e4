/*
 * Turns pause, focus and quit reports into callbacks on awoken, enabled behaviours of active
 * objects, dropping repeated pause and focus reports.
 */
#include "engine/core/Application.h"

#include "engine/core/Engine.h"

namespace engine {

void Application::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    engine_.ForEachBehaviour([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Application::SetFocused(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    engine_.ForEachBehaviour([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Application::NotifyQuit() {
    if (quitting_) return;
    quitRequested_ = true;
    engine_.ForEachBehaviour([](Component& c) { c.OnApplicationQuit(); });
    // Set after the callbacks, so isQuitting() still reads false inside OnApplicationQuit.
    quitting_ = true;
}

}  // namespace engine

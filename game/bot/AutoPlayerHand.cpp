/*
 * Turns taps into pointer events queued on the engine's input, spread over frames. Tap books a
 * press and a release as two steps; each call to Advance runs one step, or counts the pause down
 * when no step is left. PressAt, MoveTo and Release queue their event at once, past the booked
 * steps, and keep the position and the down flag that Tap and Lift rely on.
 */
#include "game/bot/AutoPlayerHand.h"

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace game {

AutoPlayerHand::AutoPlayerHand(engine::Engine& engine) : _engine(engine) {}

bool AutoPlayerHand::Advance() {
    if (!_steps.empty()) {
        // The step leaves the queue before it runs, so a step that books or clears others cannot
        // disturb itself.
        std::function<void()> step = std::move(_steps.front());
        _steps.pop_front();
        step();
        return true;
    }
    if (_idle > 0) {
        --_idle;
        return true;
    }
    return false;
}

void AutoPlayerHand::Wait(int frames) {
    // A shorter wait does not cut a longer one: Wait(5) with 12 frames left keeps 12.
    if (frames > _idle) _idle = frames;
}

void AutoPlayerHand::Lift() {
    // Only the steps are dropped; a pause already set goes on counting.
    _steps.clear();
    if (_down) Release();
}

engine::Vector2 AutoPlayerHand::ScreenSize() const {
    const engine::UISystem* ui = _engine.FindSubsystem<engine::UISystem>();
    return ui ? ui->screenSize() : engine::Vector2{540.0f, 960.0f};
}

bool AutoPlayerHand::Tappable(const engine::Button* button) const {
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return false;
    const engine::RectTransform* rect = button->gameObject().GetComponent<engine::RectTransform>();
    const engine::UISystem* ui = _engine.FindSubsystem<engine::UISystem>();
    if (!rect || !ui) return false;
    const std::vector<engine::RaycastResult> hits = ui->RaycastAll(rect->worldRect().center());
    // The first hit counts as the front-most. A child of the button, such as its label, still
    // passes as the button; anything else covers it.
    if (hits.empty() || !hits.front().gameObject) return false;
    const engine::GameObject& front = *hits.front().gameObject;
    return &front == &button->gameObject() || front.transform().IsChildOf(button->transform());
}

bool AutoPlayerHand::TapButton(const engine::Button* button) {
    if (!Tappable(button)) return false;
    engine::Log::Info("[AutoPlayer] tap " + button->gameObject().name());
    Tap(button->gameObject().GetComponent<engine::RectTransform>()->worldRect().center());
    return true;
}

void AutoPlayerHand::Tap(engine::Vector2 at) {
    if (_down) Release();
    _steps.emplace_back([this, at] { PressAt(at); });
    _steps.emplace_back([this] { Release(); });
    // Set outright, not through Wait. The pause starts after both steps, so a tap keeps the hand
    // busy for 2 + 20 = 22 calls of Advance.
    _idle = kAfterTap;
}

void AutoPlayerHand::PressAt(engine::Vector2 at) {
    _engine.Subsystem<engine::Input>().QueuePointerDown(at);
    _at = at;
    _down = true;
}

void AutoPlayerHand::MoveTo(engine::Vector2 at) {
    _engine.Subsystem<engine::Input>().QueuePointerMove(at);
    _at = at;
}

void AutoPlayerHand::Release() {
    _engine.Subsystem<engine::Input>().QueuePointerUp(_at);
    _down = false;
}

}  // namespace game

/*
 * Runs a cancellable one-second countdown as a coroutine and then hands control to the stored
 * callback. Init replaces any countdown in progress without reporting it finished, whereas
 * CancelInter drops the callback and does report it.
 */
#include "game/services/InterAdsCountdown.h"

#include <utility>

#include "engine/routine/WaitForSeconds.h"

namespace game {

std::string InterAdsCountdown::TimerText(int remaining) { return "Ads in " + std::to_string(remaining) + "s"; }

void InterAdsCountdown::Init(Action onClose, int delay) {
    _onClose = std::move(onClose);
    if (_running) StopCoroutine(_timerCoroutine);
    _running = true;
    _timerCoroutine = StartCoroutine(TimerCoroutine(delay));
}

void InterAdsCountdown::CancelInter() {
    _onClose = nullptr;
    if (!_running) return;
    StopCoroutine(_timerCoroutine);
    _running = false;
    if (onFinished) onFinished();
}

engine::Routine InterAdsCountdown::TimerCoroutine(int time) {
    int remaining = time;
    while (true) {
        // A delay of 2 shows 2, 1 and 0 and ends after the third wait; a negative delay ends at
        // once with no text.
        if (remaining < 0) {
            // Cleared before the callbacks, so an Init made from one of them does not try to stop
            // this still running coroutine.
            _running = false;
            // Taken first: the callback may start a new countdown.
            Action close = std::exchange(_onClose, nullptr);
            if (close) close();
            if (onFinished) onFinished();
            co_return;
        }
        if (onTimerText) onTimerText(TimerText(remaining));
        co_await engine::WaitForSeconds(1.0f);
        remaining -= 1;
    }
}

}  // namespace game

#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Coroutine.h"
#include "engine/routine/Routine.h"

namespace game {

// The countdown before a noticed interstitial: shows "Ads in Ns" for delay, ..., 1, 0,
// one second of game time each, then lets the ad play. The notice popup draws it; the
// ad manager runs it bare when there is no popup.
class InterAdsCountdown : public engine::Component {
public:
    using Action = std::function<void()>;

    // What the notice shows each second ("Ads in 2s"); may be empty.
    std::function<void(const std::string& text)> onTimerText;
    // Called when the countdown is over, after `onClose` (the popup closes itself here);
    // also after a cancel. May be empty.
    Action onFinished;

    static std::string TimerText(int remaining);

    // Stops a countdown already running and starts a new one.
    void Init(Action onClose, int delay);
    // The ad is not shown: `onClose` is dropped and the countdown stops.
    void CancelInter();
    bool running() const { return _running; }

private:
    engine::Routine TimerCoroutine(int time);

    Action _onClose;
    engine::Coroutine _timerCoroutine;
    bool _running = false;
};

}  // namespace game

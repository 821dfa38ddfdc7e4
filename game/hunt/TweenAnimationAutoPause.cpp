/*
 * Pauses a tween when the last shot starts and plays it again when the shot ends, listening only
 * while the component is enabled.
 */
#include "game/hunt/TweenAnimationAutoPause.h"

#include "game/core/EventGlobalManager.h"

namespace game {

void TweenAnimationAutoPause::OnEnable() {
    if (EventGlobalManager* hub = Evm()) {
        hub->OnLastShotStart.AddListener(this, &TweenAnimationAutoPause::Pause);
        hub->OnLastShotEnd.AddListener(this, &TweenAnimationAutoPause::Resume);
    }
}

void TweenAnimationAutoPause::OnDisable() {
    // The hub can be absent by now, and then there is nothing to unsubscribe from.
    if (EventGlobalManager* hub = EventGlobalManager::Existing()) {
        hub->OnLastShotStart.RemoveListener(this, &TweenAnimationAutoPause::Pause);
        hub->OnLastShotEnd.RemoveListener(this, &TweenAnimationAutoPause::Resume);
    }
}

void TweenAnimationAutoPause::Pause() { tweenAnimation.Pause(); }

void TweenAnimationAutoPause::Resume() { tweenAnimation.Play(); }

}  // namespace game

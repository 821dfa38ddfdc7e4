/*
 * Sets an animator's speed to 0 at one global event and to 1 at another, listening only while
 * enabled. Resume does not bring back an earlier speed: whatever it was, it becomes 1.
 */
#include "game/hunt/AnimatorAutoPause.h"

#include "engine/anim/Animator.h"
#include "game/core/EventGlobalManager.h"

namespace game {

void AnimatorAutoPause::Awake() {
    if (!animator) animator = GetComponent<engine::Animator>();
}

void AnimatorAutoPause::OnEnable() {
    if (EventGlobalManager* hub = Evm()) {
        hub->OnLastShotStart.AddListener(this, &AnimatorAutoPause::Pause);
        hub->OnLastShotEnd.AddListener(this, &AnimatorAutoPause::Resume);
    }
}

void AnimatorAutoPause::OnDisable() {
    // No hub here means there is no listener left to take off.
    if (EventGlobalManager* hub = EventGlobalManager::Existing()) {
        hub->OnLastShotStart.RemoveListener(this, &AnimatorAutoPause::Pause);
        hub->OnLastShotEnd.RemoveListener(this, &AnimatorAutoPause::Resume);
    }
}

void AnimatorAutoPause::Pause() {
    if (animator) animator->set_speed(0.0f);
}

void AnimatorAutoPause::Resume() {
    if (animator) animator->set_speed(1.0f);
}

}  // namespace game

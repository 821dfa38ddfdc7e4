/*
 * Keeps the daily-reward button in step with whether a prize is waiting. While enabled it listens
 * to the hub's once-per-second tick, and each tick asks PopupDailyReward and passes the one answer
 * to both the animator and the badge. A press goes to the popup; nothing is paid or stored here.
 */
#include "game/rewards/DailyRewardButton.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/core/AnimatorParam.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/HubGuard.h"
#include "game/rewards/PopupDailyReward.h"
#include "game/rewards/RailButton.h"
#include "game/ui/QoButton.h"

namespace game {

namespace {

constexpr engine::Color kDailyColor{0.93f, 0.33f, 0.45f};

}  // namespace

void DailyRewardButton::OnEnable() {
    if (EventGlobalManager* hub = Evm()) hub->OnEverySecondTick.AddListener(this, &DailyRewardButton::UpdateNotif);
    // Checks at once rather than leaving the old look up until the next tick.
    UpdateNotif();
}

void DailyRewardButton::OnDisable() {
    if (EventGlobalManager* hub = HubGuard::Existing(engine()))
        hub->OnEverySecondTick.RemoveListener(this, &DailyRewardButton::UpdateNotif);
}

void DailyRewardButton::UpdateNotif() {
    const bool waiting = PopupDailyReward::IsClaimable();
    // Both refs are checked because OnEnable can call this before Create has filled them in.
    if (engine::Animator* a = animator.get()) a->SetBool(AnimatorParam::Active, waiting);
    if (engine::GameObject* badge = notif.get()) badge->SetActive(waiting);
}

void DailyRewardButton::OpenPopup() { PopupDailyReward::Show(); }

DailyRewardButton& DailyRewardButton::Create(engine::Transform& parent) {
    const RailButton::Parts parts =
        RailButton::Create(parent, "DailyRewardButton", engine::SpriteFactory::Icon::Gift, "DAILY", kDailyColor);
    RailButton::AddActiveAnimator(parts);
    DailyRewardButton& button = parts.button->gameObject().AddComponent<DailyRewardButton>();
    button.animator = parts.button->gameObject().GetComponent<engine::Animator>();
    button.notif = parts.badge;
    parts.button->onClick.AddListener(&button, &DailyRewardButton::OpenPopup);
    return button;
}

}  // namespace game

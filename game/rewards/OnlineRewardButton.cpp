/*
 * Runs the button that counts down to the online gift and opens its popup. While enabled it
 * listens to the hub's one-second tick, and each tick reads the remaining time again from
 * PopupOnlineReward, so the button holds no timer state of its own.
 */
#include "game/rewards/OnlineRewardButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/HubGuard.h"
#include "game/core/Utils.h"
#include "game/rewards/PopupOnlineReward.h"
#include "game/rewards/RailButton.h"
#include "game/ui/QoButton.h"

namespace game {

namespace {

constexpr engine::Color kOnlineColor{0.2f, 0.68f, 0.42f};

}  // namespace

void OnlineRewardButton::OnEnable() {
    if (EventGlobalManager* hub = Evm()) hub->OnEverySecondTick.AddListener(this, &OnlineRewardButton::UpdateTimer);
    // Refreshes at once, so the caption need not wait for the first tick.
    UpdateTimer();
}

void OnlineRewardButton::OnDisable() {
    if (EventGlobalManager* hub = HubGuard::Existing(engine()))
        hub->OnEverySecondTick.RemoveListener(this, &OnlineRewardButton::UpdateTimer);
}

void OnlineRewardButton::UpdateTimer() {
    const int remain = PopupOnlineReward::GetRemainTime();
    // Only a negative time counts as due: at 0 the countdown still shows, without the badge.
    const bool due = remain < 0;
    if (engine::GameObject* badge = notif.get()) badge->SetActive(due);
    if (engine::Text* text = timer.get()) text->set_text(due ? kClaimText : Utils::ToTimeFormatCompact(remain));
}

void OnlineRewardButton::OpenPopup() { PopupOnlineReward::Show(); }

OnlineRewardButton& OnlineRewardButton::Create(engine::Transform& parent) {
    const RailButton::Parts parts =
        RailButton::Create(parent, "OnlineRewardButton", engine::SpriteFactory::Icon::Coin, "", kOnlineColor);
    OnlineRewardButton& button = parts.button->gameObject().AddComponent<OnlineRewardButton>();
    // UpdateTimer checks both refs before using them, so it can run before they are set here.
    button.timer = parts.caption;
    button.notif = parts.badge;
    parts.button->onClick.AddListener(&button, &OnlineRewardButton::OpenPopup);
    return button;
}

}  // namespace game

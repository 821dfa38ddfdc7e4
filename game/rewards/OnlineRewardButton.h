#pragma once

#include "engine/core/Ref.h"
#include "game/core/QoBehaviour.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

// The main screen's online-gift button: the countdown, or "Claim" with a
// badge once the gift is due; refreshed once per second.
class OnlineRewardButton : public QoBehaviour {
public:
    static constexpr const char* kClaimText = "Claim";

    engine::Ref<engine::Text> timer;
    engine::Ref<engine::GameObject> notif;

    void UpdateTimer();
    void OpenPopup();

    // The rail button "OnlineRewardButton"; its caption is the timer.
    static OnlineRewardButton& Create(engine::Transform& parent);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game

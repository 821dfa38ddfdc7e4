#pragma once

#include "engine/core/Ref.h"
#include "game/core/QoBehaviour.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The main screen's daily-reward button: a badge and a wiggle while a prize
// is waiting, checked once per second.
class DailyRewardButton : public QoBehaviour {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> notif;

    void OpenPopup();
    void UpdateNotif();

    // The rail button "DailyRewardButton" with its caption, badge and animator.
    static DailyRewardButton& Create(engine::Transform& parent);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game

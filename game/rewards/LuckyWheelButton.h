#pragma once

#include "engine/core/Ref.h"
#include "game/core/QoBehaviour.h"

namespace engine {
class Animator;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class QoButton;

// The main screen's way to the lucky wheel: "Spin" with a badge while a free
// spin is ready, else the time until the next one.
class LuckyWheelButton : public QoBehaviour {
public:
    engine::Ref<engine::Text> timer;
    // Optional; its bool "Active" is set while a free spin is ready.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> notif;

    void UpdateTimer();
    void OpenPopup();

    // The round wheel button, named "LuckyWheelButton", under `parent`.
    static LuckyWheelButton& Create(engine::Transform& parent);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
